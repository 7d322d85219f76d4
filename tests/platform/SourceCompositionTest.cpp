#include "platform/linux/SourceComposition.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace {

using platform::ChosenSources;
using platform::FrontWindow;
using platform::SourceComposition;
using Clock = std::chrono::steady_clock;

// A source of the window in front that tells what the test says.
class FakeForeground : public platform::ForegroundSource {
 public:
  explicit FakeForeground(FrontWindow front = {}, bool known = true)
      : front_(std::move(front)), known_(known) {}
  ~FakeForeground() override {
    if (deleted_) *deleted_ = true;
  }
  bool Known() const override { return known_; }
  FrontWindow Front() override {
    ++asked_;
    return front_;
  }
  std::uint64_t FrontStamp(std::int64_t pid) const override {
    return pid == front_.pid ? stamp_ : 0;
  }
  bool HelperAdviceDue(const std::function<bool()>& locked) override {
    return adviceDue_ && !locked();
  }
  // Gives up as a source does: from its own event, while the composition goes on.
  void Quit(const QString& why) {
    GiveUp(why);
    stillHereAfterGivingUp_ = deleted_ == nullptr || !*deleted_;
  }

  FrontWindow front_;
  bool known_;
  int asked_ = 0;
  std::uint64_t stamp_ = 0;
  bool adviceDue_ = false;
  bool* deleted_ = nullptr;
  bool stillHereAfterGivingUp_ = false;
};

class FakeIdle : public platform::IdleSource {
 public:
  FakeIdle(std::optional<std::int64_t> ms, bool inhibitors) : ms_(ms), inhibitors_(inhibitors) {}
  std::optional<std::int64_t> IdleMilliseconds() const override { return ms_; }
  bool HonoursInhibitors() const override { return inhibitors_; }
  std::optional<std::int64_t> ms_;
  bool inhibitors_;
};

class FakeLock : public platform::LockSource {
 public:
  explicit FakeLock(bool active) : active_(active) {}
  bool Active() override {
    ++asked_;
    return active_;
  }
  bool active_;
  int asked_ = 0;
};

FrontWindow Window(std::int64_t pid, const char* title) {
  FrontWindow w;
  w.pid = pid;
  w.title = QString::fromUtf8(title);
  return w;
}

// What the window in front comes to, for each shape in which a source tells it.
TEST(SourceComposition, WindowInFront) {
  const Clock::time_point at = Clock::now() - std::chrono::seconds(3);
  struct Case {
    const char* name;
    FrontWindow told;
    std::optional<FrontWindow> x;  // what X tells, where there is X
    bool known;
    std::int64_t pid;
    const char* program;
    bool visible;
  };
  FrontWindow withPid = Window(12, "notes");
  withPid.since = at;
  FrontWindow appId = Window(0, "foot");  // sway, Hyprland, wlr: no process, an app id
  appId.appId = QStringLiteral("foot");
  appId.since = at;
  FrontWindow unknownAppId = appId;
  unknownAppId.appId = QStringLiteral("nobody-knows");
  FrontWindow emptyAppId = appId;  // a window that names neither its process nor its app id
  emptyAppId.appId = QString();
  FrontWindow kwinXClient = Window(0, "xterm");  // KWin: an X client that states no pid
  kwinXClient.xClient = true;
  kwinXClient.since = at;
  FrontWindow gnomeXClient = kwinXClient;  // GNOME: its class stands for its app id
  gnomeXClient.appId = QStringLiteral("foot");
  FrontWindow nothing;  // nothing in front, and the source says so
  FrontWindow xHidden;  // X on a Wayland session: a Wayland window is in front
  xHidden.hidden = true;
  const FrontWindow xKnows = Window(77, "X's title");
  const FrontWindow xKnowsNothing = Window(0, "");

  const std::vector<Case> cases = {
      {"a window with its process", withPid, xKnows, true, 12, "", true},
      {"an app id that names a program", appId, std::nullopt, true, 0, "/usr/bin/foot", true},
      {"an app id that names none: unseen", unknownAppId, std::nullopt, true, 0, "", false},
      {"neither process nor app id: unseen", emptyAppId, std::nullopt, true, 0, "", false},
      {"KWin's X client that X knows", kwinXClient, xKnows, true, 77, "", true},
      {"KWin's X client that X does not know", kwinXClient, xKnowsNothing, true, 0, "", true},
      {"KWin's X client without X", kwinXClient, std::nullopt, true, 0, "", true},
      {"GNOME's X client that X knows", gnomeXClient, xKnows, true, 77, "", true},
      {"GNOME's X client that X does not know: its class", gnomeXClient, xKnowsNothing, true, 0,
       "/usr/bin/foot", true},
      {"GNOME's X client without X: its class", gnomeXClient, std::nullopt, true, 0,
       "/usr/bin/foot", true},
      {"nothing in front", nothing, std::nullopt, true, 0, "", true},
      {"X hides a Wayland window", xHidden, std::nullopt, true, 0, "", false},
      {"a source that has not told yet", withPid, std::nullopt, false, 12, "", false},
  };
  for (const Case& c : cases) {
    ChosenSources chosen;
    chosen.foreground = std::make_shared<FakeForeground>(c.told, c.known);
    std::shared_ptr<FakeForeground> x;
    if (c.x) chosen.xClients = x = std::make_shared<FakeForeground>(*c.x);
    std::vector<QString> asked;
    SourceComposition sources(std::move(chosen), [&asked](const QString& id) {
      asked.push_back(id);
      return id == QLatin1String("foot") ? QStringLiteral("/usr/bin/foot") : QString();
    });
    ASSERT_TRUE(sources.CanSpy()) << c.name;
    const FrontWindow got = sources.Foreground();
    EXPECT_EQ(got.pid, c.pid) << c.name;
    // The title and the moment are the source's own, also where X tells the process.
    EXPECT_EQ(got.title, c.told.title) << c.name;
    EXPECT_EQ(got.since, c.told.since) << c.name;
    EXPECT_EQ(sources.ForegroundProgram(), QString::fromUtf8(c.program)) << c.name;
    EXPECT_EQ(sources.ForegroundVisible(), c.visible) << c.name;
    // X is asked only for an X client that its source knows no process of.
    if (x) {
      EXPECT_EQ(x->asked_, c.told.xClient && c.told.pid == 0 ? 1 : 0) << c.name;
    }
    // An app id is looked up only where the source tells no process.
    const bool lookedUp = c.told.appId && c.pid == 0;
    EXPECT_EQ(asked.size(), lookedUp ? 1u : 0u) << c.name;
  }
}

// The program of an app id belongs to the window it was looked up for: the next window in
// front starts with none.
TEST(SourceComposition, ProgramIsOfTheLastWindow) {
  FrontWindow appId = Window(0, "foot");
  appId.appId = QStringLiteral("foot");
  auto source = std::make_shared<FakeForeground>(appId);
  ChosenSources chosen;
  chosen.foreground = source;
  SourceComposition sources(std::move(chosen), [](const QString&) { return QStringLiteral("/p"); });
  sources.Foreground();
  EXPECT_EQ(sources.ForegroundProgram(), QStringLiteral("/p"));
  source->front_ = Window(5, "other");
  EXPECT_EQ(sources.Foreground().pid, 5);
  EXPECT_TRUE(sources.ForegroundProgram().isEmpty());
}

TEST(SourceComposition, NoSourceSeesNothing) {
  SourceComposition sources(ChosenSources{}, {});
  EXPECT_FALSE(sources.CanSpy());
  EXPECT_EQ(sources.Foreground().pid, 0);
  EXPECT_FALSE(sources.ForegroundVisible());
  EXPECT_EQ(sources.ForegroundName(), QStringLiteral("none"));
  EXPECT_FALSE(sources.IdleMilliseconds());
  EXPECT_FALSE(sources.IdleHonoursInhibitors());
  EXPECT_EQ(sources.IdleName(), QStringLiteral("none"));
  EXPECT_FALSE(sources.Locked());
  EXPECT_FALSE(sources.HelperAdviceDue([] { return false; }));
}

// A source that gives up (KWin refusing the script) leaves its place to the fallback, and
// the status says which source answers now and why the other does not; it is deleted at the
// next question, not inside its own call.
TEST(SourceComposition, SourceThatGivesUpIsReplaced) {
  struct Case {
    const char* name;
    bool withFallback;
  };
  for (const Case& c : {Case{"X11 in its place", true}, Case{"nothing in its place", false}}) {
    bool deleted = false;
    auto kwin = std::make_shared<FakeForeground>(Window(3, "kwin's"));
    kwin->deleted_ = &deleted;
    FakeForeground* kwinSeen = kwin.get();
    auto x = std::make_shared<FakeForeground>(Window(9, "x's"));
    ChosenSources chosen;
    chosen.foregroundName = QStringLiteral("kwin");
    chosen.foreground = std::move(kwin);
    if (c.withFallback) {
      chosen.fallbackName = QStringLiteral("x11");
      chosen.fallback = x;
    }
    chosen.xClients = x;
    SourceComposition sources(std::move(chosen), {});
    EXPECT_EQ(sources.Foreground().pid, 3) << c.name;
    EXPECT_EQ(sources.ForegroundName(), QStringLiteral("kwin")) << c.name;
    EXPECT_TRUE(sources.ForegroundProblem().isEmpty()) << c.name;

    kwinSeen->Quit(QStringLiteral("KWin refused our script"));
    EXPECT_TRUE(kwinSeen->stillHereAfterGivingUp_) << c.name;
    EXPECT_EQ(sources.ForegroundProblem(), QStringLiteral("KWin refused our script")) << c.name;
    EXPECT_EQ(sources.ForegroundName(),
              c.withFallback ? QStringLiteral("x11") : QStringLiteral("none"))
        << c.name;
    EXPECT_EQ(sources.CanSpy(), c.withFallback) << c.name;
    EXPECT_EQ(sources.Foreground().pid, c.withFallback ? 9 : 0) << c.name;
    EXPECT_EQ(sources.ForegroundVisible(), c.withFallback) << c.name;
    EXPECT_TRUE(deleted) << c.name;
  }
}

// A problem found as the sources were made is told as it is.
TEST(SourceComposition, ProblemOfTheChoiceIsTold) {
  ChosenSources chosen;
  chosen.foregroundName = QStringLiteral("x11");
  chosen.foreground = std::make_shared<FakeForeground>();
  chosen.foregroundProblem = QStringLiteral("KWin cannot be asked: no session bus");
  SourceComposition sources(std::move(chosen), {});
  EXPECT_EQ(sources.ForegroundName(), QStringLiteral("x11"));
  EXPECT_EQ(sources.ForegroundProblem(), QStringLiteral("KWin cannot be asked: no session bus"));
}

TEST(SourceComposition, IdleTime) {
  for (const bool inhibitors : {false, true}) {
    ChosenSources chosen;
    chosen.idleName = QStringLiteral("ext-idle-notify");
    chosen.idle = std::make_shared<FakeIdle>(4200, inhibitors);
    SourceComposition sources(std::move(chosen), {});
    EXPECT_EQ(sources.IdleMilliseconds(), std::optional<std::int64_t>(4200));
    EXPECT_EQ(sources.IdleHonoursInhibitors(), inhibitors);
    EXPECT_EQ(sources.IdleName(), QStringLiteral("ext-idle-notify"));
  }
  ChosenSources gone;
  gone.idle = std::make_shared<FakeIdle>(std::nullopt, true);  // a compositor that went away
  EXPECT_FALSE(SourceComposition(std::move(gone), {}).IdleMilliseconds());
}

// The lock sources are asked in order; the first that says so settles it.
TEST(SourceComposition, AnyLockCounts) {
  struct Case {
    const char* name;
    std::vector<bool> active;
    bool locked;
    std::vector<int> asked;
  };
  const std::vector<Case> cases = {
      {"none locked", {false, false}, false, {1, 1}},
      {"the first", {true, false}, true, {1, 0}},
      {"the last", {false, true}, true, {1, 1}},
  };
  for (const Case& c : cases) {
    ChosenSources chosen;
    std::vector<std::shared_ptr<FakeLock>> locks;
    for (bool active : c.active) {
      locks.push_back(std::make_shared<FakeLock>(active));
      chosen.locks.push_back(locks.back());
    }
    SourceComposition sources(std::move(chosen), {});
    EXPECT_EQ(sources.Locked(), c.locked) << c.name;
    for (std::size_t i = 0; i < locks.size(); ++i)
      EXPECT_EQ(locks[i]->asked_, c.asked[i]) << c.name << " lock " << i;
  }
}

// The program of the window in front may be kept while X says the same window stays there,
// whatever source tells the window.
TEST(SourceComposition, StampIsX) {
  auto x = std::make_shared<FakeForeground>(Window(40, "x"));
  x->stamp_ = 7;
  ChosenSources chosen;
  chosen.foreground = std::make_shared<FakeForeground>(Window(40, "kwin"));
  chosen.xClients = x;
  SourceComposition sources(std::move(chosen), {});
  EXPECT_EQ(sources.FrontStamp(40), 7u);
  EXPECT_EQ(sources.FrontStamp(41), 0u);
  EXPECT_EQ(SourceComposition(ChosenSources{}, {}).FrontStamp(40), 0u);
}

// The helper's advice is the foreground source's, and the lock is asked only through it.
TEST(SourceComposition, HelperAdvice) {
  auto gnome = std::make_shared<FakeForeground>();
  gnome->adviceDue_ = true;
  ChosenSources chosen;
  chosen.foreground = gnome;
  SourceComposition sources(std::move(chosen), {});
  EXPECT_TRUE(sources.HelperAdviceDue([] { return false; }));
  EXPECT_FALSE(sources.HelperAdviceDue([] { return true; }));
}

}  // namespace
