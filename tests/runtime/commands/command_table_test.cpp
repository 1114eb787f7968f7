// The application's table by name: a row lost, renamed or pointed at another command's handler shows here.
#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>
#include <vector>

#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

// In byte order, one space apart.
constexpr std::string_view kNames =
    "abssetcursor allsphide allspresume amsp autoclick automode_time avi bar barclear bg bgcopy bgcpy bgm bgmonce "
    "bgmstop bgmvol blt br btn btndef btndown btntime btntime2 btnwait btnwait2 caption cell cellcheckexbtn "
    "cellcheckspbtn checkpage chvol cl click csel cselbtn cselgoto csp definereset delay draw drawbg drawbg2 "
    "drawclear drawfill drawsp drawsp2 drawsp3 drawtext dwave dwaveload dwaveloop dwaveplay dwaveplayloop "
    "dwavestop end erasetextwindow exbtn exbtn_d exec_dll existspbtn fileexist game getbgmvol getbtntimer "
    "getcselnum getcselstr getcursor getcursorpos getenter getfunction getinsert getlog getmousepos getmp3vol "
    "getpage getpageup getreg getret getscreenshot getsevol getspmode getspsize gettab gettag gettext gettimer "
    "getversion getvoicevol getzxc humanorder indent input isdown isfull ispage isskip jumpb jumpf ld loadgame "
    "locate logsp logsp2 lookbackbutton lookbackflush loopbgm loopbgmstop lr_trap lsp lsph menu_automode "
    "menu_full menu_window monocro movemousecursor mp3 mp3loop mp3save mp3stop mp3vol mpegplay msp nega ofscopy "
    "ofscpy play playonce playstop print prnum prnumclear puttext quake quakex quakey repaint reset resettimer "
    "rmode rnd rnd2 savefileexist savegame saveoff saveon savescreenshot savescreenshot2 savetime select "
    "selectbtnwait selgosub selnum setcursor setwindow setwindow2 setwindow3 sevol skipoff sp_rgb_gradation spbtn "
    "spclclk split splitstring spreload spstr stop strsp systemcall tablegoto tal tateyoko texec textbtnwait "
    "textclear texthide textoff texton textshow textspeed trap voicevol vsp wait waittimer wave waveloop wavestop";

// The commands that share a handler; every other name has one of its own.
const std::set<std::set<std::string_view>> kSharedHandlers = {
    {"bgcopy", "bgcpy"},
    {"bgm", "mp3loop"},
    {"bgmonce", "mp3"},
    {"bgmstop", "mp3stop", "playstop"},
    {"bgmvol", "mp3vol"},
    {"existspbtn", "spbtn"},
    {"getbgmvol", "getmp3vol"},
    {"ofscopy", "ofscpy"},
    {"savescreenshot", "savescreenshot2"},
    {"split", "splitstring"},
};

// Splits at each single space; two in a row would yield an empty word. The words are views into
// the text, so the text must outlive them.
std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> found;
  while (!text.empty()) {
    // Without a further space, find gives npos, and the minimum turns that into the length, so the
    // last word runs to the end.
    const size_t end = std::min(text.find(' '), text.size());
    found.push_back(text.substr(0, end));
    // Drops the word and its space. After the last word there is no space to drop, and
    // remove_prefix must not go past the end: with "bc" left, end + 1 is 3 and is held to 2.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return found;
}

// The names that run one handler, where there are two or more.
std::set<std::set<std::string_view>> sharedHandlers(const TarvellineLabel::Commands& table) {
  // A group turns up once for each of its members, and the outer set folds these into one:
  // bgmstop, mp3stop and playstop each yield the same three names.
  std::set<std::set<std::string_view>> shared;
  for (const auto& row : table.rows) {
    std::set<std::string_view> sharers;
    for (const auto& other : table.rows) {
      // The row is compared with itself too, so a handler used once gives a set of one name, which
      // the size test below leaves out.
      if (other.handler == row.handler) sharers.insert(other.name);
    }
    if (sharers.size() > 1) shared.insert(sharers);
  }
  return shared;
}

TEST(ApplicationCommands, HoldEveryNameOnceWithItsHandler) {
  const TarvellineLabel::Commands& table = TarvellineLabel::commands();
  std::vector<std::string_view> names;
  for (const auto& row : table.rows) {
    // Compares addresses, not names. If a name stood in two rows, find could return only one of
    // them, and the check would fail for the other.
    EXPECT_EQ(table.find(row.name), &row) << row.name;
    names.push_back(row.name);
  }
  // set_difference needs both ranges in the same order. The known names are already written in
  // byte order, so sorting here frees the table to keep its rows in an order of its own.
  std::ranges::sort(names);
  const std::vector<std::string_view> known = words(kNames);
  std::vector<std::string_view> lost;
  std::vector<std::string_view> added;
  // The difference is taken both ways so that a failure lists the names themselves. A renamed
  // command shows up twice, its old name as lost and its new one as added.
  std::ranges::set_difference(known, names, std::back_inserter(lost));
  std::ranges::set_difference(names, known, std::back_inserter(added));
  EXPECT_THAT(lost, testing::IsEmpty());
  EXPECT_THAT(added, testing::IsEmpty());
  // Looks at the handlers rather than the names: a row moved to another command's handler forms a
  // new group or changes a known one.
  EXPECT_EQ(sharedHandlers(table), kSharedHandlers);
}

}  // namespace
}  // namespace tarvelline
