// A small script, and saved games of it in which every field holds a value of its own.
#pragma once

#include <string_view>

#include "runtime/save/saved_game.h"
#include "support/save_file_builder.h"
#include "support/temp_folder.h"

namespace tarvelline {

// *start calls *sub, whose loop calls *inner, and both calls sit in the middle of a line. The line
// numbers and offsets in the two samples below are counted by hand from this text, so an edit here
// must be carried over to them.
inline constexpr std::string_view kSampleScript =
    "*define\n"
    "game\n"
    "*start\n"
    "mov %0,1:gosub *sub:end\n"
    "*sub\n"
    "for %1=0 to 9 step 3:gosub *inner:next\n"
    "return\n"
    "*inner inc %2\n"
    "mov $0,\"a:b\":wait 5:click\n"
    "return";

// Gives the first match, so the piece must be long enough: ":gosub" alone finds the call of *sub
// at 28, ":gosub *inner" the one at 69.
inline int sampleOffset(std::string_view text) { return static_cast<int>(kSampleScript.find(text)); }

// The folder and its 0.txt are gone when this returns, so the script lives on only in what
// loadScript has taken in.
inline bool loadSampleScript(ScriptHandler& script) {
  const TempFolder folder;
  folder.write("0.txt", kSampleScript);
  return script.loadScript(folder);
}

// The record that a file of the sample script is read into.
inline SavedGame blankSampleGame() {
  SavedGame game;
  // The files hold no count of variables or array elements, so the sizes are fixed here: 200 is
  // the builder's default, and 3 fits the field "arrays" below.
  game.variables.resize(200);
  game.arrayElements.resize(3);
  return game;
}

inline SaveFileBuilder sampleV2Save(int version) {
  SaveFileBuilder save(version);
  save.set("style, shadow", {0, 1}).set("right menu", {0}).set("ink", {250, 251, 252});
  save.set("cursor tags", {":l/3,160,2;wait.bmp", ":#00ff7F;page.bmp"}).set("window effect", {15, 300, "mask.bmp"});
  save.set("text area", {30, 320, 20, 4}).set("font", {22, 24}).set("steps", {23, 33}).set("delay", {-1});
  save.set("tint", {rawBytes({3, 2, 1})}).set("picture window", {rawBytes({255})});
  // The right and bottom edges are inclusive: 10 + 620 - 1 = 629 and 300 + 170 - 1 = 469, the same
  // window as in sampleOldSave.
  save.set("window corners", {10, 300, 629, 469}).set("window tag", {":a;window.bmp"});
  save.set("cursors relative", {1, 0}).set("cursor positions", {4, 600, -5, 440});
  save.set("background", {"sky.jpg"}).set("standing tags", {":a;left.bmp", "", ":a;right.bmp"});
  save.set("standing positions", {41, 42, 43, 51, 52, 53});
  save.set("sprite 0", {":s/20,20,2;#ffffff#ffff00go", -7, 8, 1, 1}).set("sprite 999", {"last.bmp", 9, 10, 0, 2});
  save.set("variable 0", {-2, "zero"}).set("variable 199", {0x01020304, "last"});
  // The 6 counts the numbers after it. A call is one number, the offset to return to; the loop is
  // four: variable %1, limit 9, step 3 and the negated offset of its body. This comes to 39, 1, 9,
  // 3, -69, 82.
  save.set("stack", {6, sampleOffset(":end"), 1, 9, 3, -sampleOffset(":gosub *inner"), sampleOffset(":next")});
  save.set("monochrome", {1, 13, 12, 11}).set("negative", {2});
  save.set("midi, wave", {"tune.mid", "rain.wav"}).set("track", {5}).set("loops", {0, 1, 0, 1});
  save.set("music", {1, "theme.ogg"}).set("two-part loop", {"intro.wav", "loop.wav"});
  save.set("erase window is 2", {rawBytes({1})}).set("button sheet", {"buttons.bmp"});
  save.set("bar 99", {50, 61, 62, 200, 16, 100, rawBytes({23, 22, 21, 0})});
  save.set("number 1", {-12, 71, 72, 18, 19, rawBytes({33, 32, 31, 0})});
  // Arrays begin with version 202 and ruby with 201, so set would end the program for a 200 file.
  save.setIfPresent("arrays", {7, -8, 9}).setIfPresent("ruby", {1, 11, -1, "ruby.ttf"});
  const Stored pageEnd = version >= 203 ? rawBytes({0, 0}) : rawBytes({0});
  save.set("pages", {2, rawText("first\npage"), pageEnd, rawText("second"), pageEnd});
  return save.set("position", {8, 2});
}

inline SaveFileBuilder sampleOldSave(int version) {
  SaveFileBuilder save(version);
  save.set("pages", {3, oldPage(3, 2, "aabbccddeeff"), oldPage(2, 1, "old1"), oldPage(2, 1, "old2")});
  save.set("font width", {22}).setIfPresent("font height", {24}).set("text area", {30, 320, 3, 2});
  save.set("cursor", {2, 1}).set("steps", {23, 33}).set("delay", {15}).set("style, shadow, box", {0, 1, 0});
  save.set("tint", {0x101, 2, 3}).set("window tag", {":a;window.bmp"}).set("window", {10, 300, 620, 170});
  save.set("click state", {2}).set("line joined", {1}).setIfPresent("erase window", {0});
  // Offsets count from the start of the line: 19 is ":end" after the first call, 33 is ":next" in
  // the loop.
  save.set("positions", oldPositions(version, {{"start", 0, 19}, {"sub", 0, 33}, {"inner", -1, 13, 7}}));
  save.set("wait flags", {rawBytes({0x0C})}).set("variable 0", {-2, "zero"}).set("variable 199", {5, "last"});
  save.setIfPresent("second monochrome", {rawBytes({1})}).set("monochrome colour", {rawBytes({1, 2, 3})});
  save.setIfPresent("second monochrome colour", {rawBytes({11, 12, 13})}).setIfPresent("negative", {rawBytes({2})});
  save.set("background", {rawBytes({1, 2, 3}), "sky.jpg", rawBytes({2})});
  save.set("standing tags", {":a;left.bmp", "", ":a;right.bmp"}).set("sprite 255", {1, -7, 8, 128, "last.bmp"});
  return save.set("sound", {rawBytes({-1, 0}), "theme.mp3"}).set("right menu", {rawBytes({0})});
}

// The split must be the constructor's own, since each sample sets fields that the other layout
// lacks.
inline SaveFileBuilder sampleSave(int version) {
  return version >= 200 ? sampleV2Save(version) : sampleOldSave(version);
}

}  // namespace tarvelline
