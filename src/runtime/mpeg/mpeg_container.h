// Rebuilds an MPEG-1 movie in the one plain shape that SMPEG reads reliably. On many valid files its own parser shows
// no picture, or deadlocks.
#pragma once

#include "base/bytes.h"

namespace tarvelline {

enum class MovieSound : bool { kDropped, kKept };

// With sound: one system header, then each packet of the two streams behind a pack header of its own.
// Without: the bare video stream. A file without a video stream gives its bare sound, which the library plays alone.
// Empty when nothing is left to play.
Bytes tidyMovie(ByteView file, MovieSound sound);

}  // namespace tarvelline
