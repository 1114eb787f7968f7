#include <benchmark/benchmark.h>

#include <random>

#include "archive/kva_reader.h"
#include "base/console.h"
#include "ratios.h"
#include "support/archive_packers.h"
#include "support/temp_folder.h"

namespace tarvelline {
namespace {

constexpr int kFewMembers = 100;
constexpr int kManyMembers = 60'000;

std::string voiceName(int number) { return formatText("voice/scene%03d/%05d.ogg", number / 100, number); }

Bytes voiceArchive(int count) {
  std::vector<ArchiveMember> members;
  members.reserve(count);
  for (int i = 0; i < count; ++i) members.emplace_back(voiceName(i), "sound");
  return packArchive(ArchiveType::kKva, members);
}

// A gradient with some grain and a flat part.
const Bytes& picture() {
  static const Bytes kBmp = plainBmp(640, 480, [random = std::minstd_rand()](int x, int y) mutable {
    return y < 120 ? 0x406080 : (x / 4 << 16 | y / 2 << 8 | (x + y) / 8) + (random() & 0x030303);
  });
  return kBmp;
}

struct Game {
  explicit Game(ByteView archive) {
    folder.write("arc.kva", archive);
    reader.openArchive("", ArchiveType::kKva);
  }

  TempFolder folder;
  KvaReader reader{folder, std::nullopt};
};

// A hundred names from all over the table. Both sides of a ratio ask for as many names, so that the index is as warm in
// the processor's caches at 60,000 members as at 100: each of 60,000 names in turn would mostly time the misses of a
// cache that the other programs on the machine share.
std::vector<std::string> namesAcross(int count) {
  std::vector<std::string> names(kFewMembers);
  for (int i = 0; i < kFewMembers; ++i) names[i] = voiceName(i * count / kFewMembers);
  return names;
}

// Asks for each name in turn, as a game asks for a file's length before it reads the file.
template <typename SizeOf>
void askInTurn(benchmark::State& state, const std::vector<std::string>& names, SizeOf sizeOf) {
  size_t next = 0;
  for (auto _ : state) {
    if (sizeOf(names[next++ % names.size()]) == 0) fatalError("a member is missing\n");
  }
}

// The reader's own work for a member: folding its name, the index and the member's length. The search for a loose file
// that comes before it is the system's, and findFile times it.
void findMember(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Game game(voiceArchive(count));
  askInTurn(state, namesAcross(count), [&](std::string_view name) { return game.reader.memberSize(name); });
}
BENCHMARK(findMember)->Arg(kFewMembers)->Arg(kManyMembers);
const RatioLimit kFindLimit("findMember/60000", "findMember/100", 2);

// All that a game pays, the search for a loose file included.
void findFile(benchmark::State& state) {
  Game game(voiceArchive(kManyMembers));
  askInTurn(state, namesAcross(kManyMembers), [&](std::string_view name) { return game.reader.fileSize(name); });
}
BENCHMARK(findFile);

// The index alone.
void findInTable(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Game game(voiceArchive(count));
  const FilePtr file = game.folder.openUnderRoot("arc.kva");
  const ArchiveTable table = ArchiveTable::loadArchiveTable({file.get()}, ArchiveType::kKva).value();
  std::vector<std::string> names = namesAcross(count);
  for (std::string& name : names) name = foldedName(name);

  size_t next = 0;
  for (auto _ : state) benchmark::DoNotOptimize(table.find(names[next++ % kFewMembers]));
}
BENCHMARK(findInTable)->Arg(kFewMembers)->Arg(kManyMembers);
const RatioLimit kTableLimit("findInTable/60000", "findInTable/100", 2);

void openLargeArchive(benchmark::State& state) {
  Game game(voiceArchive(kManyMembers));
  for (auto _ : state) benchmark::DoNotOptimize(game.reader.openArchive("", ArchiveType::kKva));
}
BENCHMARK(openLargeArchive)->Unit(benchmark::kMillisecond);

void unpack(benchmark::State& state, CompressionType type) {
  Game game(packArchive(ArchiveType::kKva, {{"picture", picture(), type}}));
  Bytes buffer(picture().size());
  for (auto _ : state) game.reader.readFile("picture", buffer, nullptr);
  if (buffer != picture()) fatalError("the picture came out wrong\n");
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(buffer.size()));
}
BENCHMARK_CAPTURE(unpack, stored, CompressionType::kStored);
BENCHMARK_CAPTURE(unpack, vtb, CompressionType::kVtb);
BENCHMARK_CAPTURE(unpack, lzss, CompressionType::kLzss);
BENCHMARK_CAPTURE(unpack, zpk, CompressionType::kZpk);

}  // namespace
}  // namespace tarvelline
