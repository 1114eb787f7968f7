// Commands for saved games and screenshots.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "base/console.h"
#include "base/sjis.h"
#include "base/strings.h"
#include "render/resampler.h"
#include "runtime/save/save_slots.h"
#include "runtime/tarvelline_label.h"

namespace tarvelline {
namespace {

// The name with '/' between its folders, if it is that of a BMP file inside the game folder.
std::optional<std::string> screenshotPath(const std::string& name) {
  if (extensionOf(name) != "bmp" && extensionOf(name) != "BMP") return std::nullopt;
  // Normalising first folds inner ".." parts without touching the disk, so only a name that really
  // climbs out still begins with "..". For example "a/../b.bmp" becomes "b.bmp" and passes, while
  // "a/../../b.bmp" becomes "../b.bmp" and is refused.
  const std::filesystem::path path = std::filesystem::path(withForwardSlashes(name)).lexically_normal();
  if (path.is_absolute() || *path.begin() == "..") return std::nullopt;
  return path.string();
}

// Writes the picture as a BMP into memory. A memory stream can't grow, so the buffer gets its full
// size beforehand: rows of 2560 bytes and a height of 480 give 1228800 bytes, plus 256 for the
// headers.
std::optional<Bytes> encodeBmp(SDL_Surface& picture) {
  constexpr size_t kRoomForHeaders = 256;
  Bytes file(kRoomForHeaders + static_cast<size_t>(picture.pitch) * picture.h);
  // The stream writes straight into the storage of the buffer, which must therefore not be resized
  // until SDL has finished writing.
  const Handle<SDL_RWops, SDL_FreeRW> stream(SDL_RWFromMem(file.data(), static_cast<int>(file.size())));
  // The handle owns the stream. A non-zero freedst would make SDL free it too, and it would be
  // freed twice.
  if (!stream || SDL_SaveBMP_RW(&picture, stream.get(), /*freedst=*/0) != 0) return std::nullopt;
  // After the save the stream stands at the end of the BMP, so its position is the true length and
  // the spare room is cut off.
  file.resize(SDL_RWtell(stream.get()));
  return file;
}

}  // namespace

std::span<const TarvellineLabel::Command> TarvellineLabel::saveCommandRows() {
  // Static storage keeps the rows alive after the return, as the span only points at them.
  static constexpr Command kRows[] = {
      {"getscreenshot", &TarvellineLabel::getscreenshotCommand},
      {"loadgame", &TarvellineLabel::loadgameCommand},
      {"savefileexist", &TarvellineLabel::savefileexistCommand},
      {"savegame", &TarvellineLabel::savegameCommand},
      {"saveoff", &TarvellineLabel::saveoffCommand},
      {"saveon", &TarvellineLabel::saveonCommand},
      {"savescreenshot", &TarvellineLabel::savescreenshotCommand},
      {"savescreenshot2", &TarvellineLabel::savescreenshotCommand},
      {"savetime", &TarvellineLabel::savetimeCommand},
  };
  return kRows;
}

Result TarvellineLabel::savegameCommand() {
  const int slot = scriptHandler.readIntArg();
  if (slot < 0) parseError("savegame: the specified number is less than 0.");
  writeSaveFile(slot);
  return kGoOn;
}

Result TarvellineLabel::loadgameCommand() {
  const int slot = scriptHandler.readIntArg();
  if (slot < 0) parseError("loadgame: no < 0.");
  // A slot that gives no game is no error for the script: resumeGame isn't called, and the command
  // after loadgame runs next.
  const std::optional<SavedGame> game = readSaveFile(slot);
  if (!game) return kGoOn;
  resumeGame(*game);
  return kWait | kKeepToken;
}

Result TarvellineLabel::saveonCommand() {
  savePoint.savePointOn = true;
  return kGoOn;
}

Result TarvellineLabel::saveoffCommand() {
  savePoint.savePointOn = false;
  return kGoOn;
}

// savefileexist %exists, slot
Result TarvellineLabel::savefileexistCommand() {
  // The variable comes before the slot in the script, so it has to be read first.
  const VariableRef target = readIntTarget();
  scriptHandler.setInt(target, probeSaveSlot(folder, scriptHandler.readIntArg()).has_value());
  return kGoOn;
}

// savetime slot, %month, %day, %hour, %minute: an empty slot sets only the month, to 0.
Result TarvellineLabel::savetimeCommand() {
  const std::optional<SaveSlotInfo> info = probeSaveSlot(folder, scriptHandler.readIntArg());
  // The month is stored in both cases, so a script can tell an empty slot by its 0. The other
  // targets are then handed to dropTargets.
  scriptHandler.setInt(scriptHandler.readVariableRef(), info ? info->month : 0);
  if (!info) return dropTargets();
  storeInTarget(info->day);
  storeInTarget(info->hour);
  return storeInTarget(info->minute);
}

// getscreenshot width, height
Result TarvellineLabel::getscreenshotCommand() {
  const Point size = readPair();
  if (!checkSize(size)) return kGoOn;
  // Sides below 1 are raised to 1, so a surface has at least one pixel. If it can't be created,
  // shotSurface is left null, and savescreenshot then reports that no screenshot has been taken.
  shotSurface = createArgbSurface(std::max(size.x, 1), std::max(size.y, 1));
  if (shotSurface) scaleSurface(*screen.capture(), *shotSurface);
  return kGoOn;
}

// Writes the picture that getscreenshot left in shotSurface, which stays there, so one shot can be
// saved under several names. The checks run in order: the name, the picture, then encoding and
// writing. A failure prints a message and the script goes on.
Result TarvellineLabel::savescreenshotCommand() {
  const std::string& name = scriptHandler.readStr();
  const std::optional<std::string> path = screenshotPath(name);
  if (!path) {
    std::printf("savescreenshot: file %s is not supported.\n", name.c_str());
  } else if (!shotSurface) {
    printError("savescreenshot: no screenshot has been taken for %s.\n", name.c_str());
  } else if (const std::optional<Bytes> file = encodeBmp(*shotSurface); !file || !folder.replaceWhole(*path, *file)) {
    printError("savescreenshot: can't write %s.\n", name.c_str());
  }
  return kGoOn;
}

}  // namespace tarvelline
