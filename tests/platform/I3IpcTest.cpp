#include "platform/linux/sway/I3Ipc.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::i3ipc;

QByteArray Header(std::uint32_t length, std::uint32_t type) {
  QByteArray h("i3-ipc");
  h.append(reinterpret_cast<const char*>(&length), 4);
  h.append(reinterpret_cast<const char*>(&type), 4);
  return h;
}

TEST(I3Ipc, FramesAndCutsMessages) {
  const QByteArray subscribe = Frame(kSubscribe, QByteArrayLiteral(R"(["window"])"));
  EXPECT_EQ(subscribe, Header(10, 2) + R"(["window"])");
  EXPECT_EQ(Frame(kGetTree, {}), Header(0, 4));

  // Two messages split at every possible place come out whole and in order.
  const QByteArray stream = Frame(kWindowEvent, "{\"a\":1}") + Frame(kGetTree, "{}");
  for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
    Reader r;
    r.Feed(stream.left(cut));
    std::vector<Message> got;
    while (auto m = r.Next()) got.push_back(*m);
    r.Feed(stream.mid(cut));
    while (auto m = r.Next()) got.push_back(*m);
    ASSERT_EQ(got.size(), 2u) << cut;
    EXPECT_EQ(got[0].type, std::uint32_t(kWindowEvent));
    EXPECT_EQ(got[0].payload, QByteArray("{\"a\":1}"));
    EXPECT_EQ(got[1].type, std::uint32_t(kGetTree));
    EXPECT_EQ(got[1].payload, QByteArray("{}"));
    EXPECT_FALSE(r.Broken());
  }
}

TEST(I3Ipc, GivesBackTheRoomOfALargeMessage) {
  // A tree of many megabytes, fed in pieces as the socket gives them, then a small event.
  const QByteArray big = Frame(kGetTree, "{\"x\":\"" + QByteArray(24 << 20, 'a') + "\"}");
  const QByteArray small = Frame(kWindowEvent, "{}");
  Reader r;
  for (qsizetype at = 0; at < big.size(); at += 1 << 20) r.Feed(big.mid(at, 1 << 20));
  r.Feed(small.left(5));
  const auto tree = r.Next();
  ASSERT_TRUE(tree.has_value());
  EXPECT_EQ(tree->payload.size(), big.size() - 14);
  EXPECT_LT(r.Capacity(), 1 << 20);
  r.Feed(small.mid(5));
  const auto event = r.Next();
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(event->payload, QByteArray("{}"));
  EXPECT_LT(r.Capacity(), 1 << 20);
}

TEST(I3Ipc, RefusesWhatIsNoIpc) {
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const std::vector<Case> cases = {
      {"wrong magic", QByteArray("i4-ipc") + QByteArray(8, '\0')},
      {"absurd length", Header(0xfffffff0u, 4)},
  };
  for (const Case& c : cases) {
    Reader r;
    r.Feed(c.bytes + Frame(kGetTree, "{}"));
    EXPECT_FALSE(r.Next().has_value()) << c.name;
    EXPECT_TRUE(r.Broken()) << c.name;
  }
}

// A tree as sway 1.7 sends it, cut down: the output, a workspace, a split holding two windows
// (one Wayland, one Xwayland), and a floating one.
const char kTree[] = R"({"id":1,"type":"root","focused":false,"nodes":[
  {"id":3,"type":"output","name":"HEADLESS-1","focused":false,"nodes":[
    {"id":4,"type":"workspace","name":"1","focused":%WS%,"nodes":[
      {"id":5,"type":"con","name":null,"focused":false,"nodes":[
        {"id":6,"type":"con","name":"notes — Kate","pid":4242,"app_id":"org.kde.kate",
         "focused":%A%,"nodes":[],"floating_nodes":[]},
        {"id":7,"type":"con","name":"xterm","pid":77,"app_id":null,
         "window_properties":{"class":"XTerm","instance":"xterm"},"focused":%B%,"nodes":[]}]}],
     "floating_nodes":[
      {"id":8,"type":"floating_con","name":"Ünïcode","pid":88,"app_id":"float",
       "focused":%C%,"nodes":[]}]}]}]})";

QByteArray Tree(const char* focused) {
  QByteArray t(kTree);
  for (const char* key : {"WS", "A", "B", "C"})
    t.replace(QByteArray("%") + key + "%", qstrcmp(key, focused) == 0 ? "true" : "false");
  return t;
}

TEST(I3Ipc, FocusedWindowOfTheTree) {
  struct Case {
    const char* focused;
    Window window;
  };
  const std::vector<Case> cases = {
      {"A", {6, 4242, QStringLiteral("org.kde.kate"), QStringLiteral("notes — Kate")}},
      {"B", {7, 77, QStringLiteral("XTerm"), QStringLiteral("xterm")}},
      {"C", {8, 88, QStringLiteral("float"), QStringLiteral("Ünïcode")}},
      {"WS", {}},    // an empty workspace has the focus
      {"none", {}},  // nothing has it
  };
  for (const Case& c : cases) {
    const auto w = FocusedWindow(Tree(c.focused));
    ASSERT_TRUE(w.has_value()) << c.focused;
    EXPECT_EQ(*w, c.window) << c.focused;
  }
  EXPECT_FALSE(FocusedWindow("not json").has_value());
  // A title that is no UTF-8, on the focused window or on another, costs only its bad bytes.
  QByteArray badOther = Tree("A");
  badOther.replace("\"xterm\"", "\"caf\xE9 \xFF\xFE\"");
  const auto other = FocusedWindow(badOther);
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(other->id, 6);
  QByteArray badFocused = Tree("B");
  badFocused.replace("\"xterm\"", "\"caf\xE9\"");
  const auto focused = FocusedWindow(badFocused);
  ASSERT_TRUE(focused.has_value());
  EXPECT_EQ(*focused, (Window{7, 77, QStringLiteral("XTerm"), QStringLiteral("caf\uFFFD")}));
  EXPECT_FALSE(FocusedWindow("[]").has_value());
}

TEST(I3Ipc, WindowEvents) {
  const auto focus = ParseWindowEvent(
      R"({"change":"focus","container":{"id":12,"type":"con","pid":900,"app_id":"foot",)"
      R"("name":"~ — foot","focused":true}})");
  ASSERT_TRUE(focus.has_value());
  EXPECT_EQ(focus->change, QStringLiteral("focus"));
  EXPECT_EQ(focus->container,
            (Window{12, 900, QStringLiteral("foot"), QStringLiteral("~ — foot")}));
  const auto title =
      ParseWindowEvent(R"({"change":"title","container":{"id":12,"pid":900,"name":"new"}})");
  ASSERT_TRUE(title.has_value());
  EXPECT_EQ(title->container.title, QStringLiteral("new"));
  // A title that is no UTF-8 (Latin-1 here) does not throw the focus change away.
  const auto latin1 = ParseWindowEvent(
      "{\"change\":\"focus\",\"container\":{\"id\":13,\"pid\":901,\"app_id\":\"appB\","
      "\"name\":\"caf\xE9\"}}");
  ASSERT_TRUE(latin1.has_value());
  EXPECT_EQ(latin1->container,
            (Window{13, 901, QStringLiteral("appB"), QStringLiteral("caf\uFFFD")}));
  // A title of megabytes is kept only as long as a name can be.
  const auto huge = ParseWindowEvent("{\"change\":\"title\",\"container\":{\"id\":13,\"name\":\"" +
                                     QByteArray(1 << 20, 'a') + "\"}}");
  ASSERT_TRUE(huge.has_value());
  EXPECT_EQ(huge->container.title, QString(kMaxTitle, u'a'));
  EXPECT_FALSE(ParseWindowEvent(R"({"change":"focus"})").has_value());
  EXPECT_FALSE(ParseWindowEvent(R"({"container":{}})").has_value());
  EXPECT_FALSE(ParseWindowEvent("{").has_value());
  EXPECT_EQ(WorkspaceChange(R"({"change":"focus","current":{}})"), QStringLiteral("focus"));
  EXPECT_EQ(WorkspaceChange("[1]"), QString());
}

}  // namespace
