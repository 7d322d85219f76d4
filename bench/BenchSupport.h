#pragma once

// What several benchmarks share: a clock stopped at the end of the generated stores' last
// year, and a count of every heap allocation of the process.

#include "core/Clock.h"

#include <atomic>
#include <chrono>

namespace bench {

class BenchClock : public core::Clock {
 public:
  QDateTime Now() const override { return QDateTime(QDate(2025, 12, 31), QTime(17, 0)); }
  std::chrono::steady_clock::time_point Monotonic() const override {
    return std::chrono::steady_clock::now();
  }
};

}  // namespace bench
