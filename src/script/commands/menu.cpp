// Settings of the system menu, the look-back and the keys that lead to them.
#include "script/script_parser.h"

namespace tarvelline {
namespace {

constexpr int kMaxSaveSlots = 999;
constexpr int kLastSprite = 999;
constexpr Color kPlainMenuTint{0x99, 0x99, 0x99};

}  // namespace

// rmenu item, call [, item, call ...]
Result ScriptParser::rmenuCommand() {
  settings.rmenu.clear();
  do {
    settings.rmenu.push_back(
        {.label = scriptHandler.readStr(), .systemCall = systemCallNumber(scriptHandler.readLabelToken())});
  } while (scriptHandler.commaFollows());
  return kGoOn;
}

Result ScriptParser::roffCommand() {
  settings.rightMenuOn = false;
  return kGoOn;
}

Result ScriptParser::usewheelCommand() {
  settings.useWheel = true;
  return kGoOn;
}

Result ScriptParser::useescspcCommand() {
  if (!forceButtonShortcut) settings.useEscSpc = true;
  return kGoOn;
}

// savenumber slots
Result ScriptParser::savenumberCommand() {
  const int count = scriptHandler.readIntArg();
  if (isWithin(count, 0, kMaxSaveSlots)) settings.saveSlotCount = count;
  return kGoOn;
}

// savename save title, load title, slot word
Result ScriptParser::savenameCommand() {
  settings.saveMenuTitle = scriptHandler.readStr();
  settings.loadMenuTitle = scriptHandler.readStr();
  settings.slotWord = scriptHandler.readStr();
  return kGoOn;
}

// menusetwindow font width, font height, gap x, gap y, style, shadow, colour
Result ScriptParser::menusetwindowCommand() {
  const Point fontSize{scriptHandler.readIntArg(), scriptHandler.readIntArg()};
  const Point gap{scriptHandler.readIntArg(), scriptHandler.readIntArg()};
  const bool styled = scriptHandler.readIntArg() != 0;
  const bool shadowed = scriptHandler.readIntArg() != 0;
  const std::string& color = scriptHandler.readStr();
  const Color tint = color.empty() ? kPlainMenuTint : readColor(color);
  if (isWithin(fontSize, 0, kMaxFontSize)) {
    menuLayout.setFont(fontSize, gap);
    menuLayout.styleFlag = styled;
    menuLayout.dropShadow = shadowed;
    menuLayout.boxTint = tint;
  }
  return kGoOn;
}

// menuselectcolor highlighted, normal, disabled
Result ScriptParser::menuselectcolorCommand() {
  menuLayout.highlightColor = readColor(scriptHandler.readStr());
  menuLayout.normalColor = readColor(scriptHandler.readStr());
  menuLayout.disabledColor = readColor(scriptHandler.readStr());
  return kGoOn;
}

// maxkaisoupage pages
Result ScriptParser::maxkaisoupageCommand() {
  settings.pageCount = std::max(scriptHandler.readIntArg(), 1);
  return kGoOn;
}

// lookbackcolor colour
Result ScriptParser::lookbackcolorCommand() {
  settings.lookbackColor = readColor(scriptHandler.readStr());
  return kGoOn;
}

// lookbacksp up, down: the sprites stand in for the look-back's own pictures, which therefore count as shown.
Result ScriptParser::lookbackspCommand() {
  for (int& sprite : settings.lookbackSprite) {
    sprite = scriptHandler.readIntArg();
    if (!isWithin(sprite, GameSettings::kNoSprite, kLastSprite)) sprite = GameSettings::kNoSprite;
  }
  for (const char* name : kLookbackArrowFiles) logFile(name);
  return kGoOn;
}

Result ScriptParser::mode_sayaCommand() {
  settings.modeSaya = true;
  return kGoOn;
}

Result ScriptParser::mode_extCommand() {
  settings.modeExt = true;
  return kGoOn;
}

}  // namespace tarvelline
