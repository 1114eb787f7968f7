// The game's one font in each size that has been asked for, and the glyphs that were rendered last.
#pragma once

#include <SDL_ttf.h>

#include <array>
#include <map>
#include <string>

#include "render/surface.h"

namespace tarvelline {

struct GlyphCacheEntry {
  char16_t code = 0;
  const TTF_Font* font = nullptr;
  SurfacePtr surface;  // 8 bits of coverage; null when the glyph does not render
  int minX = 0;
  int minY = 0;
  int top = 0;  // below the top of the line
};

class GlyphCache {
 public:
  static constexpr int kEntryCount = 30;

  explicit GlyphCache(std::string fontFile) : path(std::move(fontFile)) {}

  const std::string& fontPath() const { return path; }

  // The size is clamped to 1..kMaxFontSize. A size that did not open gives null, and is not tried again.
  TTF_Font* loadFont(int size);

  // Valid until the next call.
  const GlyphCacheEntry& cachedGlyph(TTF_Font& font, char16_t code);

 private:
  std::string path;
  std::map<int, Handle<TTF_Font, TTF_CloseFont>> fonts;
  std::array<GlyphCacheEntry, kEntryCount> entries;  // the most recently used first
};

}  // namespace tarvelline
