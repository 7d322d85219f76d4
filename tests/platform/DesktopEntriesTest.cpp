#include "TestText.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/IconIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Characters that the desktop would read as its own are escaped in the Exec value, and the
// reader of Exec values gives the program back as one word.
TEST(DesktopEntries, ExecArgumentQuoting) {
  const struct {
    const char* program;
    const char* exec;
  } cases[] = {
      {"/usr/bin/horalog", "\"/usr/bin/horalog\""},
      {"/a b/$x`y\"z", "\"/a b/\\\\$x\\\\`y\\\\\"z\""},
      {"/a\\b", "\"/a\\\\\\\\b\""},
      {"/100%/h", "\"/100%%/h\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(platform::DesktopExecArgument(S(c.program)), S(c.exec));
    EXPECT_EQ(platform::ExecArguments(platform::DesktopExecArgument(S(c.program))),
              QStringList{S(c.program)});
  }
}

class DesktopEntryFiles : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Write(const QString& relative, const QByteArray& text) {
    const QString file = dir_.filePath(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return file;
  }
  QString Program(const QString& relative) {
    const QString file = Write(relative, "#!/bin/sh\n");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return file;
  }
  QTemporaryDir dir_;
};

// Only the [Desktop Entry] group counts, its keys and values trimmed; localised keys and the
// groups of actions are other keys.
TEST_F(DesktopEntryFiles, ReadsTheEntryGroup) {
  const struct {
    const char* name;
    const char* text;
    platform::DesktopEntry expected;
  } cases[] = {
      {"all keys",
       "# comment\n[Desktop Entry]\nType=Application\nExec=foot -e sh\nTryExec=foot\n"
       "Icon=foot\nPath=/srv\nStartupWMClass=Foot\nNoDisplay=true\nHidden=true\n",
       {S("foot -e sh"), S("foot"), S("foot"), S("/srv"), S("Foot"), true, true}},
      {"spaces around keys and values",
       "  [Desktop Entry]  \n Exec = a b \nIcon=  x  \nNoDisplay = false\n",
       {S("a b"), {}, S("x"), {}, {}, false, false}},
      {"other groups and localised keys",
       "[Desktop Action new]\nExec=wrong\n[Desktop Entry]\nIcon[de]=de\nExec=right\n"
       "[Desktop Action x]\nIcon=none\n",
       {S("right"), {}, {}, {}, {}, false, false}},
      {"no group", "Exec=nothing\n", {}},
      {"lines without a key",
       "[Desktop Entry]\n=value\nExec\nIcon=i\n",
       {{}, {}, S("i"), {}, {}, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto entry = platform::ReadDesktopEntry(Write(S("e.desktop"), c.text));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->exec, c.expected.exec);
    EXPECT_EQ(entry->tryExec, c.expected.tryExec);
    EXPECT_EQ(entry->icon, c.expected.icon);
    EXPECT_EQ(entry->folder, c.expected.folder);
    EXPECT_EQ(entry->wmClass, c.expected.wmClass);
    EXPECT_EQ(entry->noDisplay, c.expected.noDisplay);
    EXPECT_EQ(entry->hidden, c.expected.hidden);
  }
  EXPECT_FALSE(platform::ReadDesktopEntry(dir_.filePath(S("missing.desktop"))));
}

// A program's icon is the one of the first entry (in folder order, subfolders included) whose
// Exec or TryExec starts it; an entry without an icon names none.
TEST_F(DesktopEntryFiles, IconsOfPrograms) {
  const QString editor = Program(S("bin/editor"));
  const QString viewer = Program(S("bin/viewer"));
  const QString player = Program(S("bin/player"));
  const QString user = dir_.filePath(S("user/applications"));
  const QString system = dir_.filePath(S("system/applications"));
  Write(S("user/applications/editor.desktop"), "[Desktop Entry]\nExec=editor %F\nIcon=mine\n");
  Write(S("system/applications/editor.desktop"), "[Desktop Entry]\nExec=editor\nIcon=system\n");
  Write(S("system/applications/kde/viewer.desktop"),
        "[Desktop Entry]\nTryExec=" + viewer.toUtf8() + "\nExec=gone\nIcon=/icons/viewer.png\n");
  Write(S("system/applications/player.desktop"), "[Desktop Entry]\nExec=player\n");
  Write(S("system/applications/notes.txt"), "[Desktop Entry]\nExec=player\nIcon=text\n");
  const QHash<QString, QString> icons =
      platform::ProgramIcons({user, system}, {dir_.filePath(S("bin"))});
  EXPECT_EQ(icons.value(editor), S("mine"));
  EXPECT_EQ(icons.value(viewer), S("/icons/viewer.png"));
  EXPECT_FALSE(icons.contains(player));
  EXPECT_EQ(icons.size(), 2);
}

}  // namespace
