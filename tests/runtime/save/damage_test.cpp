/*
 * Checks that a damaged save is refused with one complaint and no game. Each case builds a sample
 * save, then either cuts its bytes short or overwrites one named field, and hands the result to
 * the decoder. Most cases use version 203, whose return places are offsets into the script, or
 * 107, which names them by label. The undamaged sample must load in its version, or a refusal
 * would prove nothing about the value that was changed.
 */
#include "runtime/save/saved_game_fixture.h"

namespace tarvelline {
namespace {

// The file name in here must match the one handed to decodeSavedGame below.
constexpr std::string_view kComplaint = "save file save3.dat is damaged\n";

// Every length takes too long under the sanitizers. The step is no divisor of any record's size.
#ifdef __SANITIZE_ADDRESS__
constexpr size_t kCutStep = 13;
#else
constexpr size_t kCutStep = 1;
#endif

struct Damage {
  const char* field;
  std::vector<Stored> values;
};

class DamagedSavedGame : public SavedGameFixture {
 protected:
  // Each damage goes into a fresh sample, so cases do not add up. The exact comparison also fails
  // on a second message, so errors must hold the output of the latest decode alone.
  void expectRefused(int version, const std::vector<Damage>& damages) {
    for (const Damage& damage : damages) {
      // The subtraction gives the index of the case, as many cases share a field name. It needs
      // damage to be a reference into the vector, not a copy.
      SCOPED_TRACE(testing::Message() << "case " << &damage - damages.data() << ", " << damage.field);
      EXPECT_FALSE(decode(sampleSave(version).set(damage.field, damage.values).file()));
      EXPECT_EQ(errors, kComplaint);
    }
  }

  // Signed, so that -scriptLength() - 1 is a negative number; a size_t would wrap around.
  int scriptLength() const { return static_cast<int>(script.scriptText().size()); }
};

TEST_F(DamagedSavedGame, IsRefusedWhereverItIsCutOff) {
  const SavedGame blank = blankSampleGame();
  for (const int version : {107, 203}) {
    const std::string file = sampleSave(version).file();
    std::string complaints;
    std::string expected;
    outputOf([&] {
      complaints = errorsOf([&] {
        // Starts with an empty file and stops before the whole one, which would load.
        for (size_t length = 0; length < file.size(); length += kCutStep) {
          decodeSavedGame(asBytes(file).first(length), "save3.dat", blank, script);
          expected += kComplaint;
        }
      });
    });
    // One complaint is expected for each cut, so a silent refusal or an extra message makes the
    // texts differ. Comparing inside EXPECT_TRUE keeps these long texts out of a failure report.
    EXPECT_TRUE(complaints == expected) << version;
  }
}

TEST_F(DamagedSavedGame, IsRefusedWithoutItsLastByteInEveryVersion) {
  for (const int version : {0, 100, 101, 102, 103, 104, 105, 200, 201, 202}) {
    const std::string file = sampleSave(version).file();
    EXPECT_FALSE(decode(file.substr(0, file.size() - 1))) << version;
  }
}

TEST_F(DamagedSavedGame, HasAStackOrAPositionOutsideTheScript) {
  const int lastLine = static_cast<int>(std::ranges::count(script.scriptText(), '\n'));
  // The first number counts the ints that follow. A call takes one, its offset; a loop takes four,
  // the last being its offset negated, so {3, 9, 1, -5} is a loop one int short. INT32_MIN has no
  // positive counterpart in an int.
  expectRefused(203, {{"stack", {-1}},
                      {"stack", {INT32_MAX}},
                      {"stack", {1, scriptLength() + 1}},
                      {"stack", {3, 9, 1, -5}},
                      {"stack", {4, 0, 9, 1, -scriptLength() - 1}},
                      {"stack", {4, 0, 9, 1, INT32_MIN}},
                      {"stack", {4, -1, 9, 1, -5}},
                      {"stack", {4, kGuardSlot + 1, 9, 1, -5}},
                      {"position", {-1, 0}},
                      {"position", {lastLine + 1, 0}},
                      {"position", {3, 3}},
                      {"position", {3, -1}}});
}

// Inside the text, but nowhere that a call or a loop of this script could have left: in a word, in a quoted string, a
// loop that would go on from a line without its for. A save from an older build of the script looks like this.
TEST_F(DamagedSavedGame, HasAStackThatTheScriptCouldNotHaveLeft) {
  const auto loopFrom = [](std::string_view text) { return std::vector<Stored>{4, 1, 9, 1, -sampleOffset(text)}; };
  // These offsets lie within the script, so a check of the range alone would let them through.
  expectRefused(203, {{"stack", {1, sampleOffset("ame\n")}},
                      {"stack", {1, sampleOffset("ub\n")}},
                      {"stack", {1, sampleOffset(":b\"")}},
                      {"stack", {1, sampleOffset("inc %2")}},
                      {"stack", loopFrom("define")},
                      {"stack", loopFrom(":end")},
                      {"stack", loopFrom("for %1")},
                      {"stack", loopFrom(" step 3")},
                      {"stack", loopFrom(":next")},
                      {"stack", {1, sampleOffset("game\n")}},
                      {"position", {1, 0}}});
  // The last old position is where the game goes on, and those before it are returns. The first
  // case therefore damages a return, the second the place to go on.
  expectRefused(107, {{"positions", oldPositions(107, {{"start", 0, 2}, {"start"}})},
                      {"positions", oldPositions(107, {{"define"}})}});
}

TEST_F(DamagedSavedGame, HasImpossibleCountsOrSizes) {
  // The second bar is about area: 20000 by 20000 makes 400 million pixels.
  expectRefused(203, {{"font", {-1, 20}},
                      {"font", {20, kMaxFontSize + 1}},
                      {"ruby", {1, kMaxFontSize + 1, 10, ""}},
                      {"ruby", {1, 10, -2, ""}},
                      {"number 0", {1, 0, 0, 10, kMaxFontSize + 1, 0}},
                      {"number 0", {1, 0, 0, -2, 10, 0}},
                      {"bar 0", {1, 0, 0, kMaxImageSide + 1, 1, 1, 0}},
                      {"bar 0", {1, 0, 0, 20000, 20000, 1, 0}},
                      {"pages", {-1}},
                      {"pages", {INT32_MAX}}});
}

TEST_F(DamagedSavedGame, HasAColourThatWouldEndTheProgram) {
  // A colour needs six hex digits after its #: "#12345" has five, and "#12345g" ends in a letter
  // that is none.
  expectRefused(203, {{"background", {"#12345"}},
                      {"background", {":#12345g;sky.jpg"}},
                      {"cursor tags", {"", ": #;page.bmp"}},
                      {"window effect", {18, 100, ":#mask.bmp"}},
                      {"window tag", {":#"}},
                      {"standing tags", {"", "", ":#ffffg0;right.bmp"}},
                      {"sprite 7", {":\t#ffff", 0, 0, 0, 0}},
                      {"button sheet", {":#buttons.bmp"}}});
}

TEST_F(DamagedSavedGame, IsRefusedInTheOldLayoutToo) {
  const auto only = [](const OldPosition& position) { return oldPositions(107, {position}); };
  // Two sides of INT32_MAX have a product far beyond 32 bits. The cases with two positions damage
  // the outer return while the place to go on stays good.
  expectRefused(107, {{"pages", {-1}},
                      {"pages", {INT32_MAX}},
                      {"pages", {1, INT32_MAX, INT32_MAX, 0, 0}},
                      {"pages", {1, -1, 0, 0, 0}},
                      {"pages", {1, 0, -1, 0, 0}},
                      {"font width", {kMaxFontSize + 1}},
                      {"font height", {-1}},
                      {"click state", {4}},
                      {"positions", only({"gone"})},
                      {"positions", only({"start", -2})},
                      {"positions", only({"start", INT32_MAX})},
                      {"positions", only({"start", 0, -1})},
                      {"positions", only({"start", 0, scriptLength()})},
                      {"positions", only({"start", 0, INT32_MAX, INT32_MAX})},
                      {"positions", oldPositions(107, {{"gone"}, {"start"}})},
                      {"positions", oldPositions(107, {{"define", -1}, {"start"}})},
                      {"window tag", {":#"}},
                      {"background", {rawBytes({0, 0, 0}), "#sky", rawBytes({2})}},
                      {"standing tags", {"", "", ":#"}},
                      {"sprite 0", {0, 0, 0, 0, ":#"}}});
}

}  // namespace
}  // namespace tarvelline
