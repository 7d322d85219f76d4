#include "platform/linux/gnome/GnomeExtension.h"

#include "core/Error.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>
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

namespace {

void Write(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(text);
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

ino_t Inode(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

// The user's copy of the extension is brought to the one this build carries whenever it is
// not that one (an older version, the other variant after a shell upgrade, a half-written
// copy), through a new folder that takes its place; a copy that is the same stays untouched.
TEST(GnomeExtension, UserCopyBroughtUpToDate) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QString source = home.filePath(QStringLiteral("build/module"));
  const QByteArray script = "export default class HoralogExtension {}\n";
  const QByteArray metadata =
      R"({"uuid": "horalog@brannoc.org", "shell-version": ["45"], "version": 2})";
  Write(source + QStringLiteral("/extension.js"), script);
  Write(source + QStringLiteral("/metadata.json"), metadata);
  const QString extensions = home.filePath(QStringLiteral(".local/share/gnome-shell/extensions"));
  const QString target = extensions + QStringLiteral("/horalog@brannoc.org");
  const QString elsewhere = home.filePath(QStringLiteral("elsewhere"));

  struct Case {
    const char* name;
    std::function<void()> make;  // what is there before
  };
  const QByteArray oldMetadata =
      R"({"uuid": "horalog@brannoc.org", "shell-version": ["43", "44"], "version": 1})";
  const std::vector<Case> cases = {
      {"none", [] {}},
      {"the GNOME 43 variant of an older version",
       [&] {
         Write(target + QStringLiteral("/extension.js"), "function init() {}\n");
         Write(target + QStringLiteral("/metadata.json"), oldMetadata);
       }},
      {"half written",
       [&] {
         Write(target + QStringLiteral("/extension.js"), script.left(10));
         Write(target + QStringLiteral("/metadata.json"), metadata);
       }},
      {"without its script", [&] { Write(target + QStringLiteral("/metadata.json"), metadata); }},
      {"a link to a folder of the user's",
       [&] {
         Write(elsewhere + QStringLiteral("/extension.js"), "mine");
         Write(elsewhere + QStringLiteral("/metadata.json"), oldMetadata);
         QDir().mkpath(extensions);
         ASSERT_TRUE(QFile::link(elsewhere, target));
       }},
  };
  for (const Case& c : cases) {
    QDir(target).removeRecursively();
    QFile::remove(target);
    c.make();
    EXPECT_TRUE(UpdateUserCopy(source, target)) << c.name;
    EXPECT_FALSE(QFileInfo(target).isSymLink()) << c.name;
    EXPECT_EQ(Read(target + QStringLiteral("/extension.js")), script) << c.name;
    EXPECT_EQ(Read(target + QStringLiteral("/metadata.json")), metadata) << c.name;
    // Nothing left beside it: neither the new folder nor the old copy.
    EXPECT_EQ(QDir(extensions).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("horalog@brannoc.org")})
        << c.name;
  }
  // What a link pointed to is the user's, and stays.
  EXPECT_EQ(Read(elsewhere + QStringLiteral("/extension.js")), "mine");

  // The same copy again: not written at all.
  const ino_t folder = Inode(target);
  const ino_t file = Inode(target + QStringLiteral("/extension.js"));
  EXPECT_FALSE(UpdateUserCopy(source, target));
  EXPECT_EQ(Inode(target), folder);
  EXPECT_EQ(Inode(target + QStringLiteral("/extension.js")), file);

  // A build without its extension says so, and leaves the user's copy as it is.
  EXPECT_THROW(UpdateUserCopy(home.filePath(QStringLiteral("missing")), target), core::Error);
  EXPECT_EQ(Read(target + QStringLiteral("/extension.js")), script);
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
