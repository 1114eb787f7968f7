/*
 * Keeps the picture on the display in step with the stage. Redrawing goes from the dirty area
 * through composing, which writes the layers into a surface in memory, to showing, which copies
 * the clipped part to SDL's surface and has SDL update the display. Composing also prepares the
 * alternative surface.
 */
#include "render/screen.h"

#include <cstdio>

#include "base/console.h"

namespace tarvelline {
namespace {

// The rectangle must lie inside a surface: SDL's have 16 bits.
SDL_Rect toSdlRect(const Rect& rect) {
  return {static_cast<Sint16>(rect.x), static_cast<Sint16>(rect.y), static_cast<Uint16>(rect.w),
          static_cast<Uint16>(rect.h)};
}

}  // namespace

// The settings and the stage are held by reference and must outlive the screen.
Screen::Screen(const DisplaySettings& displaySettings, const Stage& layers, bool fullscreen)
    : settings(displaySettings), stage(layers), isFullscreen(fullscreen) {
  setVideoMode();
  std::printf("Display: %d x %d (%d bpp)\n", settings.screenWidth, settings.screenHeight, kScreenBpp);
  composedSurface = createArgbSurface(settings.screenWidth, settings.screenHeight);
  altComposedSurface = createArgbSurface(settings.screenWidth, settings.screenHeight);
}

bool Screen::trySetVideoMode() {
  // On failure this leaves screenSurface null, so a caller must set a working mode before anything
  // is drawn.
  screenSurface =
      SDL_SetVideoMode(settings.screenWidth, settings.screenHeight, kScreenBpp, isFullscreen ? SDL_FULLSCREEN : 0);
  // Some drivers hand out a white surface.
  if (screenSurface) SDL_FillRect(screenSurface, nullptr, SDL_MapRGB(screenSurface->format, 0, 0, 0));
  return screenSurface != nullptr;
}

void Screen::setVideoMode() {
  if (trySetVideoMode()) return;
  fatalError("Couldn't set %dx%dx%d video mode: %s\n", settings.screenWidth, settings.screenHeight, kScreenBpp,
             SDL_GetError());
}

void Screen::setFullscreen(bool on) {
  if (on == isFullscreen) return;
  isFullscreen = on;
  // A successful toggle keeps the surface, so nothing needs redrawing.
  if (SDL_WM_ToggleFullScreen(screenSurface)) return;

  if (!trySetVideoMode()) {
    // The new mode was refused: the old one is set again, and if that fails too the program ends.
    isFullscreen = !on;
    setVideoMode();
  }
  // A newly set mode starts out black, so the whole screen is composed again.
  updateScreenRect(settings.screenRect(), currentRefreshFlags());
}

void Screen::updateScreen(RefreshFlags flags) {
  for (const Rect& area : dirtyArea.areasToRedraw()) updateScreenRect(area, flags);
  dirtyArea.makeEmpty();
}

void Screen::updateScreenRect(const Rect& rect, RefreshFlags flags) {
  compose(*composedSurface, rect, flags);
  show(*composedSurface, rect, rect.topLeft());
}

// With picture, window and text in the flags, the second pass works with the picture alone; with
// the picture alone, it adds the window, and the text unless that is hidden.
void Screen::compose(SDL_Surface& target, const Rect& area, RefreshFlags flags) {
  stage.composeLayers(target, area, flags, *altComposedSurface);
  if (flags == kRefreshNothing || hasAny(flags, kRefreshCursor)) return;

  // What lies under the window has just been copied there.
  const RefreshFlags otherState =
      hasAny(flags, kRefreshWindow) ? without(flags, kRefreshWindow | kRefreshText) : flags | window.refreshFlags;
  stage.composeLayers(*altComposedSurface, area, otherState | kRefreshOverWindowOnly, *altComposedSurface);
}

void Screen::show(const SDL_Surface& source, const Rect& from, Point to) {
  const auto [area, start] = clipTransfer(settings.screenRect(), to, source, from);
  // SDL takes an update rectangle of all zeros as the whole screen, so an empty area must not get
  // that far.
  if (area.empty()) return;
  SDL_Rect sourceRect = toSdlRect({start.x, start.y, area.w, area.h});
  SDL_Rect screenRect = toSdlRect(area);
  // A blit only caches its set-up in the source.
  SDL_BlitSurface(const_cast<SDL_Surface*>(&source), &sourceRect, screenSurface, &screenRect);
  // The blit may change screenRect to what it drew, so the update uses the clipped area.
  SDL_UpdateRect(screenSurface, area.x, area.y, area.w, area.h);
}

void Screen::showAgain() { SDL_UpdateRect(screenSurface, 0, 0, screenSurface->w, screenSurface->h); }

SurfacePtr Screen::capture() const {
  SurfacePtr copy = convertToArgb(*screenSurface);
  if (!copy) return nullptr;
  // The screen's pixels carry no meaningful alpha, and a later blend by alpha would take a 0 there
  // as transparent.
  for (Pixel& pixel : std::span(rowOf(*copy, 0), boundsOf(*copy).area())) pixel = withAlpha(pixel, kSolid);
  return copy;
}

}  // namespace tarvelline
