/*
 * Runs small scripts and compares what they leave behind: numbers, strings, conditions, the course
 * of loops and calls, and the messages of fatal errors. A PlayedScript plays its source while it
 * is constructed, so a test can look at the variables right away. Tables of cases go through
 * expectNumbers, or through expectFatal where the script has to end the program.
 */
#include <gmock/gmock.h>

#include <ctime>

#include "support/console_capture.h"
#include "support/script_runner.h"

namespace tarvelline {
namespace {

// A script, and what it leaves in the variables from %0 up.
struct NumberCase {
  std::string source;
  std::vector<int> numbers;
};

void expectNumbers(std::initializer_list<NumberCase> cases) {
  for (const NumberCase& c : cases) {
    PlayedScript script(c.source);
    std::vector<int> numbers;
    // The length of the expected list decides how many variables are read, so a trailing 0 in a
    // case is a check that nothing was stored there.
    for (size_t i = 0; i < c.numbers.size(); ++i) numbers.push_back(script.num(i));
    EXPECT_EQ(numbers, c.numbers) << c.source;
    // A statement that was taken for text to show would appear here.
    EXPECT_THAT(script.shown, testing::IsEmpty()) << c.source;
  }
}

TEST(Commands, ComputeAndStoreNumbers) {
  // Variables past the table share one slot: mov3 %4095,1,2,3 puts both 2 and 3 there, so %4096
  // reads 3. Products wrap at 32 bits, so 65536 * 65537 gives 65536. A result outside an intlimit
  // is dropped and the old value stays. inc 6 has no target of its own and stores 7 in %1, the
  // variable named last.
  expectNumbers({
      {"mov3 %1,1,2", {0, 1, 2, 0}},
      {"_mov3 %0,1,2,3", {1, 2, 3}},
      {"dim ?0[3]:movl ?0[1],4,5,6:add ?0[3],?0[2]:mov %0,?0[3]", {11}},
      {"mov3 %4095,1,2,3:mov %0,%4096", {3}},
      {"mov4 %0,-7,-7,7,65536:div %0,2:mod %1,2:sub %2,9:mul %3,65537", {-3, -1, -2, 65536}},
      {"mov %0,2147483647:inc %0:dec %1", {INT32_MIN, -1}},
      {"intlimit 0,0,100:mov %0,100:mov %0,101:inc %0:intlimit 1,0,100:mov %1,5:sub %1,6", {100, 5}},
      {"mov %1,0:inc 6", {0, 7}},
      {"sin %0,-90:cos %1,0:tan %2,90:tan %3,-90:sin %4,20", {-1000, 1000, INT32_MAX, INT32_MIN, 342}},
      {R"(cmp %0,"a","z":cmp %1,"あ","a":cmp %2,"a","a":len %3,"あい":atoi %4," -12x")", {-1, 1, 0, 4, -12}},
  });
}

TEST(Commands, EachMovTakesItsOwnCount) {
  for (int count = 3; count <= 10; ++count) {
    // The doubled percent sign is for formatText; the script reads mov3 %1,1,2 and so on. Surplus
    // values must be left alone, so the variable after the last target stays 0.
    PlayedScript script(formatText("mov%d %%1,1,2,3,4,5,6,7,8,9,10,11", count));
    EXPECT_EQ(script.num(count), count);
    EXPECT_EQ(script.num(count + 1), 0);
  }
}

TEST(Commands, BuildStrings) {
  // mid counts from 0: offset 2 and length 3 of abcdef give cde. A length past the end or below 0
  // takes the rest, while an offset below 0 gives an empty string.
  const std::pair<const char*, const char*> cases[] = {
      {R"(add $0,"ab":add $0,$0)", "abab"}, {R"(mov $0,"abcdef":mid $0,$0,2,3)", "cde"},
      {R"(mid $0,"abcdef",4,10)", "ef"},    {R"(mid $0,"abc",-1,2)", ""},
      {R"(mid $0,"abc",1,-9)", "bc"},       {"itoa $0,-5", "-5"},
      {"_itoa2 $0,120", "１２０"},
  };
  for (const auto& [source, text] : cases) EXPECT_EQ(PlayedScript(source).str(0), text) << source;
}

TEST(Commands, TellTheLocalDateAndTime) {
  const std::time_t before = std::time(nullptr);
  PlayedScript script("date %0,%1,%2:time %3,%4,%5");
  std::vector<std::string> moments;
  // The clock may tick while the script runs, so every second from before it to now is a valid
  // answer.
  for (std::time_t moment = before; moment <= std::time(nullptr); ++moment) {
    char text[20];
    // strftime returns the length of what it wrote, which becomes the length of the new string.
    moments.emplace_back(text, std::strftime(text, sizeof text, "%y %m %d %H %M %S", std::localtime(&moment)));
  }
  EXPECT_THAT(moments, testing::Contains(formatText("%02d %02d %02d %02d %02d %02d", script.num(0), script.num(1),
                                                    script.num(2), script.num(3), script.num(4), script.num(5))));
}

TEST(Conditions, DecideWhetherTheLineGoesOn) {
  // A value without a comparison counts as false, so if 1 stops the line and notif 1 goes on. lchk
  // is true just for labels that the script has already passed, which *later is not.
  const std::pair<std::string, bool> cases[] = {
      {"if 1<2 && 2<=2 & 2>=2 & 3>2 & 1=1 & 1==1 & 1!=2 & 2<>1", true},
      {"if 2<2", false},
      {"if 2>2", false},
      {"if 3<=2", false},
      {"if 1>=2", false},
      {"if 1<>1", false},
      {"if 1=2 & 1=1", false},
      {"notif 1=2 & 2=3", true},
      {"notif 1=2 & 2=2", false},
      {"_notif 1=1", false},
      {R"(if $1=="" & "a"<"b" & "あ">"z")", true},
      {R"(if "a"+"b"!="ab")", false},
      {"if 1", false},
      {"if \"a\"", false},
      {"notif 1", true},
      {R"(if LCHK *Define & lchk "*define" & lchk "define")", true},
      {"if lchk *later", false},
      {R"(if fchk "UonCur.bmp")", true},
      {R"(if fchk "other.bmp")", false},
  };
  for (const auto& [condition, runs] : cases) {
    // The condition governs both inc %0 on its line, giving 2 or 0. The lines after it run in
    // either case, so %1 is 1.
    expectNumbers({{"filelog:lookbacksp 1,2\n" + condition + " inc %0:inc %0\n*later\ninc %1", {runs ? 2 : 0, 1}}});
  }
}

TEST(Flow, Loops) {
  // The variable ends one step past the limit, 4 for 1 to 3, and the body runs at least once, even
  // for 3 to 1. break looks ahead for the next that closes the loop: it passes over the word
  // inside a string and over nextcsel, accepts _next, and runs to the end of the script if there
  // is none.
  expectNumbers({
      {"for %0=1 to 3:inc %1:next", {4, 3}},
      {"for %0 = 3 to 1\ninc %1\nnext", {4, 1}},
      {"for %0=3 TO 1 step -1:for %2=1 to 2:inc %1:next:next", {0, 6}},
      {"for %0=1 to 9\nif %0=3 break\ninc %1:mov $0,\"a:next\"\nnext\ninc %2", {3, 2, 1}},
      {"for %0=1 to 9:break\nあ\n_next:inc %1", {1, 1}},
      {"for %0=1 to 9:break:nextcsel:next:inc %1", {1, 1}},
      {"for %0=1 to 9:break\ninc %1", {1, 0}},
      {"gosub *a:inc %1:end\n*a\nfor %0=1 to 9:break *out:next\n*out\nreturn", {1, 1}},
  });
}

TEST(Flow, JumpsAndCalls) {
  // A label that occurs twice is found at its first place. skip counts from its own line and stops
  // at either end of the script. getparam with i stores the number of the variable passed, so
  // after inc %0 the subroutine gets 0 in %1 and reaches %0 through %%1; the underscore calls the
  // built-in inc despite the subroutine of that name.
  expectNumbers({
      {"*a ;note\n*b inc %0\n*c inc %1", {1, 1}},
      {"*a\ninc %0\n*a\ninc %1\nif %1<2 goto *A", {2, 2}},
      {"mov $0,\"Far\":goto $0\ninc %0\n*far\ninc %1", {0, 1}},
      {"gosub *a:inc %0\n*b\ninc %1:end\n*a\nreturn *b", {0, 1}},
      {"skip 2\ninc %0\n*a\ninc %1\nif %1<3 skip -1", {0, 3}},
      {"inc %0:if %0<2 skip -2147483647\nskip 2147483647\ninc %1", {2, 0}},
      {"defsub inc:inc %0:end\n*inc\ngetparam i%1:_inc %%1:_inc %2:return", {1, 0, 1}},
      {"defsub f:f 2+3,%7,\"ok\",4:inc %4:end\n*f\ngetparam %0,i%1,$0:len %2,$0:getparam %3:return", {5, 7, 2, 4, 1}},
  });
}

TEST(Flow, ReturnResumesAnInterruptedText) {
  PlayedScript script("gosub *a\nい\nend\n*a\nend\nreturn");
  script.currentCall()->unshownText = "rest";
  script.textOffset = 3;
  // Playing stopped at the end inside *a; two fetches lead from there to the return that Parseline
  // executes.
  script.fetchToken();
  script.fetchToken();
  // kKeepToken matters because return has put the saved text in place as the current token;
  // fetching another one would lose it.
  EXPECT_EQ(script.Parseline(), kGoOn | kKeepToken);
  EXPECT_EQ(script.scriptHandler.token(), "rest");
  EXPECT_TRUE(script.scriptHandler.lastWasText() && script.scriptHandler.wasAlreadyRead() && script.textResumed);
  EXPECT_EQ(script.textOffset, 0U);
  script.run();
  EXPECT_THAT(script.shown, testing::ElementsAre("い\n"));
  EXPECT_FALSE(script.textResumed);
}

// The mark points behind the last tilde and the blank that follows it.
TEST(Flow, NotesTheLastTilde) { EXPECT_STREQ(PlayedScript("~\n~ inc %0").tildeMark, "inc %0\n"); }

TEST(CommandErrors, NameTheLabelAndTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"*a\n\nあ\nreturn", " *** Parse error at a:3 [return: not in gosub] ***\n"},
      {"skip 2\n*a\n  next", " *** Parse error at a:1 [next: not in for loop\n] ***\n"},
      {"gosub *a\n*a break", "at a:0 [break: not in for loop\n]"},
      {"for %0=1 to 2:getparam %0", "at define:1 [getpapam: not in a subroutine]"},
      {"for $0=1 to 2", "[for: no integer variable.]"},
      {"for %0 1", "[for: no =]"},
      {"for %0=1", "[for: no to]"},
      {"mov 1,1", "[mov: no variable]"},
      {"add i%0,1", "[add: no variable.]"},
      {"itoa2 %0,1", "[itoa: no string variable.]"},
      {"mid \"a\"", "[mid: no string variable]"},
      {"goto *Nowhere", " **** Script error, Label \"nowhere\" is not found. [*nowhere] ***\n"},
      {"*a\ngosub *a", "too many gosub and for levels"},
      {"effect 1,10", "[Effect No. is out of range]"},
      {"effect 256,10", "[Effect No. is out of range]"},
      {"lookbackcolor \"ffa000\"", "[readColor: no preceeding #.]"},
      {"lookbackcolor #12345g", "[convHexToDec: not valid character for color.]"},
      {"lookbackcolor #12", "[convHexToDec: not valid character for color.]"},
  };
  for (const auto& [source, message] : cases) expectFatal(source, message);
}

}  // namespace
}  // namespace tarvelline
