// Finds the MPEG audio in a file. SMPEG trusts every header that it meets, so it is given nothing else.
#pragma once

#include "base/bytes.h"

namespace tarvelline {

// The whole frames that agree with the first in layer, rate and channels, without tags and rubbish.
// Empty when the file holds none that the library can decode.
Bytes tidyMpegAudio(ByteView file);

}  // namespace tarvelline
