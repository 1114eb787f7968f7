// The syntax of an image tag: [:mode][/cells,durations,repeat][;]source
#include <cctype>

#include "base/console.h"
#include "base/strings.h"
#include "render/layer_builder.h"

namespace tarvelline {
namespace {

constexpr size_t kColorLength = std::string_view("#rrggbb").size();

// Reads a tag from left to right, with `rest` as the part still to come. That view points into the
// layer's own tagString, which must not change while the parser is at work.
class TagParser {
 public:
  TagParser(AnimationInfo& parsedLayer, const TextLayout& textWindowLayout, TagContext& tagContext)
      : layer(parsedLayer), sentenceLayout(textWindowLayout), context(tagContext), rest(layer.tagString.c_str()) {}

  // With ":l/2,100,0;a.png" the mode takes "l", the cells take "2,100,0", and "a.png" is left as
  // the source. A count of 0 cells ends the parsing before a source name is set.
  void parse() {
    if (skipPrefix(rest, ":")) parseMode();
    if (skipPrefix(rest, "/") && !parseCells()) return;
    skipPrefix(rest, ";");

    const bool isVariable = layer.transparencyMode == TransparencyMode::kText && rest.starts_with('$');
    const char* source = rest.data();
    layer.sourceName = isVariable ? context.readStrIn(source) : source;
  }

 private:
  void parseMode() {
    skipBlanks(rest);
    // Text goes its own way, because a slash after "s" brings a font size and not a list of cells.
    if (skipPrefix(rest, "s")) return parseTextSettings();

    // At most one of these letters matches. With none of them the mode stays the default that
    // parseTaggedString has set.
    if (rest.starts_with('a')) layer.transparencyMode = TransparencyMode::kAlphaHalf;
    if (rest.starts_with('l')) layer.transparencyMode = TransparencyMode::kTopLeftKey;
    if (rest.starts_with('r')) layer.transparencyMode = TransparencyMode::kTopRightKey;
    if (rest.starts_with('c')) layer.transparencyMode = TransparencyMode::kCopy;
    if (rest.starts_with('!')) layer.transparencyMode = TransparencyMode::kPalette;
    if (rest.starts_with('#')) {
      layer.transparencyMode = TransparencyMode::kColorKey;
      layer.keyColor = context.readColor(rest.substr(0, kColorLength));
    }
    if (skipPrefix(rest, "m")) {
      layer.transparencyMode = TransparencyMode::kMask;
      // The name does not stop at a slash, so a path stays whole. It is kept only if a semicolon
      // ends it.
      const std::string_view name = takeUpTo(";\n");
      if (rest.starts_with(';')) layer.maskName = name;
    }
    takeUpTo("/;");
  }

  void parseTextSettings() {
    layer.transparencyMode = TransparencyMode::kText;
    if (skipPrefix(rest, "/")) {
      parseFontSize();
    } else {
      layer.textWidth = sentenceLayout.fontWidth;
      layer.textHeight = sentenceLayout.fontHeight;
      layer.textPitch = sentenceLayout.stepX;
    }

    takeUpTo("#");
    // Each colour makes one cell: "#ffffff#ff0000" gives two. The text begins at the first place
    // that is not a full colour.
    for (; atColor(); rest.remove_prefix(kColorLength)) {
      layer.cellColors.push_back(context.readColor(rest.substr(0, kColorLength)));
    }
    layer.cellCount = saturated(std::ssize(layer.cellColors));
  }

  void parseFontSize() {
    const char* text = rest.data();
    bool commaFollows = false;
    layer.textWidth = context.readIntIn(text, commaFollows);
    layer.textHeight = context.readIntIn(text, commaFollows);
    // The third number is the gap between characters: "24,24,2" gives a pitch of 26. A fourth is
    // read only to get past it.
    layer.textPitch = saturated(int64_t{layer.textWidth} + context.readIntIn(text, commaFollows));
    if (commaFollows) context.readIntIn(text, commaFollows);
    rest = text;
  }

  bool parseCells() {
    // No picture has more columns than this.
    layer.cellCount = std::min(takeNumber(), kMaxImageSide);
    if (layer.cellCount == 0) {
      printError("TarvellineLabel::parseTaggedString  The number of cells is 0\n");
      return false;
    }

    if (skipPrefix(rest, "<")) {
      for (int cell = 0; cell < layer.cellCount; ++cell) layer.durations.push_back(takeNumber());
      // In "3,<100,200,300>,0" the last takeNumber has already passed the ">", so this passes the
      // comma before the repeat digit.
      skipSeparator();
    } else {
      // A single duration holds for all the cells.
      layer.durations.assign(layer.cellCount, takeNumber());
    }

    const std::string_view repeat = takeUpTo(";");
    layer.repeatMode = repeat.empty() ? RepeatMode::kStill : static_cast<RepeatMode>(repeat.front() - '0');
    layer.animated = layer.repeatMode != RepeatMode::kStill;
    return true;
  }

  bool atColor() const {
    const auto isHexDigit = [](char c) { return std::isxdigit(static_cast<uint8_t>(c)) != 0; };
    // The length is tested first, since front() needs a character. The cast in isHexDigit matters
    // for bytes above 127, which isxdigit may not be given as negative values.
    return rest.size() >= kColorLength && rest.front() == '#' &&
           std::ranges::all_of(rest.substr(1, kColorLength - 1), isHexDigit);
  }

  int takeNumber() {
    const int number = scanNumber(rest);
    skipSeparator();
    return number;
  }

  // Any character will do, but a list that is cut short does not eat into the source.
  void skipSeparator() {
    if (!rest.empty() && rest.front() != ';') rest.remove_prefix(1);
  }

  // The stop character itself stays in `rest`, so that the caller can see which one it was.
  std::string_view takeUpTo(std::string_view stops) { return takeFront(rest, rest.find_first_of(stops)); }

  AnimationInfo& layer;
  const TextLayout& sentenceLayout;
  TagContext& context;
  std::string_view rest;  // always runs to the tag's NUL
};

}  // namespace

// The old data must go first, because the parser appends to the colours and durations. Count and
// mode are set beforehand for tags that name neither. An empty tag leaves the layer as it was.
void LayerBuilder::parseTaggedString(AnimationInfo& layer) {
  if (layer.tagString.empty()) return;
  layer.clearTagData();
  layer.cellCount = 1;
  layer.transparencyMode = settings.defaultTransMode;
  TagParser(layer, sentenceLayout, context).parse();
}

}  // namespace tarvelline
