// All the parts of the renderer, put together over a game folder and without a script engine.
#pragma once

#include <cstdlib>

#include "archive/dwe_reader.h"
#include "render/transition.h"
#include "support/pictures.h"
#include "support/temp_folder.h"

namespace tarvelline {

// Knows plain numbers only. Every string variable holds "var".
struct PlainTagContext final : TagContext {
  int readIntIn(const char*& text, bool& commaFollows) override {
    char* end = nullptr;
    const auto number = static_cast<int>(std::strtol(text, &end, 10));
    commaFollows = *end == ',';
    text = commaFollows ? end + 1 : end;
    return number;
  }
  std::string readStrIn(const char*&) override { return "var"; }
  Color readColor(std::string_view text) const override {
    return colorOf(std::strtoul(std::string(text.substr(1)).c_str(), nullptr, 16));
  }
  void logFile(std::string_view name) override { logged.emplace_back(name); }

  std::vector<std::string> logged;
};

struct RenderRig {
  // A window of 23 by 5 characters, on a grid of 26 pixels.
  TextLayout layout{
      .fontWidth = 26, .fontHeight = 26, .left = 8, .top = 16, .columns = 23, .rows = 5, .stepX = 26, .stepY = 26};
  DisplaySettings settings;
  DummyVideo video;
  TempFolder folder;
  CurrentReader reader = std::make_unique<DweReader>(folder, std::nullopt);
  PlainTagContext context;
  TextPainter painter{settings, TEST_FONT, std::abort};
  LayerBuilder builder{settings, layout, reader, context, painter};
  Stage stage{settings, layout};
  Screen screen{settings, stage, /*fullscreen=*/false};
  Transition transition{settings, screen, builder};
};

// Makes a layer a shown, solid rectangle.
inline void makeSolid(AnimationInfo& layer, const Rect& rect, Color color) {
  layer.cellCount = 1;
  layer.rect = rect;
  layer.prepareImage(rect.w, rect.h);
  layer.fillImage(color, kSolid);
  layer.shown = true;
}

}  // namespace tarvelline
