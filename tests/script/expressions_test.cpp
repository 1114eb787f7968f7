/*
 * Tests how numbers, strings and variable names are read from script text, and how division and
 * wide digits behave. The fixture plays a script that fills aliases, an array and variables; each
 * test then pushes a text of its own as the reading position and calls one reader on it. Broken
 * expressions end the program, except through tryReadStr, which returns no value instead.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include "base/sjis.h"
#include "script/wide_number.h"
#include "support/console_capture.h"
#include "support/script_runner.h"

namespace tarvelline {
namespace {

using testing::HasSubstr;

std::string repeatedAfter(std::string result, std::string_view text, int count) {
  while (count-- > 0) result += text;
  return result;
}

class Expressions : public testing::Test {
 protected:
  // For an alias declared twice the first value holds, so hp is 10 and title is One. Array bounds
  // are inclusive: dim ?1[2][3] allows ?1[2][3]. The values chain on purpose for nested names, as
  // %%1 leads through 5 to 9.
  PlayedScript script{R"(numalias hp,10:numalias hp,20:stralias title,"One":stralias title,"Two":filelog
                         dim ?1[2][3]:mov ?1[1],4:mov ?1[2][3],11:mov %1,5:mov %5,9:mov %10,6:mov %5000,8:mov $5,"five")"};
  // Refers into script, which therefore has to be declared first.
  ScriptHandler& handler = script.scriptHandler;
};

TEST_F(Expressions, GiveAValueAKindAndTheUnreadRest) {
  // A calculated number carries both flags, while a plain variable keeps just kIntVariable.
  constexpr RefType kValue = kConstant | kIntVariable;
  struct Case {
    const char* text;
    int value;
    RefType type = kValue;
    std::string rest = "";
  };
  // Division truncates before the next factor: 1+2*3*4-20/3*3 is 1 + 24 - 18 = 7. An operator
  // without a valid operand behind it is left unread, and the type becomes kNoRef, as for 3 * -2.
  // A blank after the first subscript ends the element, so ?1[1] [2] reads ?1[1][0], which is 4,
  // and surplus subscripts are ignored.
  const Case cases[] = {
      {"1 + 2 * 3", 7},
      {"( 1 + 2 ) * 3", 9},
      {"10-4-3", 3},
      {"1+2*3*4-20/3*3", 7},
      {"-7 mod 2", -1},
      {"7 mod3+1", 2},
      {"-(1+2)", -3},
      {"2147483647+1", INT32_MIN},
      {"4294967297", 1},
      {"2147483648/(-1)", INT32_MIN},
      {"HP*2", 20},
      {"  5 , 6", 5, kValue, "6"},
      {"3 * -2", 3, kNoRef, "* -2"},
      {"10 mod(3)", 10, kValue, "mod(3)"},
      {"12ab", 12, kValue, "ab"},
      {"3 + abc", 3, kNoRef, "+ abc"},
      {"\"a\"", 0, kNoRef, "\"a\""},
      {"()", 0, kNoRef},
      {"- %1", -5, kIntVariable},
      {"(%%1)", 9, kIntVariable},
      {"%hp", 6, kIntVariable},
      {"%4097", 8, kIntVariable},
      {"%-1", -1},
      {"?1 [1+1][3][9]", 11, kArrayElement},
      {"?1[1] [2]", 4, kArrayElement, "[2]"},
  };
  for (const Case& c : cases) {
    handler.pushPosition(c.text);
    EXPECT_EQ(handler.readIntArg(), c.value) << c.text;
    EXPECT_EQ(handler.currentRef().type, c.type) << c.text;
    // The rest shows where the reader stopped, which is where the next argument of a command would
    // begin.
    EXPECT_EQ(handler.nextPos(), c.rest) << c.text;
  }
}

// A target is named, not read: an undeclared array is no error yet, and a prefix without a variable reads nothing.
TEST_F(Expressions, NameATargetWithoutReadingIt) {
  struct Case {
    const char* text;
    VariableRef ref;
    bool comma = false;
    std::string rest = "";
  };
  // %1 holds 5, so %%1, $%1 and the first subscript of ?7[%1][3] all come out as 5. The i adds
  // kByNumber, but it has to touch its variable: i %3 leaves %3 unread.
  const Case cases[] = {
      {"%%1", {kIntVariable, 5}},
      {"% 3", {kIntVariable, 3}},
      {"$%1", {kStringVariable, 5}},
      {"%-1", {kIntVariable, 0}, false, "-1"},
      {"%9999", {kIntVariable, kGuardSlot}},
      {"i%3, 5", {kIntVariable | kByNumber, 3}, true, "5"},
      {"?7[%1][3]", {kArrayElement, 7, {5, 3}}},
      {"i %3", {kByNumber, 0}, false, "%3"},
      {"abc", {}, false, "abc"},
  };
  for (const Case& c : cases) {
    handler.pushPosition(c.text);
    const VariableRef ref = handler.readVariableRef();
    EXPECT_EQ(ref.type, c.ref.type) << c.text;
    // The number and the subscripts of any other kind are what the readers left.
    if (hasAny(ref.type, kIntVariable | kStringVariable | kArrayElement)) {
      EXPECT_EQ(ref.varNo, c.ref.varNo) << c.text;
    }
    if (ref.type == kArrayElement) {
      EXPECT_EQ(ref.index, c.ref.index) << c.text;
    }
    EXPECT_EQ(handler.commaFollows(), c.comma) << c.text;
    EXPECT_EQ(handler.nextPos(), c.rest) << c.text;
    handler.popPosition();
  }
}

TEST_F(Expressions, OfStringsJoinTheirTerms) {
  // A file name in parentheses chooses between the two strings after it: the first if the file is
  // logged, otherwise the second. Letter case and the kind of slash do not matter in the lookup.
  script.logFile("bg/a.bmp");
  const std::pair<const char*, const char*> cases[] = {
      {R"("a" + $%1+TITLE,"b")", "afiveOne"},
      {"\"open\nx", "open"},
      {"\"open", "open"},
      {"#FF80001", "#FF8000"},
      {"#12", "#12"},
      {")", ""},
      {R"(("BG\a.bmp") "old" "new")", "old"},
      {R"(("b.bmp") "old" "new"+"!")", "new!"},
  };
  for (const auto& [text, value] : cases) {
    handler.pushPosition(text);
    EXPECT_EQ(handler.readStr(), value) << text;
  }
}

TEST_F(Expressions, InForeignTextNeverEndTheProgram) {
  const auto tried = [&](const std::string& text) {
    handler.pushPosition(text.c_str());
    return handler.tryReadStr();
  };
  EXPECT_EQ(tried(R"( "a"+title+$%1 = "b")"), "aOnefive");
  for (const std::string& text : std::vector<std::string>{
           "unknown", "\"a\"+1", "(", "$ %?9[0]", repeatedAfter("$", "%", 500), repeatedAfter("\"", "x", 2048)}) {
    EXPECT_EQ(tried(text), std::nullopt) << text;
  }
  // One percent sign fewer than in the rejected text above, so the nesting limit lies exactly
  // between 499 and 500.
  EXPECT_EQ(tried(repeatedAfter("$", "%", 499)), "");
}

TEST(ExpressionErrors, EndTheProgram) {
  // The second dim of an array is ignored, so ?0[11] exceeds the first bound of 10. mov3 starting
  // at ?0[0][3] fails on its second value, which would need column 4. The texts of 100000 signs
  // check that deep nesting ends in a message and not in an exhausted stack.
  const std::pair<std::string, std::string> cases[] = {
      {"mov %0,(1+2", " **** Script error, ) is not found. [] ***\n"},
      {"mov %0,?5[0]", "Array No. is not declared."},
      {"dim ?0[1:", "parseArray: no ']' is found."},
      {"dim ?0[10]:dim ?0[20]:inc ?0[11]", "dim[i] <= array.dim[i]."},
      {"dim ?0[2][2]:inc ?0[1][-1]", "dim[i] <= array.dim[i]."},
      {"dim ?0[2][3]:mov3 ?0[0][3],1,2", "dim[i-1] <= array.dim[i-1] + offset."},
      {"dim ?3:inc ?3", "dim[i-1] <= array.dim[i-1] + offset."},
      {repeatedAfter("dim ?0", "[0]", 21), "too many dimensions"},
      {"dim ?0[-2]", "size is out of range"},
      {"dim ?0[2147483647]", "size is out of range"},
      {"dim ?0[65535][65535]", "size is out of range"},
      {"inc $0", "setInt: no variables."},
      {"mov $0,2title", "parseStr: number is not allowed for the first letter of str alias."},
      {"mov $0,(\"a\" \"b\"", "parseStr: ) is not found."},
      {repeatedAfter("mov %0,", "(", 100000), "nested too deeply"},
      {repeatedAfter("mov %0,", "%", 100000), "nested too deeply"},
      {repeatedAfter("mov %0,", "?0[", 100000), "nested too deeply"},
      {repeatedAfter("mov $0,", "(", 100000), "nested too deeply"},
  };
  for (const auto& [source, message] : cases) expectFatal(source, message);
}

TEST_F(Expressions, ReportAnUnknownStringAliasOnTheOutput) {
  handler.pushPosition("Title2");
  // EXPECT_EXIT matches standard error, but this message goes to standard output, so the child
  // process joins the two before it reads.
  EXPECT_EXIT((dup2(STDERR_FILENO, STDOUT_FILENO), handler.readStr()), kFailureStatus,
              HasSubstr("can't find str alias for title2...\n"));
}

TEST(Division, ByZeroIsReportedAndGivesZero) {
  const std::string errors = errorsOf([] {
    // 1+7/0 gives 1 + 0 = 1, and div and mod by 0 store 0, which shows as 100 in wide digits. Each
    // of the three divisions writes one line of errors.
    PlayedScript script("mov3 %0,1+7/0,7,7:div %1,0:mod %2,0\n%0%1%2");
    EXPECT_EQ(script.shown.at(0), "１００\n");
  });
  EXPECT_EQ(std::ranges::count(errors, '\n'), 3);
}

// The sign takes up one place and the zeros are put in front of it. A number that is too long
// loses its last digits: 12345 in three places is 123.
TEST(WideNumbers, FillOrKeepTheirLeadingDigits) {
  EXPECT_EQ(utf8FromSjis(formatWideNumber(INT32_MIN)), "－２１４７４８３６４８");
  EXPECT_EQ(utf8FromSjis(formatWideNumber(90, 4)), "　　９０");
  EXPECT_EQ(utf8FromSjis(formatWideNumber(-5, 3, Fill::kZeros)), "０－５");
  EXPECT_EQ(utf8FromSjis(formatWideNumber(12345, 3)), "１２３");
  EXPECT_EQ(formatWideNumber(-9, 0), "");
}

}  // namespace
}  // namespace tarvelline
