// The one-shot timer on which every wait of the program is built.
//
// It is a deadline that the event loop looks at, not an event in SDL's queue. So arming it again leaves nothing of
// the earlier arming behind, and a full queue cannot lose a wake-up.
#pragma once

#include <algorithm>
#include <optional>

#include "runtime/clock.h"

namespace tarvelline {

class Timers {
 public:
  // SDL 1.2 cannot block on input; it has to be asked this often.
  static constexpr int kPollInterval = 10;

  explicit Timers(Clock& timeSource) : clock(timeSource) {}

  Ticks ticks() const { return clock.ticks(); }
  int ticksSince(Ticks earlier) const { return ticksBetween(earlier, ticks()); }

  void armTimer(int ms) { deadline = ticks() + std::max(ms, 0); }
  void wake() { armTimer(0); }
  void disarm() { deadline.reset(); }

  // True once for each arming, when its time has come.
  bool takeExpiry() {
    if (!deadline || timeLeft() > 0) return false;
    disarm();
    return true;
  }

  // Until the timer is due or it is time to look for input again.
  void sleep() const { clock.sleep(deadline ? std::clamp(timeLeft(), 0, kPollInterval) : kPollInterval); }

 private:
  int timeLeft() const { return ticksBetween(ticks(), *deadline); }

  Clock& clock;
  std::optional<Ticks> deadline;
};

}  // namespace tarvelline
