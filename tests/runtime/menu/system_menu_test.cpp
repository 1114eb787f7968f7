#include <gtest/gtest.h>

#include "support/console_capture.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

// The menu's cells are as large as the window's, and each menu screen stands in the middle of the screen.
constexpr std::string_view kMenu =
    "menusetwindow 20,20,4,4,0,0,\"#000000\"\nmenuselectcolor \"#ffffff\",\"#808080\",\"#404040\"\n"
    "rmenu \"セーブ\",save,\"ロード\",load,\"もどる\",lookback,\"はやく\",skip,\"じどう\",automode,\"リセット\",reset,"
    "\"けす\",windowerase,\"おわり\",end\nlookbackcolor \"#ffffff\"\n";
constexpr int kCell = TextGame::kCellSize;

// Inside the first cell of the row, or of a column.
Point cellOf(int columns, int rows, Point cell) {
  return {(640 - kCell * columns) / 2 + cell.x * kCell + kCell / 2,
          (480 - kCell * rows) / 2 + cell.y * kCell + kCell / 2};
}
Point itemOf(int item) { return cellOf(5, 8, {0, item - 1}); }

enum Item { kSave = 1, kLoad, kLookback, kSkip, kAutomode, kReset, kErase, kEnd };

class PlayerMenu : public testing::Test {
 protected:
  void tell(std::string_view story, std::string_view routines = "") {
    game.tell(story, std::string(kMenu) + "savenumber 3\n", routines);
  }

  void choose(Item item) {
    game.click(SDL_BUTTON_RIGHT);
    game.clickAt(itemOf(item));
  }
  // A slot's line is as wide as the default slot word and 15 cells.
  void pickSlot(int slot) { game.clickAt(cellOf(18, 3 + 2, {0, slot + 1})); }
  // The question about the slot is 20 cells wide, and the answers stand at its fifths.
  void answer(bool yes) { game.clickAt(cellOf(20, 3, {yes ? 6 : 12, 2})); }
  void saveTo(int slot) {
    choose(kSave);
    pickSlot(slot);
    answer(true);
  }

  TextGame game;
};

TEST_F(PlayerMenu, SavesTheChosenSlotOnlyWhenAskedTwice) {
  tell("あ@い@");
  choose(kSave);
  EXPECT_EQ(game.cells(), "") << "the slots stand in the middle";
  pickSlot(2);
  EXPECT_FALSE(game.folder.has("save2.dat"));
  EXPECT_FALSE(game.folder.has("save1.dat")) << "the item's number is no slot";
  answer(false);
  pickSlot(3);
  answer(true);
  EXPECT_TRUE(game.folder.has("save3.dat"));
  EXPECT_FALSE(game.folder.has("save2.dat"));
  EXPECT_EQ(game.cells(), "#") << "back in the game";
  game.click();
  EXPECT_EQ(game.cells(), "##");
}

TEST_F(PlayerMenu, LoadsOnlyASlotThatIsThere) {
  tell("mov %0,1\nあ@\ninc %0\nい@\nう@");
  saveTo(1);
  game.click();
  EXPECT_EQ(game.num(0), 2);
  choose(kLoad);
  pickSlot(2);
  EXPECT_EQ(game.cells(), "") << "an empty slot is not asked about";
  pickSlot(1);
  answer(false);
  pickSlot(1);
  answer(true);
  EXPECT_EQ(game.num(0), 1);
  EXPECT_EQ(game.cells(), "#");
  game.click();
  EXPECT_EQ(game.num(0), 2);
  EXPECT_EQ(game.cells(), "#/#");
}

TEST_F(PlayerMenu, LoadsIntoTheLoadRoutine) {
  game.tell("あ@い@", std::string(kMenu) + "savenumber 3\nloadgosub *loaded\n", "*loaded\ninc %2\nreturn\n");
  saveTo(1);
  game.click();
  choose(kLoad);
  pickSlot(1);
  answer(true);
  EXPECT_EQ(game.num(2), 1);
  EXPECT_EQ(game.cells(), "#");
}

// Saved from the menu on a page that the pretext routine began, at a click wait of the routine or of its line, a game
// goes on where it was saved, calls the routine no more often than the game that saved it, and shows its line once.
TEST_F(PlayerMenu, LoadsAPageThatThePretextRoutineBegan) {
  struct Case {
    std::string_view routine, page;
  };
  for (const auto& [routine, page] : {Case{"*p\ninc %5\ntextclear\nなまえ@\nreturn\n", "なまえ\nあいう\n"},
                                      {"*p\ninc %5\ntextclear\nreturn\n", "あいう\n"}}) {
    SCOPED_TRACE(routine);
    game.tell("あいう@\nmov %9,1", std::string(kMenu) + "savenumber 3\npretextgosub *p\n", routine);
    saveTo(1);
    game.launch();
    choose(kLoad);
    pickSlot(1);
    answer(true);
    for (int i = 0; i < 5 && game.num(9) == 0; ++i) game.click();
    EXPECT_EQ(game.num(9), 1);
    EXPECT_EQ(game.num(5), 1);
    EXPECT_EQ(game.page(), page);
  }
}

TEST_F(PlayerMenu, IsLeftWithTheRightButtonFromEveryScreen) {
  tell("あ@い@");
  saveTo(1);
  for (const Item item : {kSave, kLoad}) {
    choose(item);
    game.click(SDL_BUTTON_RIGHT);
    EXPECT_EQ(game.cells(), "#") << item;
  }
  game.click(SDL_BUTTON_RIGHT);
  game.click(SDL_BUTTON_RIGHT);
  EXPECT_EQ(game.cells(), "#");
  game.click();
  EXPECT_EQ(game.cells(), "##");
}

// The answer to the question is no choice of the game.
TEST_F(PlayerMenu, AsksBeforeAResetAndLeavesTheChoicesAlone) {
  tell("selnum %1,\"あ\",\"い\":mov %2,1", "*start_over\nmov %3,1\n");
  choose(kReset);
  answer(false);
  EXPECT_EQ(game.num(2), 0);
  game.clickAt(offsetBy(TextGame::cornerOf({0, 0}), {5, 5}));
  EXPECT_EQ(game.num(1), 0);
  EXPECT_EQ(game.num(2), 1);

  TextGame other;
  other.tell("inc %2:あ@", std::string(kMenu));
  other.click(SDL_BUTTON_RIGHT);
  other.clickAt(itemOf(kReset));
  other.clickAt(cellOf(16, 3, {4, 2}));  // the question has 16 cells
  EXPECT_EQ(other.num(2), 1) << "the game starts again";
  EXPECT_EQ(other.cells(), "#");
}

TEST_F(PlayerMenu, StartsTheModesThatGoOnByThemselves) {
  tell("automode_time 100\nあ@い@う@え@お");
  choose(kAutomode);
  game.runFor(3000);
  EXPECT_EQ(game.cells(), "#####");

  TextGame skipping;
  skipping.tell("あ@い@う@", std::string(kMenu));
  skipping.click(SDL_BUTTON_RIGHT);
  skipping.clickAt(itemOf(kSkip));
  skipping.runFor(100);
  EXPECT_EQ(skipping.cells(), "###");
}

TEST_F(PlayerMenu, HidesTheWindowUntilAClick) {
  tell("あ@い@");
  choose(kErase);
  EXPECT_EQ(game.cells(), "");
  game.click();
  EXPECT_EQ(game.cells(), "#");
  game.click();
  EXPECT_EQ(game.cells(), "##");
}

TEST_F(PlayerMenu, EndsTheGameWhenAsked) {
  tell("あ@");
  choose(kEnd);
  answer(false);
  EXPECT_TRUE(game.running());
  choose(kEnd);
  answer(true);
  EXPECT_FALSE(game.running());
}

TEST_F(PlayerMenu, LooksBackOverEarlierPagesAndNeverTheCurrentOne) {
  tell("あ\\\nいい\\\nううう@");
  const auto wheel = [&](Uint8 button) { game.send({.button = {.type = SDL_MOUSEBUTTONUP, .button = button}}); };
  game.click();
  game.click();
  wheel(SDL_BUTTON_WHEELUP);
  EXPECT_EQ(game.cells(), "##");
  game.click(SDL_BUTTON_RIGHT);
  EXPECT_EQ(game.cells(), "###");

  choose(kLookback);
  EXPECT_EQ(game.cells(), "##");
  wheel(SDL_BUTTON_WHEELUP);
  EXPECT_EQ(game.cells(), "#");
  wheel(SDL_BUTTON_WHEELUP);
  EXPECT_EQ(game.cells(), "#") << "the oldest page";
  game.clickAt({100, 150});  // the arrow in the lower third of the window
  EXPECT_EQ(game.cells(), "##");
  game.clickAt({100, 150});
  EXPECT_EQ(game.cells(), "##") << "no arrow leads to the current page";
  wheel(SDL_BUTTON_WHEELDOWN);
  EXPECT_EQ(game.cells(), "###");
  EXPECT_EQ(game.page(), "ううう");
}

TEST_F(PlayerMenu, CopesWithOddSettings) {
  for (const char* name : kLookbackArrowFiles) std::remove(game.folder.pathOf(name).c_str());
  game.tell("あ\\\nうう\\\nい@",
            std::string(kMenu) + "lookbacksp 5000,-7\nsavename \"a\",\"b\",\"" + std::string(200, 'w') + "\"");
  game.click();
  game.click();
  game.send({.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_WHEELUP}});
  EXPECT_EQ(game.cells(), "##");
  game.clickAt({100, 20});  // the arrows have no pictures, but are there
  EXPECT_EQ(game.cells(), "#");
  game.clickAt({100, 150});
  EXPECT_EQ(game.cells(), "##");
  game.click(SDL_BUTTON_RIGHT);
  choose(kSave);
  game.click(SDL_BUTTON_RIGHT);
  EXPECT_EQ(game.page(), "い");
}

}  // namespace
}  // namespace tarvelline
