// A game that the program saved goes on after a load as it would have gone on unbroken. Games are written from a seed
// out of the constructs that leave places on the stack or hang on where a line was left: for with step and break,
// gosub, defsub commands with getparam, if and notif lines of several statements, a leading '_', jumpf and jumpb, the
// textgosub and pretextgosub routines, and text and strings that hold ':' and ';'. Each is played through once and
// then from its own save in a fresh game. What is compared is what the player sees at each wait, the page and the marks
// that the script leaves in a variable as it passes, so that a routine run twice or text shown again tells.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "base/sjis.h"
#include "runtime/save/saved_game.h"
#include "support/text_game.h"

namespace tarvelline {
namespace {

// The scripts write what they pass into $90 and end by setting %81. They save in slot 1, and never set %9, so that a
// condition on it always holds or always fails.
constexpr int kTrace = 90;
constexpr int kEnded = 81;
constexpr std::string_view kSaveFile = "save1.dat";
constexpr std::string_view kLoader = "savefileexist %80,1:if %80==1 loadgame 1\n";
// The first line takes the save point of the first page, so that no save resumes before the loader.
constexpr std::string_view kOpening = "はじめ\\\n";
constexpr std::string_view kEnding = "mov %81,1\n";

constexpr int kMostWaits = 200;
constexpr int kPause = 100;              // on the test clock, enough for any wait of these scripts to be reached
constexpr unsigned kSecondsToLive = 60;  // of a play, which has hung when it takes longer
constexpr int kDeepest = 2;              // calls and loops within each other

struct GeneratedGame {
  std::string define, story, routines;

  std::string text() const { return "*define\n" + define + "*start\n" + story + routines; }
};

// The text routines that a game of the family defines.
struct Family {
  std::string_view name;
  bool textRoutine = false;
  bool preTextRoutine = false;
  bool deeperPreText = false;    // the pretext routine also shows text from a call and a loop
  bool savesInRoutines = false;  // the save stands only in the text routines
};

// Writes one game from a seed. A script is written twice: first to count the places where a save may stand, then with
// a save at one of them. Only the chosen save draws on a random stream of its own, so both passes write the same game.
// Every draw is a statement of its own, as the operands of one expression are taken in no fixed order.
class ScriptWriter {
 public:
  ScriptWriter(const Family& kind, uint32_t seed, int chosenSlot)
      : family(kind), random(seed), saveForms(seed), chosen(chosenSlot) {}

  GeneratedGame write() {
    GeneratedGame game;
    if (family.textRoutine) {
      game.define += "textgosub *tg\n";
      textRoutine();
    }
    if (family.preTextRoutine) {
      game.define += "pretextgosub *pt\n";
      preTextRoutine();
    }
    game.story = std::string(kLoader).append(kOpening);
    game.story += mark();
    game.story += block(0);
    game.story += kEnding;
    game.define += define;
    game.routines = routines;
    return game;
  }

  int slots() const { return slotCount; }

 private:
  int draw(int n) { return static_cast<int>(random() % n); }
  bool chance() { return draw(2) == 0; }
  std::string pick(std::initializer_list<std::string> choices) {
    return choices.begin()[draw(static_cast<int>(choices.size()))];
  }

  // A statement that leaves its own letter in the trace.
  std::string markStatement() {
    constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return "add $90,\"" + std::string(1, kLetters[marks++ % kLetters.size()]) + "\"";
  }
  std::string mark() { return markStatement() + "\n"; }

  // A wait is followed by a mark before any place where a save may resume, so that the trace tells the waits apart.
  std::string textLine(std::string_view text) { return std::string(text) + "\n" + mark(); }

  // A place where the save may stand: empty but for the chosen one, which saves on every pass or on one of the loop
  // around it.
  std::string slot() {
    if (family.savesInRoutines && !inRoutine) return "";
    if (slotCount++ != chosen) return "";
    const std::string pass = loops.empty() ? "%9==0" : "%" + std::to_string(loops.back()) + "==2";
    const std::string forms[] = {"savegame 1", "_savegame 1", "if " + pass + " savegame 1",
                                 "mov $7,\"k:v;w\":savegame 1", "if %9==0 mov $7,\"k:v;w\":savegame 1"};
    return forms[saveForms() % std::size(forms)] + "\n";
  }

  std::string block(int depth) {
    std::string lines = slot();
    for (int items = 1 + draw(3); items > 0; --items) {
      lines += item(depth);
      lines += slot();
    }
    return lines;
  }

  // The items with a body of their own only down to kDeepest, and the one '~' loop only in the story.
  std::string item(int depth) {
    const int deeper = depth < kDeepest ? 3 : 0;
    switch (draw(3 + deeper + (depth == 0 && !tildeUsed ? 1 : 0))) {
      case 0:
        return storyText();
      case 1:
        return conditionLine();
      case 2:
        return mark();
      case 3:
        return loop(depth);
      case 4:
        return call(depth);
      case 5:
        return userCommand(depth);
      default:
        return tildeLoop(depth);
    }
  }

  std::string storyText() {
    return textLine(pick({"あい@うえ\\", "おか\\", "きく@", "けa:b;こ@", "たち@つて", "if %9==0 さし@す\\",
                          "notif %9==1 せそ@", "if %9==0 なに@ぬね"}));
  }

  std::string conditionLine() {
    std::string line = pick({"if %9==0 ", "notif %9==1 ", "if %9==1 "});
    line += markStatement() + ":mov $7,\"p:q;r\":add $90,$7:";
    return line + mark();
  }

  std::string loop(int depth) {
    const std::string variable = "%" + std::to_string(depth + 1);
    std::string lines = pick({"for ", "_for ", "if %9==0 for ", "if %9==0 _for "}) + variable;
    lines += "=1 to " + pick({"2", "3 step 2", "3"}) + "\n";
    lines += mark();
    loops.push_back(depth + 1);
    lines += block(depth + 1);
    loops.pop_back();
    // A break passes every statement up to the first one that begins with next, which must be the loop's own.
    const bool underscored = chance();
    if (!underscored && chance()) lines += "if " + variable + "==2 break\n" + mark();
    return lines + (underscored ? "_next\n" : "next\n");
  }

  std::string call(int depth) {
    const std::string label = "r" + std::to_string(routineCount++);
    std::string line = pick({"gosub *", "_gosub *", "if %9==0 " + markStatement() + ":gosub *"});
    std::string routine = "*" + label + "\n" + mark();
    routine += block(depth + 1);
    routines += routine + "return\n";
    return line + label + "\n";
  }

  // Called with arguments when it reads them, and maybe showing text before it does.
  std::string userCommand(int depth) {
    const std::string name = "usercmd" + std::string(1, static_cast<char>('a' + routineCount++ % 26));
    define += "defsub " + name + "\n";
    std::string line = pick({"", "if %9==0 ", "notif %9==1 "}) + name;
    std::string routine = "*" + name + "\n";
    if (chance()) routine += textLine("ひふ@");
    if (chance()) {
      line += pick({" 7,\"a:b;c\"", " 8,\"d;e:f\""});
      routine += "getparam %6,$6\nadd $90,$6\n";
    }
    routine += mark();
    routine += block(depth + 1);
    routines += routine + "return\n";
    return line + "\n";
  }

  // One to a script: a later '~' would stand for this one's after a load.
  std::string tildeLoop(int depth) {
    tildeUsed = true;
    std::string lines = chance() ? "jumpf\nむだ@\n~\n" : "";
    lines += "mov %5,0\n~\ninc %5\n" + mark();
    loops.push_back(5);
    lines += block(depth + 1);
    loops.pop_back();
    return lines + "if %5<" + pick({"2", "3"}) + " jumpb\n";
  }

  // A label line of the routine's own, maybe the target of a goto, which the routine runs into either way.
  std::string labelWithin(std::string_view routine) {
    const std::string label = std::string(routine) + "_" + std::to_string(routineCount++);
    return pick({"", "*" + label + "\n", "goto *" + label + "\n*" + label + "\n"});
  }

  // Why the routine was called, as ispage tells it after a save that the routine made.
  std::string pageMark() { return "ispage %70:if %70==1 add $90,\"P\"\n"; }

  void textRoutine() {
    inRoutine = true;
    std::string routine = "*tg\n" + mark();
    routine += labelWithin("tg");
    routine += slot();
    routine += pick({"", "click\n" + mark(), "saveon:textclear\n", "saveon:texec\n"});
    routine += labelWithin("tg");
    routine += slot();
    routine += pageMark();
    routines += routine + "return\n";
    inRoutine = false;
  }

  void preTextRoutine() {
    inRoutine = true;
    std::string routine = "*pt\n" + mark();
    routine += labelWithin("pt");
    routine += slot();
    if (chance()) {
      routine += textLine(pick({"なまえ@", "if %9==0 みょう\\"}));
      routine += slot();
    }
    if (family.deeperPreText) {
      routine += "gosub *ptname\nfor %8=1 to 2\n" + textLine("かげ@") + "next\n";
      routine += slot();
      routines += "*ptname\n" + textLine("よび@") + "return\n";
    }
    routines += routine + "return\n";
    inRoutine = false;
  }

  const Family& family;
  std::mt19937 random;
  std::mt19937 saveForms;
  int chosen;
  int slotCount = 0;
  int marks = 0;
  int routineCount = 0;
  bool tildeUsed = false;
  bool inRoutine = false;  // one of the text routines is being written
  std::vector<int> loops;  // the variables of the loops around the place being written
  std::string define, routines;
};

GeneratedGame generate(const Family& family, uint32_t seed) {
  ScriptWriter counting(family, seed, -1);
  counting.write();
  return ScriptWriter(family, seed, static_cast<int>(seed % counting.slots())).write();
}

// What the player sees at a wait: the trace so far and the page.
struct Seen {
  std::string trace, page;
  bool ended = false;

  bool operator==(const Seen&) const = default;
  std::string text() const { return (ended ? "end: " : "") + trace + " | " + page; }
};

// The plays are processes of their own and leave what they saw in files, a record to a wait.
constexpr char kFieldEnd = '\t';
constexpr char kRecordEnd = '\f';

std::string serialize(const std::vector<Seen>& seen) {
  std::string text;
  for (const Seen& one : seen) {
    text += one.trace + kFieldEnd + one.page + kFieldEnd + (one.ended ? "1" : "0") + kRecordEnd;
  }
  return text;
}

std::vector<Seen> deserialize(std::string_view text) {
  std::vector<Seen> seen;
  while (!text.empty()) {
    const size_t pageStart = text.find(kFieldEnd) + 1;
    const size_t endedAt = text.find(kFieldEnd, pageStart) + 1;
    seen.push_back({std::string(text.substr(0, pageStart - 1)),
                    std::string(text.substr(pageStart, endedAt - 1 - pageStart)), text[endedAt] == '1'});
    text.remove_prefix(text.find(kRecordEnd) + 1);
  }
  return seen;
}

// Clicks at every wait until the story has ended.
std::vector<Seen> playThrough(TextGame& game) {
  std::vector<Seen> seen;
  for (int wait = 0; wait < kMostWaits; ++wait) {
    game.runFor(kPause);
    seen.push_back({game.str(kTrace), game.page(), game.num(kEnded) == 1});
    if (seen.back().ended) break;
    game.click();
  }
  return seen;
}

// The trace at the point where the saved game resumes.
std::string savedTrace(TextGame& game) {
  SavedGame blank;
  blank.variables.resize(game.app->scriptHandler.globalBorder);
  const std::string file = game.folder.read(kSaveFile);
  const std::optional<SavedGame> saved = decodeSavedGame(asBytes(file), "", blank, game.app->scriptHandler);
  return saved ? utf8FromSjis(saved->variables[kTrace].str) : "";
}

// The files that the two plays of one game leave for the judge.
struct CaseFiles {
  const TempFolder& folder;
  size_t index;

  std::string name(std::string_view what) const { return std::to_string(index) + "." + std::string(what); }
  void write(std::string_view what, std::string_view contents) const { folder.write(name(what), contents); }
  std::string read(std::string_view what) const { return folder.read(name(what)); }
};

void playUnbroken(const GeneratedGame& script, const CaseFiles& files) {
  TextGame game;
  game.tell(script.story, script.define, script.routines);
  files.write("unbroken", serialize(playThrough(game)));
  if (!game.folder.has(kSaveFile)) return;
  files.write("save", game.folder.read(kSaveFile));
  files.write("resumes at", savedTrace(game));
}

void playResumed(const GeneratedGame& script, const CaseFiles& files) {
  TextGame game;
  game.folder.write(kSaveFile, files.read("save"));
  game.tell(script.story, script.define, script.routines);
  files.write("resumed", serialize(playThrough(game)));
}

// Runs each job in a process of its own, a few at a time, its console in the file "<index>.<stage>.console": a parse
// error or a hang ends only that process. Gives the status of each; an empty job is left out.
std::vector<int> runApart(const std::vector<std::function<void()>>& jobs, const TempFolder& folder,
                          std::string_view stage) {
  const unsigned parallel = std::max(2u, std::thread::hardware_concurrency());
  std::vector<int> statuses(jobs.size());
  std::map<pid_t, size_t> running;
  for (size_t next = 0; next < jobs.size() || !running.empty();) {
    if (next < jobs.size() && !jobs[next]) {
      ++next;
    } else if (next < jobs.size() && running.size() < parallel) {
      const pid_t pid = fork();
      if (pid == 0) {
        const std::string name = CaseFiles{folder, next}.name(std::string(stage) + ".console");
        const int console = open(folder.pathOf(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(console, STDOUT_FILENO);
        dup2(console, STDERR_FILENO);
        setenv("TMPDIR", folder.pathOf("").c_str(), /*replace=*/1);  // the game's own folder goes with the rest
        alarm(kSecondsToLive);
        jobs[next]();
        std::fflush(nullptr);
        _exit(0);
      }
      running[pid] = next++;
    } else {
      int status = 0;
      const pid_t pid = wait(&status);
      statuses[running.at(pid)] = status;
      running.erase(pid);
    }
  }
  return statuses;
}

std::string describeStatus(int status) {
  if (WIFSIGNALED(status))
    return WTERMSIG(status) == SIGALRM ? "it hung" : "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(WEXITSTATUS(status));
}

std::string listed(const std::vector<Seen>& seen) {
  std::string text;
  for (const Seen& one : seen) text += "  " + one.text() + "\n";
  return text;
}

// A save holds the pages before its own, not the text that its own page showed before it was made: that text is gone
// after the load, and the page goes on behind it.
bool seenAlike(const std::vector<Seen>& resumed, const std::vector<Seen>& expected) {
  if (resumed.size() != expected.size()) return false;
  if (resumed.empty()) return true;
  const std::string_view first = expected.front().page;
  const std::string_view lost =
      first.ends_with(resumed.front().page) ? first.substr(0, first.size() - resumed.front().page.size()) : "";
  for (size_t i = 0; i < resumed.size(); ++i) {
    Seen withLost = resumed[i];
    withLost.page.insert(0, lost);
    if (resumed[i] != expected[i] && withLost != expected[i]) return false;
  }
  return true;
}

// Empty when the resumed game went on as the unbroken one did from the point where its save resumes: the first wait
// whose trace begins with the one that the file holds, as a mark lies between every wait and the next place where a
// save may resume.
std::string judge(const CaseFiles& files, int unbrokenStatus, int resumedStatus) {
  const std::vector<Seen> unbroken = deserialize(files.read("unbroken"));
  if (unbrokenStatus != 0 || unbroken.empty() || !unbroken.back().ended)
    return "the unbroken game did not end well\n" + describeStatus(unbrokenStatus) + "\n" +
           files.read("unbroken.console") + listed(unbroken);
  if (files.read("save").empty()) return "";  // a game whose save is never reached proves nothing
  const std::string console = files.read("resumed.console");
  if (console.find("is damaged") != std::string::npos) return "the load was refused\n" + console;
  if (resumedStatus != 0) return "the resumed game ended with " + describeStatus(resumedStatus) + "\n" + console;

  const std::string resumesAt = files.read("resumes at");
  const auto from = std::ranges::find_if(unbroken, [&](const Seen& one) { return one.trace.starts_with(resumesAt); });
  const std::vector<Seen> expected(from, unbroken.end());
  const std::vector<Seen> resumed = deserialize(files.read("resumed"));
  if (seenAlike(resumed, expected)) return "";
  return "it went on otherwise\nthe save holds the trace " + resumesAt + "\nexpected:\n" + listed(expected) +
         "resumed:\n" + listed(resumed);
}

struct Outcome {
  std::string script, fault;
  uint32_t seed;
};

// Each game of the family, played unbroken and then resumed, and the faults found.
std::vector<Outcome> playFamily(const Family& family, uint32_t firstSeed, int games, int& saved) {
  const TempFolder folder;
  std::vector<GeneratedGame> scripts;
  std::vector<std::function<void()>> unbrokenJobs, resumedJobs(games);
  for (int i = 0; i < games; ++i) {
    scripts.push_back(generate(family, firstSeed + i));
    unbrokenJobs.emplace_back([&, i] { playUnbroken(scripts[i], {folder, size_t(i)}); });
  }
  const std::vector<int> unbroken = runApart(unbrokenJobs, folder, "unbroken");
  saved = 0;
  for (int i = 0; i < games; ++i) {
    if (unbroken[i] != 0 || !folder.has(CaseFiles{folder, size_t(i)}.name("save"))) continue;
    resumedJobs[i] = [&, i] { playResumed(scripts[i], {folder, size_t(i)}); };
    ++saved;
  }
  const std::vector<int> resumed = runApart(resumedJobs, folder, "resumed");

  std::vector<Outcome> faults;
  for (int i = 0; i < games; ++i) {
    std::string fault = judge({folder, size_t(i)}, unbroken[i], resumed[i]);
    if (!fault.empty()) faults.push_back({scripts[i].text(), std::move(fault), firstSeed + i});
  }
  return faults;
}

// The first line of each kind of fault, how often it came, and the shortest game that shows it.
std::string summary(std::vector<Outcome> faults) {
  std::ranges::sort(faults, {}, [](const Outcome& o) { return o.script.size(); });
  std::map<std::string, std::pair<int, const Outcome*>> kinds;
  for (const Outcome& fault : faults) {
    auto& [count, shortest] = kinds[fault.fault.substr(0, fault.fault.find('\n'))];
    if (count++ == 0) shortest = &fault;
  }
  std::string text;
  for (const auto& [kind, found] : kinds) {
    text += std::to_string(found.first) + " times " + kind + "; the shortest, seed " +
            std::to_string(found.second->seed) + ":\n" + found.second->script + "--\n" + found.second->fault + "\n";
  }
  return text;
}

TEST(ResumedGame, GoesOnAsTheUnbrokenGameDid) {
  constexpr int kGamesPerFamily = 100;
  constexpr uint32_t kFirstSeed = 1000;
  for (const Family& family :
       {Family{.name = "plain"}, Family{.name = "textgosub", .textRoutine = true},
        Family{.name = "pretextgosub", .preTextRoutine = true},
        Family{.name = "textgosub and pretextgosub", .textRoutine = true, .preTextRoutine = true},
        Family{.name = "pretextgosub showing text deeper in a call and a loop",
        .preTextRoutine = true,
        .deeperPreText = true},
        Family{.name = "textgosub and pretextgosub, saving in them",
        .textRoutine = true,
        .preTextRoutine = true,
        .savesInRoutines = true}}) {
    int saved = 0;
    const std::vector<Outcome> faults = playFamily(family, kFirstSeed, kGamesPerFamily, saved);
    // A game that the unbroken play cannot finish has no save; otherwise most games must reach theirs.
    if (faults.empty()) {
      EXPECT_GT(saved, kGamesPerFamily / 2) << family.name << ": too few games reach their save";
    }
    EXPECT_TRUE(faults.empty()) << family.name << ": " << faults.size() << " of " << kGamesPerFamily
                                << " games went wrong\n"
                                << summary(faults);
  }
}

}  // namespace
}  // namespace tarvelline
