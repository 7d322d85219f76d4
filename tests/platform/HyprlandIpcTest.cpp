#include "platform/linux/hyprland/HyprlandIpc.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace platform::hyprland;

TEST(HyprlandIpc, Events) {
  struct Case {
    QByteArray line;
    bool parsed;
    QString name;
    QString data;
    bool changesFront;
  };
  const std::vector<Case> cases = {
      {"activewindow>>kitty,~/src — a, b >> c", true, QStringLiteral("activewindow"),
       QStringLiteral("kitty,~/src — a, b >> c"), true},
      {"activewindow>>,", true, QStringLiteral("activewindow"), QStringLiteral(","), true},
      {"activewindowv2>>55d1f0a8c2b0", true, QStringLiteral("activewindowv2"),
       QStringLiteral("55d1f0a8c2b0"), true},
      {"windowtitle>>55d1f0a8c2b0", true, QStringLiteral("windowtitle"),
       QStringLiteral("55d1f0a8c2b0"), true},
      {"closewindow>>55d1f0a8c2b0", true, QStringLiteral("closewindow"),
       QStringLiteral("55d1f0a8c2b0"), true},
      {"workspace>>2", true, QStringLiteral("workspace"), QStringLiteral("2"), true},
      {"openlayer>>waybar", true, QStringLiteral("openlayer"), QStringLiteral("waybar"), false},
      {"submap>>", true, QStringLiteral("submap"), QString(), false},
      {"no event here", false, {}, {}, false},
      {">>data", false, {}, {}, false},
  };
  for (const Case& c : cases) {
    const auto e = ParseEvent(c.line);
    ASSERT_EQ(e.has_value(), c.parsed) << c.line.constData();
    if (!e) continue;
    EXPECT_EQ(e->name, c.name) << c.line.constData();
    EXPECT_EQ(e->data, c.data) << c.line.constData();
    EXPECT_EQ(ChangesFront(*e), c.changesFront) << c.line.constData();
  }
}

TEST(HyprlandIpc, ActiveWindow) {
  const auto w = ParseActiveWindow(
      R"({"address":"0x55d1f0a8c2b0","mapped":true,"at":[0,0],"workspace":{"id":1,"name":"1"},)"
      R"("class":"org.kde.kate","title":"notes — Kate","initialClass":"org.kde.kate",)"
      R"("pid":4242,"xwayland":false})");
  ASSERT_TRUE(w.has_value());
  EXPECT_EQ(*w, (Window{QStringLiteral("0x55d1f0a8c2b0"), 4242, QStringLiteral("org.kde.kate"),
                        QStringLiteral("notes — Kate")}));
  // No window active.
  const auto none = ParseActiveWindow("{}");
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(*none, Window{});
  const auto noProcess = ParseActiveWindow(R"({"address":"0x1","pid":-1,"class":"x"})");
  ASSERT_TRUE(noProcess.has_value());
  EXPECT_EQ(noProcess->pid, 0);
  // A title that is no UTF-8 costs only its bad bytes, not the answer.
  const auto latin1 = ParseActiveWindow(
      "{\"address\":\"0x2\",\"pid\":77,\"class\":\"appB\",\"title\":\"caf\xE9\"}");
  ASSERT_TRUE(latin1.has_value());
  EXPECT_EQ(*latin1, (Window{QStringLiteral("0x2"), 77, QStringLiteral("appB"),
                             QStringLiteral("caf\uFFFD")}));
  // A title of megabytes is kept only as long as a name can be.
  const auto huge =
      ParseActiveWindow("{\"address\":\"0x3\",\"title\":\"" + QByteArray(1 << 20, 'a') + "\"}");
  ASSERT_TRUE(huge.has_value());
  EXPECT_EQ(huge->title.size(), 1024);
  EXPECT_FALSE(ParseActiveWindow("unknown request").has_value());
  EXPECT_FALSE(ParseActiveWindow("").has_value());
}

TEST(HyprlandIpc, SocketFolder) {
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  const QString sig =
      QStringLiteral("v0.41_1700000000_horalog-test-%1").arg(QCoreApplication::applicationPid());
  // Neither exists: the newer place.
  EXPECT_EQ(SocketFolder(runtime.path(), sig), runtime.path() + QStringLiteral("/hypr/") + sig);
  // Only the old one exists.
  ASSERT_TRUE(QDir().mkpath(QStringLiteral("/tmp/hypr/") + sig));
  EXPECT_EQ(SocketFolder(runtime.path(), sig), QStringLiteral("/tmp/hypr/") + sig);
  // Both: the newer one.
  ASSERT_TRUE(QDir().mkpath(runtime.path() + QStringLiteral("/hypr/") + sig));
  EXPECT_EQ(SocketFolder(runtime.path(), sig), runtime.path() + QStringLiteral("/hypr/") + sig);
  QDir(QStringLiteral("/tmp/hypr/") + sig).removeRecursively();
}

}  // namespace
