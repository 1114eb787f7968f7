// Turns an image tag, such as ":a/3,100,0;anim.bmp", into a layer's picture. Every image file is decoded here.
#pragma once

#include <span>
#include <string_view>

#include "archive/base_reader.h"
#include "render/animation_info.h"
#include "render/text_painter.h"

namespace tarvelline {

// What a tag needs from the script engine.
class TagContext {
 public:
  // Each reads one argument, and the comma after it, off the front of the text. The text runs to the tag's NUL.
  virtual int readIntIn(const char*& text, bool& commaFollows) = 0;
  virtual std::string readStrIn(const char*& text) = 0;

  virtual Color readColor(std::string_view text) const = 0;
  virtual void logFile(std::string_view name) = 0;

 protected:
  ~TagContext() = default;
};

class LayerBuilder {
 public:
  LayerBuilder(const DisplaySettings& displaySettings, const TextLayout& textWindowLayout,
               const CurrentReader& currentReader, TagContext& tagContext, TextPainter& textPainter);

  // Reports a file that is missing or does not decode, and gives null.
  SurfacePtr readImageFile(const std::string& name);

  void parseTaggedString(AnimationInfo& layer);

  // A text layer follows the given layout, whose cursor then moves past the text, or else the text window's.
  void buildLayer(AnimationInfo& layer, TextLayout* layout = nullptr);

  // Sets the tag, parses it and builds the layer; the second whatever transparency the tag names.
  void load(AnimationInfo& layer, std::string tag);
  void loadOpaque(AnimationInfo& layer, std::string tag);

  // The name is "white", "black", a colour, or the tag of a picture to be centred on the screen.
  void buildBackground(AnimationInfo& layer, std::string name);

  void setUpCursor(AnimationInfo& cursor, std::string tag, Point position, bool absolute);

  bool disableRescale = false;  // pictures from archives keep their size

 private:
  void setTag(AnimationInfo& layer, std::string tag);
  void buildPictureLayer(AnimationInfo& layer);
  void buildTextLayer(AnimationInfo& layer, TextLayout* givenLayout);

  const DisplaySettings& settings;
  const TextLayout& sentenceLayout;
  const CurrentReader& reader;
  TagContext& context;
  TextPainter& painter;
};

}  // namespace tarvelline
