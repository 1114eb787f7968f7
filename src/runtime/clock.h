// The program's one source of time. A test supplies its own, and plays minutes of a game in milliseconds.
#pragma once

#include <cstdint>

namespace tarvelline {

// Milliseconds. The count wraps after 49 days, so only differences mean anything.
using Ticks = uint32_t;

constexpr int ticksBetween(Ticks earlier, Ticks later) { return static_cast<int32_t>(later - earlier); }

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Ticks ticks() = 0;
  virtual void sleep(int ms) = 0;
};

class SdlClock final : public Clock {
 public:
  Ticks ticks() override;
  void sleep(int ms) override;
};

}  // namespace tarvelline
