#include "tracker/TrackerStatus.h"

#include <gtest/gtest.h>

namespace {

using tracker::TrackerStatus;

TrackerStatus Make(bool counting, const char* user, qint64 seconds, const char* application = "",
                   const char* pauseReason = "", bool visible = true) {
  TrackerStatus s;
  s.counting = counting;
  s.user = QString::fromUtf8(user);
  s.todaySeconds = seconds;
  s.application = QString::fromUtf8(application);
  s.pauseReason = QString::fromUtf8(pauseReason);
  s.paused = !s.pauseReason.isEmpty();
  s.foregroundVisible = visible;
  return s;
}

TrackerStatus NoIdle(TrackerStatus s) {
  s.idleSource = QStringLiteral("none");
  return s;
}

TrackerStatus Unasked(TrackerStatus s) {
  s.foregroundSource = QStringLiteral("none");
  s.foregroundProblem = QStringLiteral("KWin is not asked: no private folder for its script");
  return s;
}

TrackerStatus Inhibitable(TrackerStatus s) {
  s.idleSource = QStringLiteral("kde-idle");
  s.idleHonoursInhibitors = true;
  return s;
}

TrackerStatus Sourced(TrackerStatus s) {
  s.foregroundSource = QStringLiteral("sway");
  s.idleSource = QStringLiteral("kde-idle");
  s.lockSource = QStringLiteral("locker");
  return s;
}

// The status goes through JSON (command line) and a variant map (session bus) unchanged.
TEST(TrackerStatus, RoundTrips) {
  TrackerStatus s;
  s.counting = true;
  s.user = QStringLiteral("Zoë \"Z\" Ünal");
  s.todaySeconds = 100'000;
  s.application = QStringLiteral("/opt/a b/c=d");
  s.paused = true;
  s.pauseReason = QStringLiteral("away");
  s.foregroundVisible = false;
  s.foregroundSource = QStringLiteral("wlr");
  s.idleSource = QStringLiteral("ext-idle-notify");
  s.lockSource = QStringLiteral("locker");
  s.foregroundProblem = QStringLiteral("KWin is not asked: no private folder");
  s.idleHonoursInhibitors = true;
  s.controlProblem = QStringLiteral("no private folder");
  EXPECT_EQ(TrackerStatus::FromMap(s.ToMap()), s);
  const auto back = TrackerStatus::FromJson(s.ToJson());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, s);
  EXPECT_FALSE(s.ToJson().contains('\n'));
  EXPECT_FALSE(TrackerStatus::FromJson("not json").has_value());
  EXPECT_FALSE(TrackerStatus::FromJson("[1, 2]").has_value());
}

// The text for a person says what runs and today's total as h:mm:ss, hours past 24 included.
TEST(TrackerStatus, Text) {
  struct Case {
    const char* name;
    TrackerStatus status;
    QString text;
  };
  const std::vector<Case> cases = {
      {"idle, no user", {}, QStringLiteral("Not counting\n")},
      {"idle", Make(false, "anna", 3725), QStringLiteral("Not counting; anna today 1:02:05\n")},
      {"counting", Make(true, "anna", 90'061, "/usr/bin/vim"),
       QStringLiteral("Counting for anna, today 25:01:01\nApplication: /usr/bin/vim\n")},
      {"counting, unknown application", Make(true, "anna", 5),
       QStringLiteral("Counting for anna, today 0:00:05\n")},
      {"counting, hidden foreground", Make(true, "anna", 5, "", "", false),
       QStringLiteral("Counting for anna, today 0:00:05\nApplication: unknown (this desktop "
                      "does not show the application in front)\n")},
      {"paused away", Make(false, "anna", 60, "", "away"),
       QStringLiteral("Paused (away) for anna, today 0:01:00\n")},
      {"paused saver", Make(false, "anna", 60, "", "screensaver"),
       QStringLiteral("Paused (screen saver) for anna, today 0:01:00\n")},
      {"no idle time on this desktop", NoIdle(Make(true, "anna", 5, "/usr/bin/vim")),
       QStringLiteral("Counting for anna, today 0:00:05\nApplication: /usr/bin/vim\nIdle time: "
                      "unknown (this desktop does not tell it; no pause for being away)\n")},
      {"the desktop's own source not used", Unasked(Make(true, "anna", 5, "", "", false)),
       QStringLiteral("Counting for anna, today 0:00:05\nApplication: unknown (this desktop "
                      "does not show the application in front)\nApplication in front: KWin is "
                      "not asked: no private folder for its script\n")},
      {"idle time told", Sourced(Make(false, "anna", 5)),
       QStringLiteral("Not counting; anna today 0:00:05\n")},
      {"idle time that a playing video holds back", Inhibitable(Make(false, "anna", 5)),
       QStringLiteral("Not counting; anna today 0:00:05\nIdle time: this desktop counts a "
                      "program that keeps the screen awake (a playing video) as input: no "
                      "pause for being away while one runs\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.status.ToText(), c.text);
  }
}

}  // namespace
