// Draws Shift_JIS characters at the cursor of a layout. It owns the fonts and the cache of rendered glyphs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "render/animation_info.h"
#include "render/glyph_cache.h"
#include "render/text_layout.h"

namespace tarvelline {

// Where characters go. With neither a surface nor a layer they are only measured.
struct TextTarget {
  SDL_Surface* surface = nullptr;
  AnimationInfo* layer = nullptr;
  std::string* transcript = nullptr;  // gets the bytes of all that is drawn, indents included
};

// A ruby group, written "(body/ruby)", whose body is being drawn.
struct RubyGroup {
  TextLayout rubyLayout;
  int rubyShift = 0;
};

class TextPainter {
 public:
  // onMissingFont is called when a character needs a font that does not open; it ends the program.
  // SDL_ttf must stay initialised for as long as the painter lives.
  TextPainter(const DisplaySettings& displaySettings, std::string fontFile, std::function<void()> onMissingFont);

  // False when the font does not open at the layout's size.
  bool loadFont(const TextLayout& layout);
  const std::string& fontPath() const { return glyphCache.fontPath(); }

  // Draws one character, on a new line when this one is full. Returns the area of its glyph, without the shadow.
  Rect putChar(std::string_view character, TextLayout& layout, const TextTarget& target);

  // Returns the area that the text and its shadow cover. A string is neither indented nor transcribed.
  Rect putString(std::string_view text, Color color, TextLayout& layout, const TextTarget& target);

  // Starts a new line. Only the text window's own text, which has a transcript, is indented by wrapIndent.
  void wrapLine(TextLayout& layout, std::string* transcript) const;

  // Whether the two-byte character that the text begins with must go to the next line, to keep the punctuation after
  // it from beginning one.
  static bool breaksBefore(std::string_view text, const TextLayout& layout);

  // The text is what follows the '('.
  static RubyGroup beginRuby(std::string_view text, TextLayout& body, const RubyStyle& style);
  // Returns the area of the ruby's glyphs, without the shadow.
  Rect finishRuby(std::string_view ruby, RubyGroup& group, const TextTarget& target);

  // Clears the layer and draws a recorded page into it.
  void replayTextPage(std::string_view page, TextLayout layout, const RubyStyle& style, AnimationInfo& layer);

  int wrapIndent = 0;  // in full-width spaces

 private:
  TTF_Font* fontFor(const TextLayout& layout);
  // Takes a character, or a pair of one-byte characters, off the front of the text and draws it.
  void putCharUnit(std::string_view& text, TextLayout& layout, const TextTarget& target);
  Rect paintGlyph(std::string_view character, TTF_Font& font, const TextLayout& layout, const TextTarget& target);

  const DisplaySettings& settings;
  GlyphCache glyphCache;
  std::function<void()> missingFont;
};

}  // namespace tarvelline
