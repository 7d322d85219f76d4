#include "platform/linux/IdleSince.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using platform::IdleSince;
using namespace std::chrono_literals;

// One event of the desktop at a moment (milliseconds from the start), or a question.
struct Step {
  enum Kind { Idled, Resumed, Ask } kind;
  std::int64_t atMs;
  std::int64_t idleMs = 0;  // Idled: how long without input then; Ask: the answer expected
};

struct Case {
  std::string name;
  std::vector<Step> steps;
};

TEST(IdleSince, AddsTheTimeSinceTheDesktopSaidIdle) {
  const std::vector<Case> cases = {
      {"never idle: under the limit", {{Step::Ask, 0, 0}, {Step::Ask, 60000, 0}}},
      {"the limit at once, then the time since",
       {{Step::Idled, 1000, 5000},
        {Step::Ask, 1000, 5000},
        {Step::Ask, 1250, 5250},
        {Step::Ask, 3601000, 3605000}}},
      {"resumed: 0 again until the next idle",
       {{Step::Idled, 0, 5000},
        {Step::Ask, 2000, 7000},
        {Step::Resumed, 3000},
        {Step::Ask, 3000, 0},
        {Step::Ask, 9000, 0},
        {Step::Idled, 10000, 5000},
        {Step::Ask, 10500, 5500}}},
      {"resumed before ever idle changes nothing", {{Step::Resumed, 0}, {Step::Ask, 100, 0}}},
      // Mutter, asked after a restart, tells how long the user is away already.
      {"the idle time told, not the limit", {{Step::Idled, 0, 42000}, {Step::Ask, 1000, 43000}}},
      {"a later idle with another limit replaces the first",
       {{Step::Idled, 0, 5000}, {Step::Idled, 4000, 8000}, {Step::Ask, 5000, 9000}}},
      {"asked before the idle: the moment itself",
       {{Step::Idled, 5000, 5000}, {Step::Ask, 4000, 5000}}},
  };
  const IdleSince::Clock::time_point start{};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IdleSince idle;
    for (const Step& step : c.steps) {
      const auto at = start + std::chrono::milliseconds(step.atMs);
      switch (step.kind) {
        case Step::Idled:
          idle.Idled(at, step.idleMs);
          EXPECT_TRUE(idle.Idle());
          break;
        case Step::Resumed:
          idle.Resumed();
          EXPECT_FALSE(idle.Idle());
          break;
        case Step::Ask:
          EXPECT_EQ(idle.Milliseconds(at), step.idleMs) << "at " << step.atMs;
          break;
      }
    }
  }
}

}  // namespace
