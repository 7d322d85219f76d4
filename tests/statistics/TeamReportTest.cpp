// horalog-report over the data folders of two computers of a team.
#include "ProgramOutput.h"
#include "TestText.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString Team(const char* computer) {
  return qEnvironmentVariable("HORALOG_TEST_SOURCE") +
         QStringLiteral("/statistics/fixtures/team/") + S(computer);
}

struct TeamRun {
  int status = -1;
  QString out, err;
};

TeamRun TeamReport(QStringList arguments, const QStringList& folders = {Team("pc1"), Team("pc2")}) {
  for (const QString& folder : folders) arguments << S("--data") << folder;
  QProcess p;
  p.start(qEnvironmentVariable("HORALOG_BIN") + QStringLiteral("/horalog-report"), arguments);
  EXPECT_TRUE(p.waitForFinished(30000));
  return {p.exitCode(), ProgramOutput(p.readAllStandardOutput()),
          ProgramOutput(p.readAllStandardError())};
}

const QStringList kDays = {S("--user"),     S("anna"), S("--from"),
                           S("2024-03-11"), S("--to"), S("2024-03-12")};

// Each report reads the folders as one store: anna, ANNA and Anna are one user, a day's
// totals and task times are added, the first folder's task names and groups win.
TEST(TeamReport, FoldersAreOneStore) {
  struct Case {
    const char* name;
    QStringList arguments;
    QString out;
  };
  const std::vector<Case> cases = {
      {"users", {S("users")}, S("anna\nbob\n")},
      {"users json", {S("users"), S("--json")}, S("{\"users\": [\"anna\", \"bob\"]}\n")},
      {"detail csv", QStringList{S("detail")} << kDays << S("--csv"),
       S("name,application,seconds\nEditor,/usr/bin/vim,6015\nBrowser,/usr/bin/firefox,4215\n"
         "unknown_task,,1200\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TeamRun run = TeamReport(c.arguments);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, c.out);
  }
  const TeamRun week = TeamReport(QStringList{S("week")} << kDays << S("--json"));
  EXPECT_TRUE(week.out.contains(S("\"seconds1\": 10830"))) << week.out.toStdString();
  EXPECT_TRUE(week.out.contains(S("\"total1\": 11430"))) << week.out.toStdString();
  const TeamRun internet =
      TeamReport(QStringList{S("week")} << kDays << S("--task") << S("2") << S("--json"));
  EXPECT_TRUE(internet.out.contains(S("\"total1\": 4215"))) << internet.out.toStdString();
  // bob is only on the first computer
  const TeamRun bob = TeamReport({S("detail"), S("--user"), S("BOB"), S("--from"), S("2024-03-11"),
                                  S("--to"), S("2024-03-11"), S("--csv")});
  EXPECT_EQ(bob.status, 0) << bob.err.toStdString();
}

// The order of the folders decides the names, never the sums.
TEST(TeamReport, FolderOrderDecidesNames) {
  const TeamRun run =
      TeamReport(QStringList{S("detail")} << kDays << S("--csv"), {Team("pc2"), Team("pc1")});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, S("name,application,seconds\nVi,/usr/bin/vim,6015\nBrowser,/usr/bin/firefox,"
                       "4215\nunknown_task,,1200\n"));
  EXPECT_EQ(TeamReport({S("users")}, {Team("pc2"), Team("pc1")}).out, S("ANNA\nbob\n"));
}

// A folder that is not there, or a store with a total that is no time, is named in the error;
// nothing is printed as if it were a result.
TEST(TeamReport, Errors) {
  const TeamRun missing = TeamReport({S("users")}, {Team("pc1"), Team("pc9")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(missing.err.contains(S("pc9"))) << missing.err.toStdString();

  QTemporaryDir broken;
  QFile store(broken.filePath(S("hg20work.txt")));
  ASSERT_TRUE(store.open(QIODevice::WriteOnly));
  store.write("[anna\t2024_3_11]\r\ntotal=soon\r\n");
  store.close();
  const TeamRun bad = TeamReport({S("users")}, {Team("pc1"), broken.path()});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, QString());
  EXPECT_TRUE(bad.err.contains(broken.filePath(S("hg20work.txt")))) << bad.err.toStdString();
  EXPECT_TRUE(bad.err.contains(S("soon")));

  // an unknown user names the folders, not a temporary file
  const TeamRun nobody = TeamReport({S("week"), S("--user"), S("zed"), S("--period"), S("week")});
  EXPECT_EQ(nobody.status, 1);
  EXPECT_TRUE(nobody.err.contains(Team("pc1"))) << nobody.err.toStdString();
}

}  // namespace
