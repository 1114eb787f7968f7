#include "render/glyph_cache.h"

namespace tarvelline {
namespace {

GlyphCacheEntry renderGlyph(TTF_Font& font, char16_t code) {
  // White on black, so that the palette index of a pixel is its coverage.
  constexpr SDL_Color kInk{0xFF, 0xFF, 0xFF};
  constexpr SDL_Color kPaper{0, 0, 0};
  GlyphCacheEntry entry{code, &font, SurfacePtr(TTF_RenderGlyph_Shaded(&font, code, kInk, kPaper))};
  int maxY = 0;
  TTF_GlyphMetrics(&font, code, &entry.minX, nullptr, &entry.minY, &maxY, nullptr);
  entry.top = TTF_FontAscent(&font) - maxY;

  // Closing a font does not free SDL_ttf's own copy of glyph 0, but another code that takes its place does.
  constexpr char16_t kSameSlotAsZero = 257;
  if (code == 0) TTF_GlyphMetrics(&font, kSameSlotAsZero, nullptr, nullptr, nullptr, nullptr, nullptr);
  return entry;
}

}  // namespace

TTF_Font* GlyphCache::loadFont(int size) {
  const auto [font, isNew] = fonts.try_emplace(std::clamp(size, 1, kMaxFontSize));
  if (isNew) font->second.reset(TTF_OpenFont(path.c_str(), font->first));
  return font->second.get();
}

const GlyphCacheEntry& GlyphCache::cachedGlyph(TTF_Font& font, char16_t code) {
  auto found = std::ranges::find_if(
      entries, [&](const GlyphCacheEntry& entry) { return entry.code == code && entry.font == &font; });
  if (found == entries.end()) *--found = renderGlyph(font, code);
  std::rotate(entries.begin(), found, found + 1);
  return entries.front();
}

}  // namespace tarvelline
