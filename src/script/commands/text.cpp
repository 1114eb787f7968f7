// Settings of the way text is shown and waited on.
#include "script/script_parser.h"

namespace tarvelline {

Result ScriptParser::zenkakkoCommand() {
  settings.zenkakko = true;
  return kGoOn;
}

// shadedistance x, y
Result ScriptParser::shadedistanceCommand() {
  // Braces evaluate from left to right, so x is read before y. Arguments in a call's parentheses
  // would have no fixed order.
  const Point distance{scriptHandler.readIntArg(), scriptHandler.readIntArg()};
  // Both numbers are read by now, so a refused distance keeps the old one but still consumes its
  // arguments.
  if (isWithin(distance, -kMaxFontSize, kMaxFontSize)) display.shadeDistance = distance;
  return kGoOn;
}

// defaultspeed slow, middle, fast
Result ScriptParser::defaultspeedCommand() {
  for (int& delay : settings.textSpeeds) delay = scriptHandler.readIntArg();
  return kGoOn;
}

// defaultfont name
Result ScriptParser::defaultfontCommand() {
  defaultFontName = scriptHandler.readStr();
  return kGoOn;
}

// selectcolor highlighted, normal
Result ScriptParser::selectcolorCommand() {
  sentenceLayout.highlightColor = readColor(scriptHandler.readStr());
  sentenceLayout.normalColor = readColor(scriptHandler.readStr());
  return kGoOn;
}

// rubyon [width, height [, font]]
Result ScriptParser::rubyonCommand() {
  RubyStyle style{.rubyOn = true, .rubyFontSize = {RubyStyle::kHalfSize, RubyStyle::kHalfSize}};
  if (!scriptHandler.atStatementEnd()) {
    style.rubyFontSize = {scriptHandler.readIntArg(), scriptHandler.readIntArg()};
    // A font name can only follow both sizes.
    if (scriptHandler.commaFollows()) style.rubyFontName = scriptHandler.readStr();
  }
  if (isWithin(style.rubyFontSize, RubyStyle::kHalfSize, kMaxFontSize)) {
    // The style replaces the old one as a whole, so a font from an earlier rubyon does not carry
    // over. A refused size leaves the earlier ruby settings and the layout untouched.
    ruby = std::move(style);
    sentenceLayout.setRubyMode(ruby.rubyOn);
  }
  return kGoOn;
}

Result ScriptParser::rubyoffCommand() {
  ruby.rubyOn = false;
  sentenceLayout.setRubyMode(ruby.rubyOn);
  return kGoOn;
}

// clickstr characters, lines
Result ScriptParser::clickstrCommand() {
  scriptHandler.clickChars = scriptHandler.readStr();
  // linepage2 writes the same limit, so the later command wins.
  settings.pageLineLimit = scriptHandler.readIntArg();
  return kGoOn;
}

Result ScriptParser::linepageCommand() {
  settings.linePageMode = LinePageMode::kEveryLine;
  scriptHandler.linePage = true;
  return kGoOn;
}

// linepage2 lines
Result ScriptParser::linepage2Command() {
  // fetchToken() compares the limit with the lines left: with a limit of 3, text fetched with 3
  // lines left turns the page, and with 4 it only waits.
  settings.linePageMode = LinePageMode::kWhenFull;
  settings.pageLineLimit = scriptHandler.readIntArg();
  scriptHandler.linePage = true;
  return kGoOn;
}

// versionstr line, line
Result ScriptParser::versionstrCommand() {
  // Read in its own statement because the operands of + have no fixed order, and two reads in one
  // expression could swap the lines.
  const std::string first = scriptHandler.readStr();
  settings.versionText = first + '\n' + scriptHandler.readStr() + '\n';
  return kGoOn;
}

}  // namespace tarvelline
