// Time limits for the end-to-end harness: every wait has a deadline, so a
// program that hangs fails its test instead of stalling the suite.
#pragma once

#include <chrono>

namespace e2e {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::milliseconds;

inline constexpr Duration defaultTimeout = std::chrono::seconds(10);

// Milliseconds left until the deadline, never negative, as poll() takes them.
inline int millisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<Duration>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace e2e
