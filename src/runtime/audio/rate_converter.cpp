#include "runtime/audio/rate_converter.h"

#include <algorithm>

namespace tarvelline {
namespace {

// The curve between two frames also depends on the one before and the one after them.
constexpr size_t kCurveFrames = 4;
constexpr size_t kLookAhead = 2;

// A Catmull-Rom spline, from b at t = 0 to c at t = 1.
Sample onCurve(float a, float b, float c, float d, float t) {
  const float value = b + t / 2 * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
  return static_cast<Sample>(std::clamp<float>(value, INT16_MIN, INT16_MAX));
}

StereoFrame interpolated(const StereoFrame* around, float t) {
  return {onCurve(around[0].left, around[1].left, around[2].left, around[3].left, t),
          onCurve(around[0].right, around[1].right, around[2].right, around[3].right, t)};
}

}  // namespace

RateConverter::RateConverter(PcmSource& input, int rate)
    : source(input), sourceFormat(input.format()), toStereo(sourceFormat), outputRate(rate) {}

size_t RateConverter::read(std::span<StereoFrame> frames) {
  size_t count = readSection(frames);
  while (count < frames.size() && source.nextSection()) {
    startSection();
    count += readSection(frames.subspan(count));
  }
  return count;
}

size_t RateConverter::readSection(std::span<StereoFrame> frames) {
  fillWindow((position + frames.size() * sourceFormat.rate) / outputRate + kCurveFrames);

  size_t count = 0;
  for (; count < frames.size(); ++count, position += sourceFormat.rate) {
    const size_t index = position / outputRate;
    if (index + kCurveFrames > window.size()) break;
    const auto fraction = static_cast<int>(position % outputRate);
    frames[count] =
        fraction == 0 ? window[index + 1] : interpolated(&window[index], static_cast<float>(fraction) / outputRate);
  }

  const size_t passed = std::min<size_t>(position / outputRate, window.size());
  window.erase(window.begin(), window.begin() + static_cast<ptrdiff_t>(passed));
  position -= passed * outputRate;
  return count;
}

// A section is heard to its last frame and the next begins at its first, as a sound of its own would.
void RateConverter::startSection() {
  sourceFormat = source.format();
  toStereo = StereoMix(sourceFormat);
  sourceEnded = false;
  window.assign(1, StereoFrame{});
  position = 0;
}

// Asks for all that is lacking at once: SMPEG times a movie's pictures by the requests for its sound.
void RateConverter::fillWindow(size_t frameCount) {
  const int channels = sourceFormat.channels;
  while (window.size() < frameCount && !sourceEnded) {
    samples.resize((frameCount - window.size()) * channels);
    const size_t count = source.read(samples);
    for (size_t i = 0; i < count; i += channels) window.push_back(toStereo(&samples[i]));
    sourceEnded = count == 0;
    if (sourceEnded) window.resize(window.size() + kLookAhead);
  }
}

}  // namespace tarvelline
