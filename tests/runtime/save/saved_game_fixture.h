// What the tests of the saved-game formats share: the sample script, and a running game to load over.
#pragma once

#include <gmock/gmock.h>

#include "support/console_capture.h"
#include "support/sample_saves.h"

namespace tarvelline {

class SavedGameFixture : public testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so no test runs on a script that did not
  // load.
  void SetUp() override { ASSERT_TRUE(loadSampleScript(script)); }

  const char* at(std::string_view text) const { return script.toAddress(sampleOffset(text)); }

  std::string encode(const SavedGame& game) const { return std::string(asText(encodeSavedGame(game, script))); }

  // Each call overwrites output and errors, so a test has to check them before it decodes again.
  std::optional<SavedGame> decode(std::string_view file) {
    std::optional<SavedGame> game;
    // The capture helpers hand back console text, so the decoded game comes out through the
    // reference capture instead.
    errors = errorsOf(
        [&] { output = outputOf([&] { game = decodeSavedGame(asBytes(file), "save3.dat", running, script); }); });
    return game;
  }

  // For files that must load: value() throws on an empty result, which gtest reports as a failure.
  SavedGame load(const SaveFileBuilder& save) { return decode(save.file()).value(); }

  // It has something in every place that a load must clear, or must leave alone.
  static SavedGame busyGame() {
    const SavedLayer faded{"faded.bmp", {1, 2}, true, false, 3, 0};
    SavedGame game = blankSampleGame();
    game.sentenceLayout.inkColor = {9, 9, 9};
    game.sentenceLayout.vertical = true;
    game.sentenceLayout.cursorY = game.sentenceLayout.lineShiftY = 6;
    game.eraseWindowSetting = 7;
    game.ruby = {false, {5, 6}, "running.ttf"};
    game.pages = {"running"};
    game.cursors.fill(faded);
    game.standing.fill(faded);
    std::ranges::fill(game.sprites, faded);
    // Only the first bar and number change; the others keep what blankSampleGame gave them.
    game.bars[0].value = game.numbers[0].value = 1;
    game.monochromeOn = true;
    game.negativeMode = NegativeMode::kBeforeMonochrome;
    game.sound = {"w", true, "m", true, 9, true, "music", true, true, "intro", "loop"};
    game.variables[1] = {4, true, 2, 8, "running"};
    game.arrayElements = {4, 5, 6};
    game.nestStack.resize(2);
    game.pageInProgress.emplace().text = "running";
    return game;
  }

  ScriptHandler script;
  // Built with the fixture, before SetUp loads the script, so busyGame must not depend on it.
  SavedGame running = busyGame();
  std::string output;
  std::string errors;
};

}  // namespace tarvelline
