/*
 * Covers the way from script files on disk to a script ready to run: which files are chosen and
 * joined, how they are decoded, what the header line sets and how labels are indexed. Each test
 * writes its files into a temporary game folder and loads that.
 */
#include <gmock/gmock.h>

#include <numeric>

#include "support/console_capture.h"
#include "support/script_runner.h"

namespace tarvelline {
namespace {

using testing::HasSubstr;

std::string loaded(const GameFolder& game) {
  ScriptHandler script;
  // Returns a copy, because the handler that owns the text ends with this function.
  return script.loadScript(game) ? std::string(script.scriptText()) : "nothing";
}

TEST(Loading, JoinsNumberedFilesAndUnifiesLineEnds) {
  const TempFolder game;
  game.write("00.txt", "a\r\nb\r\rc\r");
  game.write("1.txt", "\none");
  game.write("01.txt", "hidden");
  game.write("03.txt", "three\n");
  game.write("99.txt", "last");
  game.write("100.txt", "beyond");
  // Each file gets a line end added, even if it has one already. 1.txt wins over 01.txt, the
  // missing number 2 is passed over, and 99 is the last number tried.
  EXPECT_EQ(loaded(game), "a\nb\n\nc\n\n\none\nthree\n\nlast\n");
}

// The files are added from the least preferred form to the most preferred, and none is removed, so
// each new one must win over those before it.
TEST(Loading, TakesTheFirstFormAndDecodesIt) {
  const TempFolder game;
  EXPECT_EQ(errorsOf([&] { EXPECT_EQ(loaded(game), "nothing"); }),
            "can't open any of 0.txt, 00.txt, kelvaro.dat and kelvaro.___\n");
  game.write("1.txt", "only joins plain files");
  game.write("kelvaro.dat", "\xF7\xBC\xD0\xD7");
  EXPECT_EQ(loaded(game), "*a\n\n");
  game.write("kelvaro.___", "x");
  EXPECT_EXIT(
      loaded(game), kFailureStatus,
      HasSubstr(" **** Script error, readScriptSub: the EXE file must be specified with --key-exe option. [] ***\n"));
  game.write("kelv_sec.dat", "\x11\xA4\x5C\x94\x84\x5F");
  EXPECT_EQ(loaded(game), "*b\ncd\n");
  game.write("0.txt", "plain");
  EXPECT_EQ(loaded(game), "plain\nonly joins plain files\n");
}

TEST(Loading, FindsTheKeyTableInAnExecutable) {
  Bytes run(256);
  // The values wrap after 255, so the 256 bytes are all different, which is what marks a key
  // table.
  std::iota(run.begin(), run.end(), 7);
  const TempFolder game;
  // The 7 in front equals the first byte of the run, so a search that started there would meet a
  // duplicate.
  game.write("game.exe", "MZMZ\x07" + std::string(asText(run)) + "rest");
  game.write("short.exe", ByteView(run).first(255));
  // A character is stored as the table entry at its code combined with 0xDD; loading has to look
  // up the position and undo that.
  game.write("kelvaro.___", Bytes{run['*' ^ 0xDD], run['k' ^ 0xDD]});

  ScriptParser parser(game);
  EXPECT_THAT(errorsOf([&] { parser.createKeyTable("none.exe"); }), "createKeyTable: can't open EXE file none.exe\n");
  EXPECT_EXIT(parser.createKeyTable(game.pathOf("short.exe")), kFailureStatus,
              HasSubstr(" *** Parse error at :0 [createKeyTable: can't find a key table.] ***\n"));
  // The table has to be in place before setUpScript, which decodes the file with it.
  parser.createKeyTable(game.pathOf("game.exe"));
  ASSERT_TRUE(parser.setUpScript());
  EXPECT_EQ(parser.scriptHandler.scriptText(), "*k\n");
}

TEST(Loading, HeaderSetsTheScreenAndTheGlobalBorder) {
  struct Case {
    const char* header;
    int width, height, border;
  };
  // The header must start in the first column, and a blank ends it, so ;mode320 ,value1 keeps the
  // default border of 200. A value without digits is 0, and large ones are capped at 4096.
  for (const Case& c : {Case{";mode800,value1000", 800, 600, 1000},
                        {";value50,mode400", 400, 300, 50},
                        {";mode320 ,value1", 320, 240, 200},
                        {";mode640,value", 640, 480, 0},
                        {";value5000", 640, 480, 4096},
                        {";value99999999999", 640, 480, 4096},
                        {";mode", 640, 480, 200},
                        {" ;mode800", 640, 480, 200}}) {
    const TempFolder game;
    game.write("0.txt", c.header);
    ScriptParser parser(game);
    ASSERT_TRUE(parser.setUpScript());
    EXPECT_EQ(parser.display.screenRect(), (Rect{0, 0, c.width, c.height})) << c.header;
    EXPECT_EQ(parser.underlineY, c.height - 1);
    EXPECT_EQ(parser.scriptHandler.globalBorder, c.border) << c.header;
  }
}

TEST(Labels, AreFoundByNameAndByAddress) {
  const TempFolder game;
  game.write("0.txt", ";note\n*one\n  a *no\n  * Two , x *no\n*one\n");
  ScriptHandler script;
  EXPECT_EQ(script.labelOfAddress(script.toAddress(0)).name, "");
  ASSERT_TRUE(script.loadScript(game));
  // A star in the middle of a line makes no label.
  EXPECT_EQ(script.findLabel("no"), nullptr);
  EXPECT_EQ(script.findLabel("one")->lineNo, 1);
  EXPECT_EQ(*script.findLabel("one")->start, 'a');
  const LabelRecord& two = *script.findLabel("TWO");
  EXPECT_EQ(*two.start, 'x');
  EXPECT_EQ(script.lineNumberOf(two.start), 3);
  EXPECT_EQ(script.labelOfAddress(two.start).name, "two");
  // The line of a label still belongs to the label before it; the label's own range begins at
  // start.
  EXPECT_EQ(script.labelOfAddress(two.labelLine).name, "one");
  // An address ahead of all labels is given to the first one.
  EXPECT_EQ(script.labelOfAddress(script.toAddress(0)).lineNo, 1);
  EXPECT_EQ(script.toOffset(script.addressOfLine(-5)), 0);
  EXPECT_EQ(*script.addressOfLine(500), '\0');
}

}  // namespace
}  // namespace tarvelline
