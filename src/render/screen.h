// The window or the full screen, the composed picture behind it, and the redrawing of what has changed.
#pragma once

#include "render/dirty_rect.h"
#include "render/stage.h"
#include "render/surface.h"

namespace tarvelline {

class Screen {
 public:
  static constexpr int kScreenBpp = 32;
  static constexpr RefreshFlags kWindowWithText = kRefreshPicture | kRefreshWindow | kRefreshText;
  static constexpr RefreshFlags kWindowWithoutText = kRefreshPicture | kRefreshWindow;

  // Sets the video mode, and ends the program when SDL refuses it.
  Screen(const DisplaySettings& displaySettings, const Stage& layers, bool fullscreen);

  // Whether the text window is up, and whether its text shows in it.
  struct WindowState {
    bool shown = false;
    RefreshFlags refreshFlags = kWindowWithText;
  };

  RefreshFlags currentRefreshFlags() const { return window.shown ? window.refreshFlags : kRefreshPicture; }

  // The text window comes and goes with the script, an effect, a menu or a button wait; the next flush draws it so.
  bool windowShown() const { return window.shown; }
  void showWindow() { window.shown = true; }
  void hideWindow() { window.shown = false; }
  // While the window is up, its text can be left out and the window's picture still drawn.
  void showTextInWindow() { window.refreshFlags = kWindowWithText; }
  void hideTextInWindow() { window.refreshFlags = kWindowWithoutText; }
  // For one that puts the window aside and gives it back as it was.
  WindowState windowState() const { return window; }
  void restoreWindow(WindowState state) { window = state; }

  // Composes and shows the dirty area, and empties it.
  void updateScreen(RefreshFlags flags);
  void updateScreen() { updateScreen(currentRefreshFlags()); }
  // Composes and shows one rectangle; the dirty area stays as it is.
  void updateScreenRect(const Rect& rect, RefreshFlags flags);
  void coverScreen() { dirtyArea.coverScreen(settings.screenWidth, settings.screenHeight); }
  void repaint() {
    coverScreen();
    updateScreen();
  }

  // Composes an area into the target, and into altComposedSurface with the text window in its other state.
  void compose(SDL_Surface& target, const Rect& area, RefreshFlags flags);

  // Puts part of a picture straight on the screen, past the composed picture.
  void show(const SDL_Surface& source, const Rect& from, Point to);
  // After the window was covered by another.
  void showAgain();
  // A copy of what the screen shows.
  SurfacePtr capture() const;

  void setFullscreen(bool on);
  bool fullscreenMode() const { return isFullscreen; }
  SDL_Surface& videoSurface() const { return *screenSurface; }

  SurfacePtr composedSurface;
  SurfacePtr altComposedSurface;
  DirtyRect dirtyArea;

 private:
  bool trySetVideoMode();
  void setVideoMode();

  const DisplaySettings& settings;
  const Stage& stage;
  SDL_Surface* screenSurface = nullptr;  // SDL's own
  WindowState window;
  bool isFullscreen;
};

}  // namespace tarvelline
