// The contents of a file, and the way between bytes and text.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tarvelline {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline std::string_view asText(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
inline ByteView asBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }

}  // namespace tarvelline
