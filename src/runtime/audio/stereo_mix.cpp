#include "runtime/audio/stereo_mix.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace tarvelline {
namespace {

enum class Speaker : uint8_t { kLeft, kRight, kCentre, kSurroundLeft, kSurroundRight, kRearCentre, kLowFrequency };

using enum Speaker;

// Up to two channels, a frame is its own left and right.
constexpr int kStereoChannels = 2;

// The speakers of three to eight channels in the order that Vorbis fixes. Side and rear speakers are all surround.
constexpr Speaker kThree[] = {kLeft, kCentre, kRight};
constexpr Speaker kFour[] = {kLeft, kRight, kSurroundLeft, kSurroundRight};
constexpr Speaker kFive[] = {kLeft, kCentre, kRight, kSurroundLeft, kSurroundRight};
constexpr Speaker kSix[] = {kLeft, kCentre, kRight, kSurroundLeft, kSurroundRight, kLowFrequency};
constexpr Speaker kSeven[] = {kLeft, kCentre, kRight, kSurroundLeft, kSurroundRight, kRearCentre, kLowFrequency};
constexpr Speaker kEight[] = {kLeft,          kCentre,       kRight,         kSurroundLeft,
                              kSurroundRight, kSurroundLeft, kSurroundRight, kLowFrequency};
constexpr std::span<const Speaker> kVorbisSpeakers[] = {{}, {}, {}, kThree, kFour, kFive, kSix, kSeven, kEight};

// The centre reaches each side, and a surround speaker its own, at half the power of a front speaker; the rear centre
// is split between the two surround speakers first. The low-frequency channel is left out, as two-speaker mixes do: its
// level is meant for a speaker of its own.
constexpr float kHalfPower = std::numbers::sqrt2_v<float> / 2;
// By speaker, in the order of their names above.
constexpr StereoMix::Share kShareOf[] = {
    {1, 0}, {0, 1}, {kHalfPower, kHalfPower}, {kHalfPower, 0}, {0, kHalfPower}, {0.5, 0.5}, {0, 0},
};
static_assert(std::size(kShareOf) == static_cast<size_t>(kLowFrequency) + 1);

}  // namespace

StereoMix::StereoMix(const PcmFormat& format) : channels(format.channels) {
  if (channels <= kStereoChannels) return;
  const auto speakers = format.order == ChannelOrder::kVorbis && channels < std::ssize(kVorbisSpeakers)
                            ? kVorbisSpeakers[channels]
                            : std::span<const Speaker>{};
  // Channels of an order not known all go to the middle.
  for (int i = 0; i < channels; ++i)
    shares.push_back(kShareOf[static_cast<size_t>(speakers.empty() ? kCentre : speakers[i])]);
  // Each side is scaled to shares that add up to one, so that it is never louder than the loudest of its channels.
  float leftSum = 0;
  float rightSum = 0;
  for (const Share& share : shares) {
    leftSum += share.left;
    rightSum += share.right;
  }
  const float scale = 1 / std::max(leftSum, rightSum);
  for (Share& share : shares) share = {share.left * scale, share.right * scale};
}

StereoFrame StereoMix::operator()(const Sample* frame) const {
  if (shares.empty()) return {frame[0], frame[channels - 1]};
  float left = 0;
  float right = 0;
  for (size_t i = 0; i < shares.size(); ++i) {
    left += frame[i] * shares[i].left;
    right += frame[i] * shares[i].right;
  }
  const auto toSample = [](float value) {
    return static_cast<Sample>(std::clamp<float>(std::round(value), INT16_MIN, INT16_MAX));
  };
  return {toSample(left), toSample(right)};
}

}  // namespace tarvelline
