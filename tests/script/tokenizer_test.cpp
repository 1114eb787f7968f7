/*
 * Checks how script text is cut into tokens, and how far statements and arguments are read.
 * tokensOf drives a bare ScriptHandler, while PlayedScript runs a whole script and collects the
 * text it shows.
 */
#include <gmock/gmock.h>

#include "base/sjis.h"
#include "support/console_capture.h"
#include "support/script_runner.h"

namespace tarvelline {
namespace {

using Tokens = std::vector<std::string>;

Tokens tokensOf(const std::string& text, ScriptHandler&& script = {}) {
  Tokens tokens;
  script.pushPosition(text.c_str());
  // The end is tested after a read and before the push, so a last token that touches the end of
  // the text still counts.
  for (script.readToken(); !script.atScriptEnd(); script.readToken()) tokens.push_back(script.token());
  return tokens;
}

TEST(Tokenizer, TellsTheKindsOfToken) {
  // The blank after the star is dropped and names become lower case. The note keeps its case and
  // its line end, which then comes once more as a token.
  EXPECT_EQ(tokensOf("  GoTo * Start:~_x1 ;Note\n12"),
            (Tokens{"goto", "*start", ":", "~", "_x1", ";Note\n", "\n", "12"}));
  EXPECT_EQ(errorsOf([] { EXPECT_EQ(tokensOf("= goto"), Tokens{"goto"}); }),
            "readToken: skip unknown heading character = (3d)\nreadToken: skip unknown heading character   (20)\n");
}

TEST(Tokenizer, ALeadByteTakesNeitherTheLineEndNorTheEndOfTheText) {
  EXPECT_EQ(tokensOf("\x82\ninc\n\x82"), (Tokens{"\x82\n", "inc", "\n", "\x82"}));
}

TEST(Text, LosesItsBlanksAndGainsItsVariables) {
  // A blank stays after a digit that stands alone, so `1 2 3` is kept and `12 3` becomes `123`. In
  // `$?0[1]` the array element is 7, so $7 is shown. A clickstr character does not stop the text
  // after `_` or before `a`.
  const std::pair<std::string, Tokens> cases[] = {
      {"あ　い う", {"あ　いう\n"}},
      {"1 2 3\n12 3\n1ab c\nあ1 2", {"1 2 3\n", "123\n", "1abc\n", "あ1 2\n"}},
      {"dim ?0[1]:mov ?0[1],7:mov %1,-25:mov $7,\"名\"\n%1$3と$?0[1]?0[1]", {"－２５と名７\n"}},
      {"あ \t\nmov %0,3\n%0", {"あ\n", "３\n"}},
      {"mov $0,\"*~\"\n$0あ", {"*~あ\n"}},
      {"linepage\nあ", {"あ\\\n"}},
      {"textgosub *t\nあ@い_@う\\\nえ", {"あ@", "い_@う\\", "え\n"}},
      {"textgosub *t:clickstr \"。、\",1\nあ。、い。@う\n（_。あ。a。え",
       {"あ。、", "い。@", "う\n", "（_。あ。a。", "え\n"}},
      {"textgosub *t:linepage\nあ\n$0", {"あ\\", "\\"}},
  };
  for (const auto& [source, expected] : cases) EXPECT_EQ(PlayedScript(source).shown, expected) << source;
}

TEST(Text, TurnsThePageWhenFewLinesAreLeft) {
  PlayedScript script("linepage2 3:end\nあ\nend\nい");
  script.sentenceLayout.rows = 4;
  script.run();
  script.sentenceLayout.breakLine();
  script.run();
  EXPECT_EQ(script.shown, (Tokens{"あ@\n", "い\\\n"}));
}

TEST(Text, HasALongestToken) {
  // 2046 digits and the line end make 2047 bytes, the longest token that passes; one digit more is
  // fatal.
  EXPECT_EQ(PlayedScript(std::string(2046, '1')).shown.at(0).size(), 2047U);
  expectFatal(std::string(2047, '1'), " **** Script error, addStringBuffer: string exceeds 2048. [111");
  const std::string longVariable = "for %0=1 to 3000:add $0,\"x\":next\n";
  expectFatal(longVariable + "$0", "addStringBuffer: string exceeds 2048.");
  expectFatal(longVariable + "goto $0", "addStringBuffer: string exceeds 2048.");
  expectFatal(longVariable + "mov $1,$0", "readStr: string length exceeds 2048 bytes. []");
}

TEST(Statements, AreSkippedUpToTheirEnd) {
  // The end itself is left unread. A colon inside quotes or after shown text does not end the
  // statement, and an open quote runs to the end of the text.
  const std::pair<std::string, std::string> cases[] = {
      {"mov %0,1:inc", ":inc"}, {"a ; note", "; note"}, {"a \":あ\":b", ":b"},
      {"a あ:b\nc", "\nc"},     {":a", ":a"},           {"a \"", ""},
  };
  for (const auto& [source, rest] : cases) {
    const std::string text = sjisFromUtf8(source);
    ScriptHandler script;
    script.pushPosition(text.c_str());
    script.skipStatement();
    EXPECT_EQ(script.nextPos(), rest) << source;
  }
}

TEST(Positions, SurviveReadingAnotherText) {
  PlayedScript script("end:_Bg 1,2");
  ScriptHandler& handler = script.scriptHandler;
  script.fetchToken();
  script.fetchToken();
  const char* statement = handler.statementPos();
  handler.readIntArg();
  handler.pushPosition("7");
  EXPECT_EQ(handler.readIntArg(), 7);
  EXPECT_EQ(handler.statementPos(), statement);
  // The comma was seen before the push, so popping has to bring back that state along with the
  // position.
  handler.popPosition();
  EXPECT_TRUE(handler.commaFollows());
  EXPECT_EQ(handler.readIntArg(), 2);
  EXPECT_EQ(script.commandName(), "bg");
}

}  // namespace
}  // namespace tarvelline
