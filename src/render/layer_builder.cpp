/*
 * Takes a layer from its tag to a finished image. setTag clears the layer and parses the tag, and
 * buildLayer then draws text or reads a picture, depending on the transparency mode. Parsing has
 * to come first, since a layer without cells is not built. Picture and mask files both go through
 * readImageFile, which decodes, converts and rescales them. Backgrounds and cursors use the same
 * path and then settle their place on the screen.
 */
#include "render/layer_builder.h"

#include <SDL_image.h>

#include "base/console.h"
#include "base/strings.h"
#include "render/resampler.h"

namespace tarvelline {
namespace {

SurfacePtr decodeWith(auto&& decoder, ByteView bytes) {
  // The stream reads the bytes in place, so they have to outlive the decoding. The handle frees
  // the stream, which is why the decoder must not do so.
  const Handle<SDL_RWops, SDL_FreeRW> stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
  return SurfacePtr(stream ? decoder(stream.get()) : nullptr);
}

SurfacePtr decodeImage(const std::string& name, ByteView bytes) {
  SurfacePtr picture = decodeWith([](SDL_RWops* stream) { return IMG_Load_RW(stream, SDL_FALSE); }, bytes);
  // SDL_image does not recognise every JPEG file that it can decode.
  if (const std::string_view extension = extensionOf(name); !picture && (extension == "JPG" || extension == "jpg")) {
    printError(" *** force-loading a JPG image [%s]\n", name.c_str());
    // This opens a new stream, so decoding starts again from the first byte.
    picture = decodeWith(IMG_LoadJPG_RW, bytes);
  }
  if (!picture) printError(" *** can't load file [%s] ***\n", name.c_str());
  return picture;
}

SurfacePtr rescaled(const SDL_Surface& picture, Scale scale) {
  // At least one pixel a side: at a scale of 1/2, a side of 1 would otherwise become 0.
  SurfacePtr result = createArgbSurface(std::max(scale.toScreen(picture.w), 1), std::max(scale.toScreen(picture.h), 1));
  if (result) scaleSurface(picture, *result);
  return result;
}

// A text layer with a font size of its own is horizontal, and keeps the gaps between the layout's characters.
void adoptFontOf(const AnimationInfo& layer, TextLayout& layout, Scale scale) {
  layout.setVertical(false);
  // The layer's position is in screen pixels, while the layout counts in the script's units.
  layout.left = scale.toScript(layer.rect.x);
  layout.top = scale.toScript(layer.rect.y);
  if (layer.oneLineText) layout.setSingleLine(saturated(std::ssize(layer.sourceName) / 2 + 1));
  // The gaps are worked out from the old font before setFont replaces it: a step of 26 with a font
  // width of 24 gives a gap of 2.
  layout.setFont({layer.textWidth, layer.textHeight}, {saturated(int64_t{layout.stepX} - layout.fontWidth),
                                                       saturated(int64_t{layout.stepY} - layout.fontHeight)});
  // Comes last, so that a pitch given by the tag wins over the gap kept above. A negative one
  // means that none was given.
  if (layer.textPitch >= 0) layout.stepX = layer.textPitch;
}

// The layout is a copy, so moving its cursor to the far end does not disturb the caller's.
Rect wholeAreaOf(TextLayout layout, Scale scale) {
  layout.homeCursor();
  const Point home = layout.cursor();
  layout.moveCursor(layout.columns, layout.rows);
  return layout.textAreaSince(home, scale);
}

// Cells beyond the colours that the tag gives take the last one.
Color colorOfCell(const AnimationInfo& layer, size_t cell) {
  return layer.cellColors.empty() ? kWhite : layer.cellColors[std::min(cell, layer.cellColors.size() - 1)];
}

}  // namespace

// Everything here is held by reference, so it must outlive the builder, and later changes to the
// settings or the text window apply to the next build.
LayerBuilder::LayerBuilder(const DisplaySettings& displaySettings, const TextLayout& textWindowLayout,
                           const CurrentReader& currentReader, TagContext& tagContext, TextPainter& textPainter)
    : settings(displaySettings),
      sentenceLayout(textWindowLayout),
      reader(currentReader),
      context(tagContext),
      painter(textPainter) {}

SurfacePtr LayerBuilder::readImageFile(const std::string& name) {
  const std::optional<Resource> resource = readResource(*reader, name);
  if (!resource) {
    printError(" *** can't find file [%s] ***\n", name.c_str());
    return nullptr;
  }
  // Logged as soon as the file is found, even if it then does not decode.
  context.logFile(name);

  const SurfacePtr decoded = decodeImage(name, resource->bytes);
  SurfacePtr picture = decoded ? convertToArgb(*decoded) : nullptr;
  // Rescaling is skipped at a scale of one to one, and with disableRescale for files from
  // archives. Loose files are still rescaled then.
  const bool keepsSize =
      settings.scale.scaleMul == settings.scale.scaleDiv || (disableRescale && resource->location != Location::kLoose);
  if (!picture || keepsSize) return picture;
  return rescaled(*picture, settings.scale);
}

void LayerBuilder::buildLayer(AnimationInfo& layer, TextLayout* layout) {
  // The old image goes first, so a build that fails leaves no outdated picture behind.
  layer.image.reset();
  layer.absolute = true;
  if (layer.cellCount <= 0) return;
  if (layer.transparencyMode == TransparencyMode::kText) {
    buildTextLayer(layer, layout);
  } else {
    buildPictureLayer(layer);
  }
}

void LayerBuilder::buildPictureLayer(AnimationInfo& layer) {
  const SurfacePtr picture = readImageFile(layer.sourceName);
  const bool masked = layer.transparencyMode == TransparencyMode::kMask && !layer.maskName.empty();
  const SurfacePtr mask = masked ? readImageFile(layer.maskName) : nullptr;
  if (picture) layer.buildImage(*picture, mask.get());
}

void LayerBuilder::buildTextLayer(AnimationInfo& layer, TextLayout* givenLayout) {
  // A copy, so that the font and position set here do not reach the caller's layout. Only the
  // cursor is handed back.
  TextLayout layout = givenLayout ? *givenLayout : sentenceLayout;
  if (layer.textWidth >= 0) adoptFontOf(layer, layout, settings.scale);

  // This pass names no layer to draw on and is run for the area it returns, which sets the size of
  // a cell.
  const Rect area =
      layer.fitToText ? painter.putString(layer.sourceName, kWhite, layout, {}) : wholeAreaOf(layout, settings.scale);
  // Has to happen before the loop below, which moves the cursor home again for each cell.
  if (givenLayout) givenLayout->setCursor(layout.cursor());

  layer.prepareImage(saturated(int64_t{area.w} * layer.cellCount), area.h);
  // Also true when no image could be made, because prepareImage then sets the cell size to 0.
  if (layer.rect.empty()) return;
  layout.setRubyMode(false);
  layout.top = 0;
  for (int cell = 0; cell < layer.cellCount; ++cell) {
    // From here on the layout counts from the image's corner and not the screen's. At a scale of
    // 2/1, cells 100 pixels wide start 50 units apart.
    layout.left = cell * settings.scale.toScript(layer.rect.w);
    layout.homeCursor();
    painter.putString(layer.sourceName, colorOfCell(layer, cell), layout, {.layer = &layer});
  }
}

void LayerBuilder::setTag(AnimationInfo& layer, std::string tag) {
  // The position, alpha and shown flag survive this, so a new tag appears where the old one was.
  layer.clearLayer();
  layer.tagString = std::move(tag);
  parseTaggedString(layer);
}

void LayerBuilder::load(AnimationInfo& layer, std::string tag) {
  setTag(layer, std::move(tag));
  buildLayer(layer);
}

void LayerBuilder::loadOpaque(AnimationInfo& layer, std::string tag) {
  setTag(layer, std::move(tag));
  // Set after parsing, so that it overrides the tag, and before the build, which reads it.
  layer.transparencyMode = TransparencyMode::kCopy;
  buildLayer(layer);
}

void LayerBuilder::buildBackground(AnimationInfo& layer, std::string name) {
  if (name == "white" || name == "black" || name.starts_with('#')) {
    layer.clearLayer();
    layer.fillColor = name == "white" ? kWhite : name == "black" ? kBlack : context.readColor(name);
    layer.transparencyMode = TransparencyMode::kCopy;
    // clearLayer set the count to 0, and prepareImage would make no image with that.
    layer.cellCount = 1;
    layer.prepareImage(settings.screenWidth, settings.screenHeight);
    layer.fillImage(layer.fillColor, kSolid);
  } else {
    // Passed as a copy, because the whole name is stored below.
    loadOpaque(layer, name);
  }
  if (layer.image) {
    // A picture larger than the screen gets a negative position: 800 pixels on a screen of 640
    // start at -80.
    layer.rect.moveTo({(settings.screenWidth - layer.image->w) / 2, (settings.screenHeight - layer.image->h) / 2});
  }
  // A saved game builds the background again from this, so it keeps the whole tag.
  layer.sourceName = std::move(name);
}

void LayerBuilder::setUpCursor(AnimationInfo& cursor, std::string tag, Point position, bool absolute) {
  cursor.rect.moveTo(position);
  load(cursor, std::move(tag));
  if (!cursor.sourceName.empty()) context.logFile(cursor.sourceName);
  // Must follow load, because buildLayer sets absolute to true.
  cursor.absolute = absolute;
  if (cursor.image) {
    cursor.shown = true;
  } else {
    cursor.clearLayer();
  }
}

}  // namespace tarvelline
