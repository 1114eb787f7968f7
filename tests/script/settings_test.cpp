/*
 * Checks the commands that configure a game: where each may be used, which setting it changes, and
 * what a reset does to it. It also covers values out of range, effect definitions and the choice
 * of archive reader. The scripts run on construction, so tests look at the parser's settings
 * directly and call restart to see what is left of them.
 */
#include <gmock/gmock.h>

#include <set>

#include "support/console_capture.h"
#include "support/script_runner.h"

namespace tarvelline {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(GeneralCommands, AreAllThereAndRefusedOutsideTheDefineSection) {
  std::set<std::string> defineOnly;
  const auto& table = ScriptParser::generalCommands();
  // Adding or removing a command changes this count, and the one below if the command is limited
  // to the define section.
  EXPECT_EQ(table.rows.size(), 98U);
  for (const GeneralCommand& row : table.rows) {
    // Comparing addresses also finds a name that occurs twice, since a lookup can return just one
    // of the rows.
    EXPECT_EQ(table.find(row.name), &row) << row.name;
    if (row.scope != Scope::kAnywhere) defineOnly.emplace(row.name);
  }
  EXPECT_EQ(defineOnly.size(), 36U);
  EXPECT_FALSE(defineOnly.contains("windoweffect"));

  // The name in the message is not always the one typed: a leading underscore is dropped, and spi,
  // automode and linepage2 are reported under other names.
  const std::pair<std::string, const char*> cases[] = {
      {"_globalon", " *** Parse error at define:1 [globalon: not in the define section] ***\n"},
      {"zenkakko", "[zenkakko]; not in the define section ***\n"},
      {"spi", "[soundpressplgin: not in the define section]"},
      {"numalias", "[numalias: numalias: not in the define section]"},
      {"automode", "[mode_ext: not in the define section]"},
      {"linepage2", "[linepage: not in the define section]"},
      {"effectcut", "[effectcut: not in the define section.]"},
  };
  // The label ends the define section, so the command comes too late.
  for (const auto& [command, message] : cases) expectFatal("game:" + command, message);
}

TEST(Settings, AreSetByTheirCommandsAndRestoredByAReset) {
  using Script = const ScriptRunner&;
  // Each check has to be true after the script and false after a reset, so a case must use values
  // that differ from the defaults. An unknown word after transmode, as in the second call, leaves
  // the earlier choice alone.
  const std::pair<const char*, bool (*)(Script)> cases[] = {
      {"zenkakko", [](Script s) { return s.settings.zenkakko; }},
      {"windowback", [](Script s) { return s.display.windowBack; }},
      {"usewheel", [](Script s) { return s.settings.useWheel; }},
      {"useescspc", [](Script s) { return s.settings.useEscSpc; }},
      {"roff", [](Script s) { return !s.settings.rightMenuOn; }},
      {"mode_saya", [](Script s) { return s.settings.modeSaya; }},
      {"automode", [](Script s) { return s.settings.modeExt; }},
      {"effectcut:effectblank 3", [](Script s) { return s.settings.effectCut && s.settings.effectBlank == 3; }},
      {"windoweffect 10,50", [](Script s) { return s.windowEffect.duration == 50; }},
      {"humanz 7", [](Script s) { return s.display.humanZ == 7; }},
      {"transmode RIGHTTUP:transmode other",
       [](Script s) { return s.display.defaultTransMode == TransparencyMode::kTopRightKey; }},
      {"shadedistance 2,-3",
       [](Script s) {
         return s.display.shadeDistance == Point{2, -3};
       }},
      {"defaultspeed 3,2,1",
       [](Script s) {
         return s.settings.textSpeeds == std::array{3, 2, 1};
       }},
      {"selectcolor #FFa000,#010203",
       [](Script s) {
         return s.sentenceLayout.highlightColor == Color{255, 160, 0} && s.sentenceLayout.normalColor.b == 3;
       }},
      {"menuselectcolor #000000,#000000,#000009", [](Script s) { return s.menuLayout.disabledColor.b == 9; }},
      {"menusetwindow 20,10,1,2,0,1,\"\"",
       [](Script s) {
         // A step is the character size plus the gap: 20 + 1 = 21 across and 10 + 2 = 12 down.
         return s.menuLayout.stepX == 21 && s.menuLayout.stepY == 12 && !s.menuLayout.styleFlag &&
                s.menuLayout.boxTint.r == 0x99;
       }},
      {"rubyon 8,9,\"f\"",
       [](Script s) {
         // The next case calls rubyon without sizes, which must set -1 again and not keep the 8.
         return s.ruby.rubyOn && s.ruby.rubyFontSize == Point{8, 9} && s.ruby.rubyFontName == "f";
       }},
      {"rubyon 8,9:rubyoff:rubyon",
       [](Script s) { return s.sentenceLayout.rubyEnabled && s.ruby.rubyFontSize.x == -1; }},
      {"maxkaisoupage -4", [](Script s) { return s.settings.pageCount == 1; }},
      {"savenumber 20:savename \"s\",\"l\",\"w\"",
       [](Script s) { return s.settings.saveSlotCount == 20 && s.settings.loadMenuTitle == "l"; }},
      {"lookbacksp 1,999",
       [](Script s) {
         return s.settings.lookbackSprite == std::array{1, 999};
       }},
      {"clickvoice \"a\",\"b\":selectvoice \"\",,\"c\":menuselectvoice \"\",,,,,,\"d\"",
       [](Script s) {
         // Joining one entry of each list checks their positions together: skipped arguments still
         // count, so d is the seventh.
         return s.settings.clickVoice[1] + s.settings.selectVoice[2] + s.settings.menuSelectVoice[6] == "bcd";
       }},
      {"pretextgosub *a:loadgosub b",
       [](Script s) { return s.settings.preTextGosubLabel + s.settings.loadGosubLabel == "ab"; }},
      {"versionstr \"a\",\"b\"", [](Script s) { return s.settings.versionText == "a\nb\n"; }},
      {"kvadir \"d\"", [](Script s) { return s.settings.archiveDir == "d/"; }},
  };
  for (const auto& [source, isSet] : cases) {
    PlayedScript script(source);
    EXPECT_TRUE(isSet(script) && script.shown.empty()) << source;
    script.restart();
    EXPECT_FALSE(isSet(script)) << source;
  }
}

// Volumes, the read-skip mode, the font and the underline survive restart, while variables, arrays
// and aliases are cleared.
TEST(Settings, OfThePlayerOutlastAResetAndVariablesDoNot) {
  PlayedScript script(
      "defmp3vol 1:defsevol 2:defvoicevol 3:kidokumode 2:defaultfont \"f\":underline 400\n"
      "dim ?0[1]:numalias a,1:intlimit 0,5,9:mov %0,5:mov %9999,7");
  script.restart();
  // The fields are music, voice and sound effects in this order, so 2 and 3 change places against
  // the script.
  EXPECT_THAT(script.volumes, testing::FieldsAre(1, 3, 2));
  EXPECT_FALSE(script.readSkipMode);
  EXPECT_EQ(script.defaultFontName, "f");
  EXPECT_EQ(script.underlineY, 400);
  // The limits set by intlimit go away together with the value.
  EXPECT_THAT(script.scriptHandler.variable(0), testing::FieldsAre(0, false, 0, 0, ""));
  // %9999 is past the table and was stored in the guard slot, which the reset does not clear.
  EXPECT_EQ(script.num(kGuardSlot), 7);
  EXPECT_TRUE(script.scriptHandler.arrays().empty());
  EXPECT_EQ(script.scriptHandler.numAliases.find("a"), nullptr);
}

TEST(Settings, OutOfRangeAreReportedAndIgnored) {
  const std::string errors = errorsOf([] {
    PlayedScript script(
        "_savenumber 1000:lookbacksp 1000,5:rubyon 9,-2,\"f\":menusetwindow 5000,1,1,1,0,0,#000000:inc %0");
    EXPECT_EQ(script.settings.saveSlotCount, 9);
    // The bad number is replaced on its own, and the valid 5 next to it is still taken.
    EXPECT_THAT(script.settings.lookbackSprite, ElementsAre(GameSettings::kNoSprite, 5));
    EXPECT_FALSE(script.ruby.rubyOn);
    EXPECT_EQ(script.menuLayout.fontWidth, 26);
    // The commands with bad values have read all their arguments, so the script goes on normally
    // behind them.
    EXPECT_EQ(script.num(0), 1);
  });
  EXPECT_THAT(errors, HasSubstr("savenumber: 1000"));
  // One line for each of the four refused commands.
  EXPECT_EQ(std::ranges::count(errors, '\n'), 4);
}

TEST(Settings, RmenuReplacesTheItems) {
  const std::string output = outputOf([] {
    // The second rmenu drops the items of the first. An unknown action is reported but keeps its
    // place in the menu as kUnknown.
    const PlayedScript script(R"(rmenu "old",skip:rmenu "s",SAVE,"q",quit)");
    EXPECT_THAT(script.settings.rmenu,
                ElementsAre(testing::FieldsAre("s", SystemCall::kSave), testing::FieldsAre("q", SystemCall::kUnknown)));
  });
  EXPECT_EQ(output, "Unsupported system call quit\n");
}

TEST(Effects, AreNamedByNumberOrSpelledOut) {
  // The second definition of effect 10 is ignored, so the mask fade of 500 ms stays.
  PlayedScript script(R"(effect 10,15,500,"m.bmp":effect 10,2,1)");
  // A single number is looked up among the definitions, while a number with further arguments
  // describes the effect itself and gets number 0.
  const auto effectOf = [&](const char* text) {
    script.scriptHandler.pushPosition(text);
    return script.effectArgument();
  };
  EXPECT_THAT(effectOf("10"), testing::FieldsAre(10, EffectType::kMaskFade, 500, "m.bmp"));
  EXPECT_EQ(effectOf("18,1,\"x\"").maskTag, "x");
  // 300 is accepted here because the effect is spelled out; alone, as below, it is out of range
  // and becomes 0.
  EXPECT_THAT(effectOf("300,40"), testing::FieldsAre(0, EffectType{300}, 40, ""));
  EXPECT_EQ(effectOf("1").effectType, EffectType::kInstant);
  EXPECT_EQ(errorsOf([&] { EXPECT_EQ(effectOf("300").effectType, EffectType::kNone); }),
            "Effect 300 is out of range and is switched to 0.\n");
  // 7 is within the range but was never defined, which ends the program instead of falling back.
  EXPECT_EXIT(effectOf("7"), kFailureStatus, HasSubstr("Effect No. 7 is not found.\n"));
}

TEST(ArchiveCommands, ChooseTheReaderAndReportWhatIsMissing) {
  const std::string errors = errorsOf([] {
    // The end splits the script in two, so the reader can be checked before kv2 replaces it.
    PlayedScript script("arc \"ポ.dwe|x.dll\":spi \"other.dll|a\":end:kv2:arc \"unread\"");
    EXPECT_EQ(script.scriptHandler.reader->kindName(), "dwe");
    script.run();
    EXPECT_EQ(script.scriptHandler.reader->kindName(), "kva");
  });
  // The name is reported in the Shift_JIS bytes of the script, hence the escapes.
  EXPECT_THAT(errors, HasSubstr(" *** failed to open archive \x83\x7C.dwe, ignored.  ***\n"));
  EXPECT_THAT(errors, HasSubstr(" *** plugin other.dll|a is not available, ignored. ***\n"));
  // The message of kv2 is the last one, so the arc after it was passed over without trying its
  // file.
  EXPECT_THAT(errors, testing::EndsWith(" *** failed to open Kva archive, ignored.  ***\n"));
}

}  // namespace
}  // namespace tarvelline
