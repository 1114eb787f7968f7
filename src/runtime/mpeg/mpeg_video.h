// Makes an MPEG-1 video stream safe for SMPEG, which follows a damaged one far outside its buffers.
#pragma once

#include <string_view>

#include "base/bytes.h"

namespace tarvelline {

// Each part of a stream begins with this and a byte that says what it is.
inline constexpr std::string_view kStartCode{"\0\0\1", 3};
inline constexpr std::string_view kSequenceStart{"\0\0\1\xB3", 4};

// From the first sequence header on, with zeros in place of every damaged or unknown part: a decoder passes over them,
// and the rest stays where its time stamps expect it. More zeros follow. Empty when no picture is left.
Bytes tidyMpegVideo(Bytes stream);

}  // namespace tarvelline
