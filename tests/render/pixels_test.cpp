/*
 * Checks the pixel loops against plain formulas worked out one pixel at a time. The fixture keeps
 * an untouched picture, a target and a layer; expectInEachClip restores the target, runs one
 * operation and compares the whole target, so a pixel written outside the clip fails just as a
 * wrong one inside does. The rounding belongs to the expected result: mixing at weight 0 still
 * takes one from each channel above 0. Alpha is mostly compared as well, and a mixed pixel must
 * end with an alpha byte of 0.
 */
#include "formulas.h"
#include "render/animation_info.h"
#include "render/glyph_blend.h"
#include "render/pixel_loops.h"
#include "render/resampler.h"

namespace tarvelline {
namespace {

// On the target of 61 by 17 these are a clip larger than it on every side, one inside, a single
// pixel, one that hangs over the right and lower edges, and one that begins just past the right
// edge, where nothing may be drawn.
constexpr Rect kClips[] = {{-5, -5, 99, 99}, {3, 2, 33, 9}, {10, 4, 1, 1}, {40, 0, 50, 50}, {61, 0, 5, 5}};

struct Pixels : testing::Test {
  Pixels() {
    layer.cellCount = 3;
    layer.transparencyMode = TransparencyMode::kText;
    layer.buildImage(*noiseSurface(3 * 37, 11, 2), nullptr);
    // The middle cell has noise on both sides, so a loop that reads from the wrong cell or past
    // its edge gives other pixels.
    layer.selectCell(1);
  }

  // The target after the pixel of the layer's cell at (u, v) has been drawn at (x, y).
  Pixel covered(int x, int y, int u, int v, int opacity) const {
    if (!Rect{0, 0, 37, 11}.contains({u, v})) return pixelAt(*before, x, y);
    const Pixel over = pixelAt(*layer.image, 37 + u, v);
    // Opacity runs to 256 so that full opacity keeps the alpha as it is: 255 * 256 / 256 is 255,
    // while at opacity 101 the weight is 100.
    return mixed(pixelAt(*before, x, y), over, alphaOf(over) * opacity / 256);
  }

  // Runs an operation on a fresh target for each clip. Outside the clip nothing may change.
  void expectInEachClip(auto&& operation, auto&& expected) {
    for (const Rect& clip : kClips) {
      copySurface(*target, *before);
      operation(clip);
      EXPECT_TRUE(shows(*target, [&](int x, int y) {
        return clip.contains({x, y}) ? expected(x, y) : pixelAt(*before, x, y);
      })) << clip;
    }
  }

  const SurfacePtr before = noiseSurface(61, 17, 1);
  SurfacePtr target = noiseSurface(61, 17, 1);
  AnimationInfo layer;
};

TEST_F(Pixels, ALayerBlendsByItsAlphaAndIsClippedOnEverySide) {
  // The last two places lie just outside: at -37 the cell ends where the target begins, and at 17
  // it starts below the last row.
  for (const Point at : {Point{5, 3}, {-9, -4}, {40, 10}, {-37, 0}, {0, 17}}) {
    for (const int opacity : {-3, 0, 101, 256, 999}) {
      expectInEachClip([&](const Rect& clip) { layer.drawBlended(*target, at, clip, opacity); },
                       [&](int x, int y) { return covered(x, y, x - at.x, y - at.y, std::clamp(opacity, 0, 256)); });
    }
  }
}

// A layer passes over the rows of its image that it knows to be wholly transparent. Drawn, it must look as if it had
// read them, after each way of drawing into its image.
TEST_F(Pixels, ALayerLooksTheSameWhereItPassesOverTransparentRows) {
  const SurfacePtr glyph(SDL_CreateRGBSurface(SDL_SWSURFACE, 5, 7, 8, 0, 0, 0, 0));
  auto* bytes = static_cast<uint8_t*>(glyph->pixels);
  // The values wrap round at 256. The loop runs over the pitch, so the bytes that pad each row are
  // filled too, and reading them as ink would show.
  for (int i = 0; i < glyph->pitch * 7; ++i) bytes[i] = 40 + i * 7;
  AnimationInfo text;
  text.cellCount = 1;
  text.transparencyMode = TransparencyMode::kText;
  text.prepareImage(target->w, target->h);
  // As wide as the target, the layer's rows follow each other in memory as the target's do, and are worked as one
  // run, also where it is moved up or down.
  const auto expectDrawnAsItsPixels = [&](const char* after) {
    SCOPED_TRACE(after);
    for (const Point at : {Point{}, {0, -4}, {0, 5}, {3, 0}}) {
      for (const int opacity : {256, 77}) {
        expectInEachClip([&](const Rect& clip) { text.drawBlended(*target, at, clip, opacity); },
                         [&](int x, int y) {
                           if (!boundsOf(*text.image).contains({x - at.x, y - at.y})) return pixelAt(*before, x, y);
                           const Pixel over = pixelAt(*text.image, x - at.x, y - at.y);
                           return mixed(pixelAt(*before, x, y), over, alphaOf(over) * opacity / 256);
                         });
      }
    }
  };
  expectDrawnAsItsPixels("a new image");
  text.compositeGlyph(*glyph, {3, 6}, kWhite, false);
  expectDrawnAsItsPixels("a glyph");
  // Clearing makes every row transparent again. The turned glyph then covers rows 12 to 16 and the
  // other, cut off at the top, rows 0 to 3, which leaves a transparent band between two drawn
  // ones.
  text.fillImage(kBlack, 0);
  text.compositeGlyph(*glyph, {50, 12}, kWhite, true);
  text.compositeGlyph(*glyph, {-2, -3}, kWhite, false);
  expectDrawnAsItsPixels("two glyphs on a cleared image");
  text.fillImage(kWhite, 9);
  // An image of the same size is kept with its pixels, so what the layer knows about its rows must
  // be kept with it.
  text.prepareImage(target->w, target->h);
  expectDrawnAsItsPixels("a fill, kept by an image of the same size");
  text.fillImage(kBlack, 0);
  text.paintGradient(kBlack, {kWhite, kBlack}, 200);
  expectDrawnAsItsPixels("a gradient");
  text.fillImage(kBlack, 0);
  text.copyFromSurface(*layer.image, boundsOf(*layer.image));
  expectDrawnAsItsPixels("a copy");
}

TEST_F(Pixels, FadesFollowTheirWeightOrTheTiledMask) {
  const SurfacePtr next = noiseSurface(61, 17, 3);
  const SurfacePtr mask = noiseSurface(19, 5, 4);
  const Fade fade{*before, *next};
  const auto faded = [&](int x, int y, int weight) {
    return mixed(pixelAt(*before, x, y), pixelAt(*next, x, y), weight);
  };
  for (const int level : {0, 1, 130, 255, 400}) {
    // The mask repeats every 19 columns and 5 rows, and its blue says when a pixel starts to
    // change. At level 130 a mask value of 100 gives a lead of 30: the hard edge shows the new
    // picture there, the soft edge mixes at 30.
    const auto lead = [&](int x, int y) { return level - colorAt(*mask, x % 19, y % 5).b; };
    // The plain fade takes its level modulo 256, so 400 acts as 144, whereas both mask fades limit
    // the weight to 255.
    expectInEachClip([&](const Rect& clip) { crossfade(*target, clip, fade, level); },
                     [&](int x, int y) { return faded(x, y, level % 256); });
    expectInEachClip([&](const Rect& clip) { fadeThroughMask(*target, clip, fade, *mask, level, MaskEdge::kHard); },
                     [&](int x, int y) { return faded(x, y, lead(x, y) > 0 ? 255 : 0); });
    expectInEachClip([&](const Rect& clip) { fadeThroughMask(*target, clip, fade, *mask, level, MaskEdge::kSoft); },
                     [&](int x, int y) { return faded(x, y, std::clamp(lead(x, y), 0, 255)); });
  }
}

// The row loops blend eight pixels at a time, the last eight of a run even where they overlap the block before, and
// runs shorter than that one by one: every weight, over runs of each length and start, including pixels whose
// channels are all 0 or all 255, where the products are largest, and transparent pixels, wholly or at the start of
// a run.
TEST(PixelRows, BlendAtEveryWeightInBlocksAndTails) {
  constexpr Pixel kExtremePixels[] = {0xFFFFFFFF, 0x00000000, 0xFF00FF00, 0x00FF00FF, 0xFFFFFF00};
  const auto picture = [&](unsigned seed) {
    SurfacePtr surface = noiseSurface(37, 5, seed);
    for (int x = 0; x < surface->w; ++x) {
      // The seed shifts the pattern, so the two pictures never have the same extreme pixel in one
      // place.
      rowOf(*surface, 0)[x] = kExtremePixels[(x + seed) % 5];
      if (x < 19) rowOf(*surface, 1)[x] &= kColorBits;
      rowOf(*surface, 2)[x] &= kColorBits;
    }
    return surface;
  };
  const SurfacePtr under = picture(1);
  const SurfacePtr over = picture(2);
  const SurfacePtr target = createArgbSurface(under->w, under->h);
  const auto expectRuns = [&](auto&& operation, auto&& weightAt, int weight) {
    // The widths are 1, 7, 8, 17 and 37. A run of 17 is two blocks and one pixel, so its last
    // block goes over seven pixels already done; blending those twice would show.
    for (const Rect& clip : {Rect{0, 0, 1, 5}, {3, 0, 7, 5}, {1, 0, 8, 5}, {2, 0, 17, 5}, {0, 0, 37, 5}}) {
      // The crossfade that reads its first picture from the target depends on this copy.
      copySurface(*target, *under);
      operation(clip);
      EXPECT_TRUE(shows(*target,
                        [&](int x, int y) {
                          const Pixel a = pixelAt(*under, x, y);
                          const Pixel b = pixelAt(*over, x, y);
                          return clip.contains({x, y}) ? mixed(a, b, weightAt(b)) : a;
                        }))
          << "weight " << weight << " in " << clip;
    }
  };
  for (int opacity = 0; opacity <= 256; ++opacity) {
    expectRuns([&](const Rect& clip) { blendRect(*target, clip, {}, *over, boundsOf(*over), opacity); },
               [&](Pixel b) { return alphaOf(b) * opacity / 256; }, opacity);
  }
  for (int weight = 0; weight <= 255; ++weight) {
    expectRuns(
        [&](const Rect& clip) {
          crossfade(*target, clip, {*under, *over}, weight);
        },
        [&](Pixel) { return weight; }, weight);
    // The target may be the first picture: it holds the same pixels as it.
    expectRuns(
        [&](const Rect& clip) {
          crossfade(*target, clip, {*target, *over}, weight);
        },
        [&](Pixel) { return weight; }, weight);
  }
}

TEST_F(Pixels, FiltersWorkChannelByChannel) {
  // A tint of 0xFF does not leave a channel as it was: 255 * 255 / 256 is 254. The tints have no
  // alpha bits, so the alpha of the result is 0.
  for (const Pixel tint : {0xFF9937, 0x0001FE}) {
    expectInEachClip(
        [&](const Rect& clip) { multiplyColors(*target, clip, colorOf(tint)); },
        [&](int x, int y) { return byChannel([&](auto of) { return of(pixelAt(*before, x, y)) * of(tint) / 256; }); });
  }
  expectInEachClip([&](const Rect& clip) { invertColors(*target, clip); },
                   [&](int x, int y) { return pixelAt(*before, x, y) ^ 0xFFFFFF; });
}

TEST_F(Pixels, AMatrixTurnsAndScalesAboutTheCentre) {
  const auto draw = [&](Matrix matrix) -> SDL_Surface& {
    copySurface(*target, *before);
    layer.drawTransformed(*target, {30, 8}, 200, matrix);
    return *target;
  };
  // The matrix is in thousandths. The centre of the cell, (18, 5), falls on (30, 8), hence the 12
  // and the 3.
  EXPECT_TRUE(shows(draw({1000, 0, 0, 1000}), [&](int x, int y) { return covered(x, y, x - 12, y - 3, 200); }));
  EXPECT_TRUE(shows(draw({0, -1000, 1000, 0}), [&](int x, int y) { return covered(x, y, y + 10, 35 - x, 200); }));
  // The division rounds towards zero, so the centre column is seven pixels wide, from 27 to 33,
  // and the others four.
  EXPECT_TRUE(shows(draw({4000, 0, 0, 4000}),
                    [&](int x, int y) { return covered(x, y, (x - 30) / 4 + 18, (y - 8) / 4 + 5, 200); }));
  // A mirroring matrix draws nothing, and neither does the next one, whose determinant is 1000 *
  // 1000 - 2000 * 500 = 0.
  EXPECT_TRUE(sameColors(draw({-1000, 0, 0, 1000}), *before));
  EXPECT_TRUE(sameColors(draw({1000, 2000, 500, 1000}), *before));
}

TEST_F(Pixels, GlyphsAreReadByTheirPitchAndTurnClockwise) {
  const SurfacePtr glyph(SDL_CreateRGBSurface(SDL_SWSURFACE, 5, 7, 8, 0, 0, 0, 0));
  auto* bytes = static_cast<uint8_t*>(glyph->pixels);
  for (int i = 0; i < glyph->pitch * 7; ++i) bytes[i] = i * 51;
  constexpr Pixel kInk = 0xF08010;
  // Ink laid over a picture that has alpha of its own: the colours are weighted by what each
  // contributes and divided by the joint alpha. That is at least 1, even for no ink on a
  // transparent pixel, as 255 * 255 / 256 is 254, so the division is never by zero.
  const auto inkOver = [](Pixel under, int coverage) {
    const int kept = (255 - coverage) * alphaOf(under) / 256;
    const int alpha = 255 - (255 - alphaOf(under)) * (255 - coverage) / 256;
    return withAlpha(byChannel([&](auto of) { return (of(under) * kept + of(kInk) * coverage) / alpha; }), alpha);
  };

  for (const bool rotated : {false, true}) {
    // At the first place the glyph hangs over the upper left corner, at the second over the lower
    // right, turned or not.
    for (const Point at : {Point{-2, -1}, {58, 13}}) {
      const auto expected = [&](auto mix) {
        return [&, mix](int x, int y) {
          // Turned clockwise, the upper left pixel comes from the lower left of the glyph, whose
          // last row is 6.
          const Point in = rotated ? Point{y - at.y, 6 - (x - at.x)} : Point{x - at.x, y - at.y};
          const Pixel under = pixelAt(*before, x, y);
          return boundsOf(*glyph).contains(in) ? mix(under, bytes[in.y * glyph->pitch + in.x]) : under;
        };
      };
      copySurface(*target, *before);
      blendGlyph(*target, {*glyph, at, rotated}, colorOf(kInk));
      EXPECT_TRUE(shows(*target, expected([](Pixel under, int coverage) { return mixed(under, kInk, coverage); })));
      // The layer becomes one cell as large as the target, built anew each time so that no earlier
      // glyph remains in it.
      layer.cellCount = 1;
      layer.selectCell(0);
      layer.buildImage(*before, nullptr);
      layer.compositeGlyph(*glyph, at, colorOf(kInk), rotated);
      EXPECT_TRUE(shows(*layer.image, expected(inkOver)));
    }
  }
}

TEST_F(Pixels, ACopyWithinOnePictureTakesEachPixelBeforeItIsOverwritten) {
  // The shifts go both ways because the order of copying matters: moving down or right must start
  // from the far end, moving up or left from the near one.
  for (const Point shift : {Point{3, 2}, {-3, -2}, {5, 0}, {0, -1}}) {
    copySurface(*target, *before);
    copyRect(*target, shift, *target, boundsOf(*target));
    EXPECT_TRUE(shows(*target, [&](int x, int y) {
      const Point from{x - shift.x, y - shift.y};
      return boundsOf(*before).contains(from) ? pixelAt(*before, from.x, from.y) : pixelAt(*before, x, y);
    })) << shift;
  }
}

// Large pictures come from memory of their own, given back to the system with the picture.
TEST(Surfaces, ANewPictureIsTransparentBlackAtAnySize) {
  for (const Point size : {Point{1, 1}, {61, 17}, {640, 480}, {1000, 1100}, {16383, 16}}) {
    // The first round leaves its picture white, so a second one that is given the same memory back
    // must have cleared it.
    for (int round = 0; round < 2; ++round) {
      const SurfacePtr surface = createArgbSurface(size.x, size.y);
      ASSERT_TRUE(surface) << size;
      EXPECT_EQ(surface->pitch, size.x * static_cast<int>(sizeof(Pixel))) << size;
      EXPECT_EQ(surface->format->Amask, makePixel(kBlack, kSolid)) << size;
      EXPECT_TRUE(shows(*surface, [](int, int) { return Pixel{0}; })) << size << " round " << round;
      fillRect(*surface, boundsOf(*surface), makePixel(kWhite, kSolid));
    }
  }
  // SDL keeps the length of a row in 16 bits: no picture is 16384 pixels wide, large or small.
  EXPECT_FALSE(createArgbSurface(16384, 10));
  EXPECT_FALSE(createArgbSurface(16384, 16));
}

// The sanitizers are the judge of this one.
TEST_F(Pixels, AnyNumbersAreSafe) {
  for (const int a : kExtremes) {
    for (const int b : kExtremes) {
      layer.drawBlended(*target, {a, b}, {b, a, a, b}, a);
      layer.copyFromSurface(*before, {a, b, b, INT_MAX});
      fillRect(*target, {a, b, INT_MAX, a}, 0);
      for (const int c : kExtremes) {
        for (const int d : kExtremes) layer.drawTransformed(*target, {d, a}, b, {a, b, c, d});
      }
    }
  }
}

// The box is cut off at the edges and the sum divided by what is left: a box of 2 by 2 at (0, 0)
// covers one pixel. With (x, y) inside the picture and a box of at least 1 by 1, that is never
// nothing.
Pixel boxAverage(const SDL_Surface& source, int x, int y, Point box) {
  const Rect area = clipRect({x - box.x / 2, y - box.y / 2, box.x, box.y}, boundsOf(source));
  return byChannel([&](auto of) {
    int sum = 0;
    for (int i = 0; i < area.area(); ++i) sum += of(pixelAt(source, area.x + i % area.w, area.y + i / area.w));
    return sum / area.area();
  });
}

Pixel resampled(const SDL_Surface& source, Point size, int x, int y) {
  const bool right = x == size.x - 1;
  const bool bottom = y == size.y - 1;
  // Corners are copied, not averaged. In a result one pixel wide, column 0 is also the last, and
  // right wins: it shows the last column of the source.
  if ((x == 0 || right) && (y == 0 || bottom))
    return pixelAt(source, right ? source.w - 1 : 0, bottom ? source.h - 1 : 0);

  const Point box{std::max(source.w / size.x, 1), std::max(source.h / size.y, 1)};
  // Places are counted in eighths of a source pixel. From 40 to 32 wide, x = 5 gives 50: pixel 6
  // and two eighths towards the next.
  const int sx = x * source.w * 8 / size.x;
  const int sy = y * source.h * 8 / size.y;
  const auto near = [&](int dx, int dy) {
    // The neighbour is held at the last column and row, so at the edge a pixel is blended with
    // itself.
    return boxAverage(source, std::min(sx / 8 + dx, source.w - 1), std::min(sy / 8 + dy, source.h - 1), box);
  };
  const int u = sx % 8;
  const int t = sy % 8;
  return byChannel([&](auto of) {
    return ((8 - t) * ((8 - u) * of(near(0, 0)) + u * of(near(1, 0))) +
            t * ((8 - u) * of(near(0, 1)) + u * of(near(1, 1)))) /
           64;
  });
}

TEST(Resampler, AveragesWhenShrinkingAndInterpolatesInEighths) {
  // Sources one pixel wide or high leave no second column or row to blend with.
  for (const Point from : {Point{40, 30}, {1, 9}, {13, 1}}) {
    const SurfacePtr source = noiseSurface(from.x, from.y, 5);
    for (const Point size : {Point{20, 15}, {13, 4}, {32, 24}, {71, 47}, {1, 3}, {55, 6}}) {
      const SurfacePtr result = createArgbSurface(size.x, size.y);
      scaleSurface(*source, *result);
      EXPECT_TRUE(shows(*result, [&](int x, int y) { return resampled(*source, size, x, y); }))
          << from << " to " << size;
    }
  }
}

}  // namespace
}  // namespace tarvelline
