#include "platform/linux/gnome/GnomeExtension.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform::gnome;

// GNOME 45 changed how extensions are loaded; an older or unreadable version gets the old kind.
TEST(GnomeExtension, VariantPerShellVersion) {
  const std::vector<std::pair<const char*, Variant>> cases = {
      {"43.9", Variant::Legacy}, {"44.0", Variant::Legacy},   {"45.rc", Variant::Module},
      {"45.0", Variant::Module}, {"46", Variant::Module},     {"", Variant::Legacy},
      {"abc", Variant::Legacy},  {"3.38.4", Variant::Legacy},
  };
  for (const auto& [version, expected] : cases)
    EXPECT_EQ(VariantFor(QString::fromLatin1(version)), expected) << version;
}

// The list of enabled extensions is read and written as gsettings prints it; adding ours must
// keep every other entry as it was.
TEST(GnomeExtension, StringListsRoundTrip) {
  struct Case {
    const char* text;
    QStringList list;
  };
  const std::vector<Case> cases = {
      {"@as []", {}},
      {"['a@b.org']", {QStringLiteral("a@b.org")}},
      {"['a@b.org', 'ubuntu-dock@ubuntu.com']",
       {QStringLiteral("a@b.org"), QStringLiteral("ubuntu-dock@ubuntu.com")}},
      {R"(['it\'s'])", {QStringLiteral("it's")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseStringList(QString::fromLatin1(c.text)), c.list) << c.text;
    EXPECT_EQ(StringListText(c.list), QString::fromLatin1(c.text)) << c.text;
  }
  EXPECT_EQ(ParseStringList(QStringLiteral("[\"x@y\"]\n")), QStringList{QStringLiteral("x@y")});
}

TEST(GnomeExtension, UserFolder) {
  EXPECT_EQ(UserFolder(QStringLiteral("/home/ann/.local/share")),
            QStringLiteral("/home/ann/.local/share/gnome-shell/extensions/horalog@brannoc.org"));
}

// The advice comes once, after the extension stayed silent for the grace time outside a lock;
// a lock or an answer starts the grace time anew.
TEST(GnomeExtension, AdviceOnceAfterSilence) {
  struct Step {
    std::int64_t at;
    bool answering;
    bool locked;
    bool due;
  };
  constexpr std::int64_t g = AdviceTimer::kGraceMs;
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"silent from the start",
       {{1000, false, false, false},
        {g - 1, false, false, false},
        {g, false, false, true},
        {g + 1000, false, false, false}}},
      {"answering all along", {{g, true, false, false}, {3 * g, true, false, false}}},
      {"locked for a while",
       {{g - 1, false, true, false},
        {g + 10, false, false, false},
        {2 * g - 2, false, false, false},
        {2 * g - 1, false, false, true}}},
      {"gone after answering (disabled by the user)",
       {{1000, true, false, false},
        {1000 + g - 1, false, false, false},
        {1000 + g, false, false, true}}},
  };
  for (const Case& c : cases) {
    AdviceTimer timer(0);
    for (const Step& s : c.steps)
      EXPECT_EQ(timer.Due(s.at, s.answering, s.locked), s.due) << c.name << " at " << s.at;
  }
  AdviceTimer declined(0);
  declined.Done();
  EXPECT_FALSE(declined.Due(10 * g, false, false));
}

}  // namespace
