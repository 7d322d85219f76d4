// What the installed documents say about the program (its --help, the manual page, the help
// page F1 opens, the README) is held to what the program does: the fields of
// `horalog --status --json`, the names HORALOG_FOREGROUND and HORALOG_IDLE accept, and where
// an installed tracker keeps its data.
#include "core/DataFolder.h"
#include "platform/linux/SessionSources.h"
#include "tracker/TrackerStatus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace platform::linux_session;

QString Source() { return qEnvironmentVariable("HORALOG_TEST_SOURCE") + QStringLiteral("/.."); }

QString Read(const QString& relative) {
  QFile file(Source() + u'/' + relative);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
  return QString::fromUtf8(file.readAll());
}

QString TrackerHelp() {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  p.setProcessEnvironment(env);
  p.start(qEnvironmentVariable("HORALOG_BIN") + QStringLiteral("/horalog"),
          {QStringLiteral("--help")});
  EXPECT_TRUE(p.waitForFinished(20000)) << "horalog --help did not end";
  EXPECT_EQ(p.exitCode(), 0);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The manual page as a reader sees its words: groff's "\-" is a plain hyphen.
QString ManPage() {
  return Read(QStringLiteral("data/man/horalog.1"))
      .replace(QStringLiteral("\\-"), QStringLiteral("-"));
}

// The first line that holds `marker`, from `marker` on.
QString LineFrom(const QString& text, const QString& marker) {
  const qsizetype at = text.indexOf(marker);
  if (at < 0) return {};
  const qsizetype end = text.indexOf(u'\n', at);
  return text.mid(at, end < 0 ? -1 : end - at);
}

// "HORALOG_IDLE=a|b|c" in --help and the README.
QSet<QString> Alternatives(const QString& text, const QString& variable) {
  QString line = LineFrom(text, variable + u'=').mid(variable.size() + 1);
  line = line.section(u'`', 0, 0).trimmed();
  const QStringList names = line.split(u'|', Qt::SkipEmptyParts);
  return QSet<QString>(names.begin(), names.end());
}

// ".BR a ", " b " or " c :" on the line after ".B VARIABLE" in the manual page.
QSet<QString> ManAlternatives(const QString& page, const QString& variable) {
  const qsizetype at = page.indexOf(QStringLiteral(".B ") + variable + u'\n');
  if (at < 0) return {};
  const QString line = LineFrom(page.mid(at + variable.size() + 4), QStringLiteral(".BR"));
  QString words = line.mid(3);
  words.remove(QRegularExpression(QStringLiteral("\"[^\"]*\""))).remove(u':');
  const QStringList names = words.split(u' ', Qt::SkipEmptyParts);
  return QSet<QString>(names.begin(), names.end());
}

// Every source of a kind, in the enum's order, by its name: the enum's values run from 0 and
// Name() of a value past the last is empty.
template <typename Source>
QList<Source> All() {
  QList<Source> all;
  for (int i = 0; !Name(Source(i)).isEmpty(); ++i) all << Source(i);
  return all;
}

// A session where every source could run, so that an override names what it gets.
SessionFacts EverythingOffered() {
  SessionFacts f;
  f.sessionType = QStringLiteral("wayland");
  f.waylandDisplay = QStringLiteral("wayland-0");
  f.swaySocket = QStringLiteral("/run/user/1000/sway-ipc.sock");
  f.hyprlandSignature = QStringLiteral("h");
  f.waylandConnected = f.offersExtIdleNotify = f.offersKdeIdle = f.offersWlrToplevels = true;
  f.x11Connected = f.x11HasSaver = f.offersMutterIdle = true;
  return f;
}

QString Join(const QSet<QString>& names) {
  QStringList list(names.begin(), names.end());
  list.sort();
  return list.join(u',');
}

TEST(DocumentsTest, EveryStatusFieldIsNamedInHelpAndManualPage) {
  const QString help = TrackerHelp();
  const QString man = ManPage();
  const QString readme = Read(QStringLiteral("README.md"));
  const QStringList fields = tracker::TrackerStatus().ToMap().keys();
  ASSERT_GE(fields.size(), 10);
  for (const QString& field : fields) {
    const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(field));
    EXPECT_TRUE(help.contains(word)) << "horalog --help lacks " << field.toStdString();
    EXPECT_TRUE(man.contains(word)) << "horalog.1 lacks " << field.toStdString();
    EXPECT_TRUE(readme.contains(QStringLiteral("\"%1\":").arg(field)))
        << "the README's --status --json example lacks " << field.toStdString();
  }
}

TEST(DocumentsTest, SourceOverridesAreTheNamesTheTrackerAccepts) {
  SessionFacts f = EverythingOffered();
  QSet<QString> foreground, idle;
  for (ForegroundSource s : All<ForegroundSource>()) {
    f.foregroundOverride = Name(s);
    EXPECT_EQ(PickSources(f).foreground, s) << Name(s).toStdString();
    foreground << Name(s);
  }
  for (IdleSource s : All<IdleSource>()) {
    f.idleOverride = Name(s);
    EXPECT_EQ(PickSources(f).idle, s) << Name(s).toStdString();
    idle << Name(s);
  }
  ASSERT_TRUE(foreground.contains(QStringLiteral("gnome")));
  ASSERT_TRUE(idle.contains(QStringLiteral("gnome")));

  const QString help = TrackerHelp();
  const QString man = ManPage();
  const QString readme = Read(QStringLiteral("README.md"));
  const struct {
    const char* variable;
    const QSet<QString>& names;
  } variables[] = {{"HORALOG_FOREGROUND", foreground}, {"HORALOG_IDLE", idle}};
  for (const auto& v : variables) {
    const QString variable = QString::fromLatin1(v.variable);
    const std::string expected = Join(v.names).toStdString();
    EXPECT_EQ(Join(Alternatives(help, variable)).toStdString(), expected)
        << "horalog --help on " << v.variable;
    EXPECT_EQ(Join(ManAlternatives(man, variable)).toStdString(), expected)
        << "horalog.1 on " << v.variable;
    EXPECT_EQ(Join(Alternatives(readme, variable)).toStdString(), expected)
        << "the README on " << v.variable;
  }
}

// Every document that tells where the times go names the folder an installed tracker writes
// to, not only the program's own folder.
TEST(DocumentsTest, WhereTheTimesGoNamesTheInstalledDataFolder) {
  // The names the tracker gives itself at start.
  QCoreApplication::setOrganizationName(QStringLiteral("Brannoc"));
  QCoreApplication::setApplicationName(QStringLiteral("Horalog"));
  QTemporaryDir prefix;
  ASSERT_TRUE(prefix.isValid());
  ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
  ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("share/horalog")));
  const QString installed =
      QDir::cleanPath(core::DataFolder(prefix.path() + QStringLiteral("/bin")));
  const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  ASSERT_TRUE(installed.startsWith(dataHome + u'/')) << installed.toStdString();
  // As the documents write it: under the default XDG_DATA_HOME.
  const QString folder = QStringLiteral("~/.local/share") + installed.mid(dataHome.size()) + u'/';

  const struct {
    const char* document;
    QString text;
  } documents[] = {{"docs/help/horalog.html", Read(QStringLiteral("docs/help/horalog.html"))},
                   {"data/man/horalog.1", ManPage()},
                   {"data/man/horalog-report.1", Read(QStringLiteral("data/man/horalog-report.1"))},
                   {"README.md", Read(QStringLiteral("README.md"))}};
  for (const auto& d : documents) {
    ASSERT_TRUE(d.text.contains(QStringLiteral("hg20work.txt"))) << d.document;
    EXPECT_TRUE(d.text.contains(folder)) << d.document << " does not name " << folder.toStdString();
  }
}

}  // namespace
