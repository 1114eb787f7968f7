// Sounds that are decoded whole, into the device's format, to be played on a channel.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "runtime/audio/mixer.h"
#include "runtime/audio/ogg_decoder.h"

namespace tarvelline {

// Both give nothing for a sound that is damaged or absurdly long.

// As long as the file announces: what its data does not fill is silence.
std::optional<Bytes> decodeOggChunk(OggDecoder& decoder, const AudioSpec& spec);

// WAVE, and the other formats that the mixer reads.
std::optional<Bytes> decodeChunk(const Bytes& file, const AudioSpec& spec);

}  // namespace tarvelline
