/*
 * Picks either one plain archive or a numbered run of compressed ones, and hands each name to
 * addArchive() of the base class.
 */
#include "archive/kva_reader.h"

#include "base/console.h"

namespace tarvelline {
namespace {

constexpr int kLastExtraArchive = 9;

}  // namespace

bool KvaReader::openArchive(std::string_view subfolder, ArchiveType type) {
  closeArchives();
  // Tried without the subfolder. The result also decides which location memberLocation() reports.
  useDwe = addArchive("arc.dwe", ArchiveType::kDwe);
  if (useDwe) return true;

  const auto archiveName = [&](const std::string& number) {
    return std::string(subfolder) + "arc" + number + (keyTable() ? ".___" : ".kva");
  };
  if (const std::string name = archiveName(""); !addArchive(name, type)) {
    printError("can't open file %s\n", name.c_str());
    return false;
  }
  for (int number = 1; number <= kLastExtraArchive; ++number) {
    // The first number that fails ends the run: without arc2, arc3 is not tried.
    if (!addArchive(archiveName(std::to_string(number)), type)) break;
  }
  return true;
}

}  // namespace tarvelline
