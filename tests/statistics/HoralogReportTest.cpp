// horalog-report, run as a program on small stores.
#include "ProgramOutput.h"
#include "core/FormatSettings.h"
#include "options/TaskCatalogue.h"
#include "store/StatisticsStore.h"

#include "TestText.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString Fixtures() {
  return qEnvironmentVariable("HORALOG_TEST_SOURCE") + QStringLiteral("/statistics/fixtures");
}

struct ReportRun {
  int status = -1;
  QString out, err;
  QJsonObject json() const { return QJsonDocument::fromJson(out.toUtf8()).object(); }
};

ReportRun Report(QStringList arguments, const QString& data = Fixtures()) {
  if (!data.isEmpty()) arguments << S("--data") << data;
  QProcess p;
  p.start(qEnvironmentVariable("HORALOG_BIN") + QStringLiteral("/horalog-report"), arguments);
  EXPECT_TRUE(p.waitForFinished(30000));
  return {p.exitCode(), ProgramOutput(p.readAllStandardOutput()),
          ProgramOutput(p.readAllStandardError())};
}

QStringList Week(const char* from, const char* to) {
  return {S("week"), S("--user"), S("anna"), S("--from"), S(from), S("--to"), S(to)};
}

// The users list is the tracker's: one name per user in any case, no section without a TAB.
TEST(HoralogReportTest, Users) {
  const ReportRun run = Report({S("users"), S("--json")});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, S("{\"users\": [\"anna\", \"bob\"]}\n"));
  EXPECT_EQ(Report({S("users")}).out, S("anna\nbob\n"));
}

// The JSON of the week: fields in their documented order, every day, every row, seconds.
TEST(HoralogReportTest, WeekJson) {
  const ReportRun run =
      Report(Week("2024-03-10", "2024-03-11") << S("--compare") << S("2") << S("--json"));
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, S("{\"user\": \"anna\", \"from\": \"2024-03-10\", \"to\": \"2024-03-11\", "
                       "\"weekStart\": \"monday\", \"task\": \"total\", \"compare\": \"2\", "
                       "\"periodDays\": 2, \"firstColumn\": 6, \"rows\": 2, \"days\": ["
                       "{\"date\": \"2024-03-10\", \"row\": 0, \"column\": 6, \"seconds1\": 7200, "
                       "\"seconds2\": 0}, "
                       "{\"date\": \"2024-03-11\", \"row\": 1, \"column\": 0, \"seconds1\": 3600, "
                       "\"seconds2\": 3600}], "
                       "\"weeks\": [{\"row\": 0, \"seconds1\": 7200, \"seconds2\": 0}, "
                       "{\"row\": 1, \"seconds1\": 3600, \"seconds2\": 3600}], "
                       "\"total1\": 10800, \"total2\": 3600, \"percent\": 33.33}\n"));
}

// Period options give the window's periods; the percentage is null without a quotient.
TEST(HoralogReportTest, WeekPeriods) {
  struct C {
    const char* what;
    QStringList arguments;
    const char* from;
    const char* to;
    int periodDays, firstColumn, rows;
    qint64 total1;
    QJsonValue percent;
  } cases[] = {
      {"end before start", Week("2024-03-11", "2024-03-05"), "2024-03-05", "2024-03-05", 1, 1, 1,
       14400, QJsonValue::Null},
      {"month on 15 March of a leap year",
       {S("week"), S("--user"), S("anna"), S("--period"), S("month"), S("--until"),
        S("2024-03-15")},
       "2024-02-16",
       "2024-03-15",
       29,
       4,
       5,
       54000,
       QJsonValue::Null},
      {"week, Sunday rows",
       {S("week"), S("--user"), S("anna"), S("--period=week"), S("--until=2024-03-10"),
        S("--week-start"), S("sunday")},
       "2024-03-04",
       "2024-03-10",
       7,
       1,
       2,
       50400,
       QJsonValue::Null},
      {"zero main total",
       Week("2024-03-04", "2024-03-10") << S("--task") << S("Steam") << S("--compare") << S("2"),
       "2024-03-04", "2024-03-10", 7, 0, 1, 0, QJsonValue::Null},
      {"a task name",
       Week("2024-03-04", "2024-03-10")
           << S("--task") << S("Editor") << S("--compare") << S("total"),
       "2024-03-04", "2024-03-10", 7, 0, 1, 14400, 350.0},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.what);
    const ReportRun run = Report(QStringList(c.arguments) << S("--json"));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject o = run.json();
    EXPECT_EQ(o[S("from")].toString(), S(c.from));
    EXPECT_EQ(o[S("to")].toString(), S(c.to));
    EXPECT_EQ(o[S("periodDays")].toInt(), c.periodDays);
    EXPECT_EQ(o[S("firstColumn")].toInt(), c.firstColumn);
    EXPECT_EQ(o[S("rows")].toInt(), c.rows);
    EXPECT_EQ(o[S("days")].toArray().size(), c.periodDays);
    EXPECT_EQ(o[S("weeks")].toArray().size(), c.rows);
    EXPECT_EQ(o[S("total1")].toInteger(), c.total1);
    EXPECT_EQ(o[S("percent")], c.percent);
  }
}

// The readable week shows the day labels, the week totals and the window's totals lines; CSV
// has one line per day.
TEST(HoralogReportTest, WeekTextAndCsv) {
  const ReportRun text = Report(Week("2024-03-04", "2024-03-10") << S("--compare") << S("1"));
  EXPECT_EQ(text.status, 0);
  EXPECT_TRUE(text.out.contains(S("04/03     05/03     06/03"))) << text.out.toStdString();
  EXPECT_TRUE(text.out.contains(S("08:00:00  04:00:00"))) << text.out.toStdString();
  EXPECT_TRUE(text.out.contains(S("14:00\n"))) << text.out.toStdString();
  EXPECT_TRUE(text.out.contains(S(": 04:45   (33.93%)\n"))) << text.out.toStdString();
  // A row that starts later in the week keeps its days under their titles.
  const ReportRun sunday =
      Report(Week("2024-03-04", "2024-03-10") << S("--week-start") << S("sunday"));
  EXPECT_TRUE(sunday.out.contains(S("\nSun       Mon       Tue")));
  EXPECT_TRUE(sunday.out.contains(S("\n          04/03     05/03"))) << sunday.out.toStdString();
  EXPECT_TRUE(sunday.out.contains(S("\n          08:00:00  04:00:00"))) << sunday.out.toStdString();
  const ReportRun csv = Report(Week("2024-03-04", "2024-03-10") << S("--csv"));
  EXPECT_EQ(csv.status, 0);
  const QStringList lines = csv.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 8);
  EXPECT_EQ(lines[0], S("date,row,column,seconds1,seconds2"));
  EXPECT_EQ(lines[1], S("2024-03-04,0,0,28800,0"));
}

// The detail lists every task once, largest first, with its first application; then the
// time of no known application and of the group .Hidden, and the period's whole total.
TEST(HoralogReportTest, Detail) {
  const QStringList args = {S("detail"),     S("--user"), S("anna"),      S("--from"),
                            S("2024-03-04"), S("--to"),   S("2024-03-11")};
  const ReportRun run = Report(QStringList(args) << S("--json"));
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_EQ(run.out,
            S("{\"user\": \"anna\", \"from\": \"2024-03-04\", \"to\": \"2024-03-11\", \"tasks\": ["
              "{\"name\": \"Editor\", \"application\": \"/usr/bin/emacs\", \"seconds\": 14400}, "
              "{\"name\": \"Browser\", \"application\": \"/usr/bin/chromium\", \"seconds\": 9000}, "
              "{\"name\": \"Monitor\", \"application\": \"/usr/bin/top\", \"seconds\": 7200}, "
              "{\"name\": \"editor\", \"application\": \"/opt/nano\", \"seconds\": 2700}], "
              "\"grandTotal\": 33300, \"unknownTask\": 1, \"hidden\": 10800, \"total\": 54000}\n"));
  const ReportRun csv = Report(QStringList(args) << S("--csv"));
  EXPECT_TRUE(csv.out.startsWith(S("name,application,seconds\nEditor,/usr/bin/emacs,14400\n")));
  EXPECT_TRUE(csv.out.endsWith(S("\neditor,/opt/nano,2700\nunknown_task,,1\n")))
      << csv.out.toStdString();
  const ReportRun text = Report(args);
  EXPECT_TRUE(text.out.contains(S("\nEditor        04:00:00  /usr/bin/emacs\n")))
      << text.out.toStdString();
  EXPECT_TRUE(
      text.out.endsWith(S("\neditor        00:45:00  /opt/nano\n\nGrand total: 09:15\n\n"
                          "unknown_task  00:00:01\n.Hidden       03:00:00\n\nTotal: 15:00\n")))
      << text.out.toStdString();
}

// In text form the times of the detail stand in one column, whatever the names' lengths: a
// name longer than the column is cut with an ellipsis instead of running into its time.
TEST(HoralogReportTest, DetailTextColumns) {
  core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
  QTemporaryDir dir;
  const QString names[] = {S("Short"), S("A name of exactly forty-one characters ok"),
                           S("Image manipulation program with a very long name that goes on "
                             "and on beyond any column")};
  QStringList dayList;
  options::TaskCatalogue catalogue;
  int n = 0;
  for (const QString& name : names) {
    const QString application = S("/usr/bin/app") + QString::number(++n);
    dayList << application + S("=0") + QString::number(n) + S(":00:00");
    catalogue.Add(options::TaskCatalogue::NewEntry(application, name));
  }
  const store::StatisticsStore store(dir.filePath(S("hg20work.txt")));
  store.WriteDay(store::SectionName(S("anna"), QDate(2024, 3, 4)), S("06:00:00"), dayList);
  catalogue.Save(dir.filePath(S("hg20task.txt")));
  const ReportRun text = Report({S("detail"), S("--user"), S("anna"), S("--from"), S("2024-03-04"),
                                 S("--to"), S("2024-03-04")},
                                dir.path());
  ASSERT_EQ(text.status, 0) << text.err.toStdString();
  QList<qsizetype> columns;
  for (const QString& line : text.out.split(u'\n')) {
    if (!line.contains(S("/usr/bin/app"))) continue;
    const qsizetype at = line.indexOf(QRegularExpression(S("0\\d:00:00")));
    ASSERT_GT(at, 0) << line.toStdString();
    EXPECT_EQ(line.at(at - 1), u' ') << line.toStdString();
    columns << at;
  }
  ASSERT_EQ(columns.size(), 3) << text.out.toStdString();
  EXPECT_EQ(columns[0], columns[1]);
  EXPECT_EQ(columns[1], columns[2]);
  EXPECT_TRUE(text.out.contains(QChar(0x2026))) << text.out.toStdString();
  EXPECT_TRUE(text.out.contains(names[1])) << text.out.toStdString();
}

// A store edited by hand: blanks around the header and the names, a quoted time, and an
// application path with "=". Every task keeps its time, the time of no known application is
// told apart, and the detail's total is the week's total.
TEST(HoralogReportTest, HandEditedStore) {
  const QString data = Fixtures() + S("/hand-edited");
  EXPECT_EQ(Report({S("users")}, data).out, S("zed\n"));
  const QStringList day = {S("--user"),     S("zed"),  S("--from"),
                           S("2024-03-04"), S("--to"), S("2024-03-04")};
  const ReportRun detail = Report(QStringList{S("detail")} << day << S("--json"), data);
  ASSERT_EQ(detail.status, 0) << detail.err.toStdString();
  EXPECT_EQ(detail.out,
            S("{\"user\": \"zed\", \"from\": \"2024-03-04\", \"to\": \"2024-03-04\", \"tasks\": ["
              "{\"name\": \"Calculator\", \"application\": \"/usr/bin/calc\", \"seconds\": 1800}, "
              "{\"name\": \"Editor\", \"application\": \"/opt/ed=it\", \"seconds\": 1500}], "
              "\"grandTotal\": 3300, \"unknownTask\": 10, \"hidden\": 0, \"total\": 3310}\n"));
  struct C {
    const char* task;
    qint64 seconds;
  } cases[] = {{"total", 3310}, {"1", 1500}, {"5", 1800}, {"Editor", 1500}};
  for (const C& c : cases) {
    SCOPED_TRACE(c.task);
    const ReportRun week =
        Report(QStringList{S("week")} << day << S("--task") << S(c.task) << S("--json"), data);
    ASSERT_EQ(week.status, 0) << week.err.toStdString();
    EXPECT_EQ(week.json()[S("total1")].toInteger(), c.seconds);
  }
}

// A user or a key that names nothing is an error of its own (status 1), not a table of zeros;
// a user matches in any case and without the blanks around it.
TEST(HoralogReportTest, UnknownUserOrKey) {
  struct C {
    const char* what;
    QStringList arguments;
    const char* message;
  } cases[] = {
      {"unknown user",
       {S("week"), S("--user"), S("nobody"), S("--period"), S("day")},
       "unknown user \"nobody\""},
      {"unknown user, detail",
       {S("detail"), S("--user=nobody"), S("--period=week"), S("--csv")},
       "unknown user \"nobody\""},
      {"no such group", Week("2024-03-04", "2024-03-10") << S("--task") << S("7"),
       "--task: there is no group \"7\""},
      {"the hidden group", Week("2024-03-04", "2024-03-10") << S("--task") << S("0"),
       "no group \"0\""},
      {"a group with a leading zero", Week("2024-03-04", "2024-03-10") << S("--task") << S("01"),
       "no group \"01\""},
      {"no such name", Week("2024-03-04", "2024-03-10") << S("--task") << S("Nothing"),
       "--task: no task is named \"Nothing\""},
      {"a name in another case", Week("2024-03-04", "2024-03-10") << S("--task") << S("EDITOR"),
       "no task is named \"EDITOR\""},
      {"a hidden task", Week("2024-03-04", "2024-03-10") << S("--task") << S("Secret"),
       "no task is named \"Secret\""},
      {"none as the main key", Week("2024-03-04", "2024-03-10") << S("--task") << S("none"),
       "no task is named \"none\""},
      {"no such compared group", Week("2024-03-04", "2024-03-10") << S("--compare") << S("9"),
       "--compare: there is no group \"9\""},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.what);
    const ReportRun run = Report(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains(S(c.message))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  }
  for (const char* user : {"ANNA", " anna "}) {
    SCOPED_TRACE(user);
    const ReportRun run = Report({S("week"), S("--user"), S(user), S("--from"), S("2024-03-04"),
                                  S("--to"), S("2024-03-10"), S("--json")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.json()[S("total1")].toInteger(), 14 * 3600);
  }
}

// The readable week: a week without time shows its day labels only; in a week with time both
// totals are written, so no line of times is blank and compared times stay on their own line.
TEST(HoralogReportTest, WeekTextHasNoBlankTimeLines) {
  struct C {
    const char* what;
    QStringList arguments;
    const char* text;
  } cases[] = {
      {"one key", Week("2024-02-26", "2024-03-17"),
       "anna: 26/02/2024 - 17/03/2024    total\n"
       "\n"
       "Mon       Tue       Wed       Thu       Fri       Sat       Sun       Week\n"
       "\n"
       "26/02     27/02     28/02     29/02     01/03     02/03     03/03\n"
       "\n"
       "04/03     05/03     06/03     07/03     08/03     09/03     10/03\n"
       "08:00:00  04:00:00                                          02:00:00  14:00\n"
       "\n"
       "11/03     12/03     13/03     14/03     15/03     16/03     17/03\n"
       "01:00:00                                                              01:00\n"
       "\n"
       "Total: 15:00\n"},
      {"main key without time",
       Week("2024-03-04", "2024-03-11")
           << S("--task") << S("Steam") << S("--compare") << S("total"),
       "anna: 04/03/2024 - 11/03/2024    Steam / total\n"
       "\n"
       "Mon       Tue       Wed       Thu       Fri       Sat       Sun       Week\n"
       "\n"
       "04/03     05/03     06/03     07/03     08/03     09/03     10/03\n"
       "                                                                      00:00\n"
       "08:00:00  04:00:00                                          02:00:00  14:00\n"
       "\n"
       "11/03\n"
       "                                                                      00:00\n"
       "01:00:00                                                              01:00\n"
       "\n"
       "Total: 00:00\n"
       "Compared: 15:00   ()\n"},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.what);
    const ReportRun run = Report(c.arguments);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, S(c.text));
  }
}

// --csv: a task name that starts like a spreadsheet formula gets a leading ', so that it stays
// a text; a name with such a sign further in is left as it is.
TEST(HoralogReportTest, CsvGuardsFormulas) {
  core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
  QTemporaryDir dir;
  struct C {
    const char* name;
    const char* field;
  } cases[] = {
      {"=SUM(A1:A9)", "'=SUM(A1:A9)"}, {"+1 day", "'+1 day"}, {"-rf", "'-rf"}, {"@home", "'@home"},
      {"=A1,B1", "\"'=A1,B1\""},       {"a=b+c", "a=b+c"},
  };
  QStringList dayList;
  options::TaskCatalogue catalogue;
  int seconds = 0;
  for (const C& c : cases) {
    const QString application = S("/usr/bin/app") + QString::number(++seconds);
    dayList << application + S("=00:00:0") + QString::number(seconds);
    catalogue.Add(options::TaskCatalogue::NewEntry(application, S(c.name)));
  }
  const store::StatisticsStore store(dir.filePath(S("hg20work.txt")));
  store.WriteDay(store::SectionName(S("anna"), QDate(2024, 3, 4)), S("00:00:21"), dayList);
  catalogue.Save(dir.filePath(S("hg20task.txt")));
  const ReportRun csv = Report({S("detail"), S("--user"), S("anna"), S("--from"), S("2024-03-04"),
                                S("--to"), S("2024-03-04"), S("--csv")},
                               dir.path());
  ASSERT_EQ(csv.status, 0) << csv.err.toStdString();
  const QStringList lines = csv.out.split(u'\n', Qt::SkipEmptyParts);
  seconds = 0;
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    ++seconds;
    EXPECT_TRUE(lines.contains(S(c.field) + S(",/usr/bin/app") + QString::number(seconds) + u',' +
                               QString::number(seconds)))
        << csv.out.toStdString();
  }
}

// Bad input is named, with status 2 and nothing on standard output.
TEST(HoralogReportTest, BadInput) {
  struct C {
    const char* what;
    QStringList arguments;
    const char* message;
  } cases[] = {
      {"no command", {}, "no command"},
      {"unknown command", {S("month")}, "unknown command"},
      {"unknown option", {S("users"), S("--verbose")}, "--verbose"},
      {"option of another command", {S("users"), S("--csv")}, "--csv"},
      {"task for the detail",
       {S("detail"), S("--user"), S("anna"), S("--period"), S("day"), S("--task"), S("1")},
       "--task"},
      {"missing user", {S("week"), S("--period"), S("day")}, "missing --user"},
      {"no such day", Week("2024-02-30", "2024-03-01"), "2024-02-30"},
      {"not ISO", Week("2024-3-4", "2024-03-05"), "2024-3-4"},
      {"no period", {S("week"), S("--user"), S("anna")}, "--period"},
      {"from without to",
       {S("week"), S("--user"), S("anna"), S("--from"), S("2024-03-04")},
       "--to"},
      {"both kinds of period", Week("2024-03-04", "2024-03-05") << S("--period") << S("day"),
       "both"},
      {"until without period", Week("2024-03-04", "2024-03-05") << S("--until=2024-03-05"),
       "--until"},
      {"bad period", {S("week"), S("--user"), S("anna"), S("--period"), S("year")}, "year"},
      {"bad week start", Week("2024-03-04", "2024-03-05") << S("--week-start=friday"), "friday"},
      {"two formats", Week("2024-03-04", "2024-03-05") << S("--json") << S("--csv"), "--csv"},
      {"value missing", {S("week"), S("--user")}, "--user needs a value"},
      {"no such folder", {S("users"), S("--data"), S("/nonexistent/horalog")}, "no folder"},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.what);
    const ReportRun run = Report(c.arguments, QString());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains(S(c.message))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  }
  const ReportRun help = Report({S("week"), S("--help")}, QString());
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.contains(S("--compare KEY")));
}

// A folder without a store has no users: an empty list, and any user is unknown.
TEST(HoralogReportTest, MissingStore) {
  QTemporaryDir empty;
  const ReportRun users = Report({S("users"), S("--json")}, empty.path());
  EXPECT_EQ(users.status, 0);
  EXPECT_EQ(users.out, S("{\"users\": []}\n"));
  const ReportRun week = Report(Week("2024-03-04", "2024-03-05") << S("--json"), empty.path());
  EXPECT_EQ(week.status, 1);
  EXPECT_TRUE(week.err.contains(S("unknown user \"anna\""))) << week.err.toStdString();
  const ReportRun detail =
      Report({S("detail"), S("--user=anna"), S("--period=week"), S("--json")}, empty.path());
  EXPECT_EQ(detail.status, 1);
  EXPECT_TRUE(detail.out.isEmpty());
}

// A store that exists but cannot be read is reported with status 1.
TEST(HoralogReportTest, UnreadableStore) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(S("hg20work.txt")));
  const ReportRun run = Report(Week("2024-03-04", "2024-03-05"), dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.err.contains(S("hg20work.txt"))) << run.err.toStdString();
}

// Files as the tracker writes them read back through the report.
TEST(HoralogReportTest, StoreWrittenByTheTracker) {
  core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
  QTemporaryDir dir;
  const store::StatisticsStore store(dir.filePath(S("hg20work.txt")));
  const QString anna = S("anna smith");
  store.WriteDay(store::SectionName(anna, QDate(2025, 12, 31)), S("03:00:05"),
                 {S("unknown_task=00:00:05"), S("/usr/bin/vim=03:00:00")});
  store.WriteDay(store::SectionName(anna, QDate(2026, 1, 1)), S("01:00:00"),
                 {S("/usr/bin/vim=00:30:00"), S("/usr/bin/firefox=00:30:00")});
  options::TaskCatalogue catalogue;
  catalogue.Add(options::TaskCatalogue::NewEntry(S("/usr/bin/vim"), S("Editor")));
  catalogue.Add(options::TaskCatalogue::NewEntry(S("/usr/bin/firefox"), S("Browser")));
  catalogue.Save(dir.filePath(S("hg20task.txt")));

  EXPECT_EQ(Report({S("users"), S("--json")}, dir.path()).out,
            S("{\"users\": [\"anna smith\"]}\n"));
  const ReportRun week = Report({S("week"), S("--user"), anna, S("--from"), S("2025-12-31"),
                                 S("--to"), S("2026-01-01"), S("--compare"), S("1"), S("--json")},
                                dir.path());
  ASSERT_EQ(week.status, 0) << week.err.toStdString();
  EXPECT_EQ(week.json()[S("total1")].toInt(), 4 * 3600 + 5);
  EXPECT_EQ(week.json()[S("total2")].toInt(), 4 * 3600);
  const ReportRun detail = Report({S("detail"), S("--user"), anna, S("--from"), S("2025-12-31"),
                                   S("--to"), S("2026-01-01"), S("--json")},
                                  dir.path());
  const QJsonArray tasks = detail.json()[S("tasks")].toArray();
  ASSERT_EQ(tasks.size(), 2);
  EXPECT_EQ(tasks[0].toObject()[S("name")].toString(), S("Editor"));
  EXPECT_EQ(tasks[0].toObject()[S("seconds")].toInt(), 3 * 3600 + 1800);
  EXPECT_EQ(detail.json()[S("unknownTask")].toInt(), 5);
  // Every counted second is in the detail, as in the week.
  EXPECT_EQ(detail.json()[S("total")].toInt(), week.json()[S("total1")].toInt());
  EXPECT_EQ(detail.json()[S("grandTotal")].toInt() + detail.json()[S("unknownTask")].toInt(),
            detail.json()[S("total")].toInt());
}

// The totals of the detail, on a store with time of no known application and of the group
// .Hidden: the grand total is the sum of the listed tasks (the statistics window's grand
// total), and the total is the whole period's (the week table's), which holds the other two
// times as well. Text, JSON and CSV say the same.
TEST(HoralogReportTest, DetailTotals) {
  const QString data = Fixtures() + S("/totals");
  const QStringList week = {S("--user"),     S("anna"), S("--from"),
                            S("2024-03-09"), S("--to"), S("2024-03-15")};
  const ReportRun text = Report(QStringList{S("detail")} << week, data);
  ASSERT_EQ(text.status, 0) << text.err.toStdString();
  EXPECT_EQ(text.out, S("anna: 09/03/2024 - 15/03/2024\n\n"
                        "Editor        14:00:00  /usr/bin/vim\n"
                        "Browser       01:00:00  /usr/bin/firefox\n\n"
                        "Grand total: 15:00\n\n"
                        "unknown_task  00:30:10\n"
                        ".Hidden       10:00:00\n\n"
                        "Total: 1 day 01:30\n"));
  const ReportRun json = Report(QStringList{S("detail")} << week << S("--json"), data);
  const QJsonObject o = json.json();
  EXPECT_EQ(o[S("tasks")].toArray().size(), 2);
  EXPECT_EQ(o[S("grandTotal")].toInt(), 15 * 3600);
  EXPECT_EQ(o[S("unknownTask")].toInt(), 30 * 60 + 10);
  EXPECT_EQ(o[S("hidden")].toInt(), 10 * 3600);
  EXPECT_EQ(o[S("total")].toInt(), 25 * 3600 + 30 * 60 + 10);
  const ReportRun table = Report(QStringList{S("week")} << week << S("--json"), data);
  EXPECT_EQ(table.json()[S("total1")].toInt(), o[S("total")].toInt());
  const ReportRun csv = Report(QStringList{S("detail")} << week << S("--csv"), data);
  EXPECT_EQ(csv.out, S("name,application,seconds\nEditor,/usr/bin/vim,50400\n"
                       "Browser,/usr/bin/firefox,3600\nunknown_task,,1810\n"));
}

// An application that a window named is reported by that name, in every format, and its time
// is its own: not the day's total, not a section of its own.
TEST(HoralogReportTest, NamesChosenByWindows) {
  core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
  QTemporaryDir dir;
  using options::TaskCatalogue;
  const QString evil = TaskCatalogue::TaskKey(S("[evil]"));
  const QString total = TaskCatalogue::TaskKey(S("total"));
  store::StatisticsStore(dir.filePath(S("hg20work.txt")))
      .WriteDay(store::SectionName(S("anna"), QDate(2026, 1, 1)), S("00:03:00"),
                {evil + S("=00:01:00"), total + S("=00:02:00")});
  TaskCatalogue catalogue;
  catalogue.Add(TaskCatalogue::NewEntry(evil, S("Evil")));
  catalogue.Add(TaskCatalogue::NewEntry(total, S("Sum")));
  catalogue.Save(dir.filePath(S("hg20task.txt")));

  QStringList detail = {S("detail"),     S("--user"), S("anna"),      S("--from"),
                        S("2026-01-01"), S("--to"),   S("2026-01-01")};
  const ReportRun json = Report(QStringList(detail) << S("--json"), dir.path());
  ASSERT_EQ(json.status, 0) << json.err.toStdString();
  const QJsonArray tasks = json.json()[S("tasks")].toArray();
  ASSERT_EQ(tasks.size(), 2);
  EXPECT_EQ(tasks[0].toObject()[S("application")].toString(), S("total"));
  EXPECT_EQ(tasks[0].toObject()[S("seconds")].toInt(), 120);
  EXPECT_EQ(tasks[1].toObject()[S("application")].toString(), S("[evil]"));
  EXPECT_EQ(json.json()[S("grandTotal")].toInt(), 180);
  EXPECT_EQ(Report(QStringList(detail) << S("--csv"), dir.path()).out,
            S("name,application,seconds\nSum,total,120\nEvil,[evil],60\n"));
  EXPECT_TRUE(Report(detail, dir.path()).out.contains(S("Evil  00:01:00  [evil]\n")));
}

}  // namespace

namespace {

// A poppler tool's output on a file; empty when it fails.
QString Poppler(const char* tool, const QStringList& arguments) {
  QProcess p;
  p.start(QString::fromLatin1(tool), arguments);
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

struct PdfRun {
  ReportRun run;
  QString text;    // pdftotext -layout, pages separated by form feeds
  QString info;    // pdfinfo
  QString images;  // pdfimages -list
};

PdfRun Pdf(QStringList arguments) {
  QTemporaryDir dir;
  const QString file = dir.filePath(S("report.pdf"));
  PdfRun r;
  r.run = Report(arguments << S("--pdf") << file);
  if (r.run.status != 0) return r;
  r.text = Poppler("pdftotext", {S("-layout"), file, S("-")});
  r.info = Poppler("pdfinfo", {file});
  r.images = Poppler("pdfimages", {S("-list"), file});
  // A picture of the first page, to look at when a test fails.
  Poppler("pdftoppm", {S("-png"), S("-r"), S("50"), S("-f"), S("1"), S("-l"), S("1"), file,
                       QDir::temp().filePath(S("horalog-report-test"))});
  return r;
}

int Pages(const PdfRun& r) {
  static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
  return pages.match(r.info).captured(1).toInt();
}

}  // namespace

// The printed week table as a PDF: the header with the totals and the comparison, the days
// and the week totals as text that can be searched, one page.
TEST(HoralogReportPdfTest, WeekTable) {
  SKIP_WITHOUT_POPPLER();
  const PdfRun r = Pdf(Week("2024-03-04", "2024-03-11") << S("--compare") << S("2"));
  ASSERT_EQ(r.run.status, 0) << r.run.err.toStdString();
  EXPECT_EQ(r.run.out, QString());
  EXPECT_EQ(Pages(r), 1);
  for (const char* text :
       {"Time spent statistics", "User: anna", "Period: 04/03/2024 - 11/03/2024", "Total: 15:00",
        "Compared: 02:30", "(16.67%)", "Internet", "04/03", "08:00:00", "14:00", "01:30", "Week"}) {
    EXPECT_TRUE(r.text.contains(S(text))) << text << "\n" << r.text.toStdString();
  }
  EXPECT_TRUE(r.images.count(u'\n') <= 2) << r.images.toStdString();  // no picture
}

// A year's table goes on over pages, each with the header and the column titles.
TEST(HoralogReportPdfTest, YearTableOverPages) {
  SKIP_WITHOUT_POPPLER();
  const PdfRun r = Pdf(Week("2024-01-01", "2024-12-31"));
  ASSERT_EQ(r.run.status, 0) << r.run.err.toStdString();
  const int pages = Pages(r);
  EXPECT_GE(pages, 3);
  const QStringList texts = r.text.split(u'\f', Qt::SkipEmptyParts);
  ASSERT_EQ(texts.size(), pages);
  for (const QString& page : texts) {
    EXPECT_TRUE(page.contains(S("Time spent statistics")));
    EXPECT_TRUE(page.contains(S("Week")));
  }
  EXPECT_TRUE(r.text.contains(S("31/12")));
}

// The detail report: each task once with its time, the grand total, no empty row; then the
// times no task holds and the whole total, as the text report prints them.
TEST(HoralogReportPdfTest, Detail) {
  SKIP_WITHOUT_POPPLER();
  const PdfRun r = Pdf({S("detail"), S("--user"), S("anna"), S("--from"), S("2024-03-04"),
                        S("--to"), S("2024-03-11")});
  ASSERT_EQ(r.run.status, 0) << r.run.err.toStdString();
  EXPECT_EQ(Pages(r), 1);
  static const QRegularExpression rows(QStringLiteral("^\\s+(\\S+)\\s+(\\d\\d:\\d\\d:\\d\\d)\\s*$"),
                                       QRegularExpression::MultilineOption);
  QStringList found;
  for (auto it = rows.globalMatch(r.text); it.hasNext();) {
    const auto m = it.next();
    found << m.captured(1) + u' ' + m.captured(2);
  }
  EXPECT_EQ(found,
            (QStringList{S("Editor 04:00:00"), S("Browser 02:30:00"), S("Monitor 02:00:00"),
                         S("editor 00:45:00"), S("unknown_task 00:00:01"), S(".Hidden 03:00:00")}))
      << r.text.toStdString();
  EXPECT_TRUE(r.text.contains(S("Grand total: 09:15")));
  EXPECT_TRUE(r.text.contains(S("Total: 15:00")));
  EXPECT_TRUE(r.text.contains(S("Application Name")));
}

// A task name longer than its column ends in "…" inside it: no word of a row but its time
// stands in or right of the time column, and the time is whole.
TEST(HoralogReportPdfTest, LongNamesStayInTheirColumn) {
  SKIP_WITHOUT_POPPLER();
  core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
  QTemporaryDir dir;
  const QString longName =
      S("Image manipulation program with a very long name that goes on and "
        "on beyond any column of any printed list");
  const store::StatisticsStore store(dir.filePath(S("hg20work.txt")));
  store.WriteDay(store::SectionName(S("anna"), QDate(2024, 3, 4)), S("03:00:00"),
                 {S("/usr/bin/gimp=02:00:00"), S("/usr/bin/vim=01:00:00")});
  options::TaskCatalogue catalogue;
  catalogue.Add(options::TaskCatalogue::NewEntry(S("/usr/bin/gimp"), longName));
  catalogue.Add(options::TaskCatalogue::NewEntry(S("/usr/bin/vim"), S("Editor")));
  catalogue.Save(dir.filePath(S("hg20task.txt")));
  const QString file = dir.filePath(S("tasks.pdf"));
  const ReportRun run = Report({S("detail"), S("--user"), S("anna"), S("--from"), S("2024-03-04"),
                                S("--to"), S("2024-03-04"), S("--pdf"), file},
                               dir.path());
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QString text = Poppler("pdftotext", {S("-layout"), file, S("-")});
  static const QRegularExpression row(S("^\\s+Image manipulation[^\\n]*\u2026\\s+02:00:00\\s*$"),
                                      QRegularExpression::MultilineOption);
  EXPECT_TRUE(row.match(text).hasMatch()) << text.toStdString();
  EXPECT_FALSE(text.contains(S("printed list"))) << text.toStdString();

  // The time column starts 115.1 mm into the 10 mm margin; the rows lie below the header's
  // 31 mm (a word's box starts a little above its row) and above the footer.
  constexpr double kPointsPerMm = 72 / 25.4;
  const double timeLeft = (10 + 115.1) * kPointsPerMm;
  const double rowsTop = (10 + 30) * kPointsPerMm, rowsBottom = 270 * kPointsPerMm;
  static const QRegularExpression word(
      S("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">"
        "([^<]*)</word>"));
  static const QRegularExpression time(S("^\\d\\d:\\d\\d:\\d\\d$"));
  int times = 0;
  const QString boxes = Poppler("pdftotext", {S("-bbox"), file, S("-")});
  for (auto it = word.globalMatch(boxes); it.hasNext();) {
    const auto m = it.next();
    const double xMin = m.captured(1).toDouble(), yMin = m.captured(2).toDouble();
    const double xMax = m.captured(3).toDouble();
    if (yMin < rowsTop || yMin > rowsBottom) continue;
    if (time.match(m.captured(4)).hasMatch()) {
      ++times;
      EXPECT_GE(xMin, timeLeft) << m.captured(4).toStdString();
    } else {
      EXPECT_LT(xMax, timeLeft) << m.captured(4).toStdString();
    }
  }
  EXPECT_EQ(times, 2) << boxes.toStdString();
}

// The printed task list says what the text report says about the totals.
TEST(HoralogReportPdfTest, DetailTotals) {
  SKIP_WITHOUT_POPPLER();
  QStringList arguments = {S("detail"),     S("--user"), S("anna"),      S("--from"),
                           S("2024-03-09"), S("--to"),   S("2024-03-15")};
  QTemporaryDir dir;
  const QString file = dir.filePath(S("totals.pdf"));
  const ReportRun run = Report(arguments << S("--pdf") << file, Fixtures() + S("/totals"));
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QString text = Poppler("pdftotext", {S("-layout"), file, S("-")});
  QStringList lines;
  for (const QString& line : text.split(u'\n'))
    if (!line.trimmed().isEmpty()) lines << line.simplified();
  // title, user and period, grand total, headings, two tasks, two other times, total, footer
  ASSERT_GE(lines.size(), 9) << text.toStdString();
  EXPECT_EQ(lines[2], S("Grand total: 15:00"));
  EXPECT_EQ(lines.mid(4, 5),
            (QStringList{S("Editor 14:00:00"), S("Browser 01:00:00"), S("unknown_task 00:30:10"),
                         S(".Hidden 10:00:00"), S("Total: 1 day 01:30")}))
      << text.toStdString();
}

// The chart report holds the chart as its one picture below the header.
// Started as a user starts it, without a Qt platform chosen, horalog-report sets the report's
// text in fonts that the PDF names: not in boxes from a platform that has no fonts (the
// off-screen one on Windows).
TEST(HoralogReportPdfTest, TextIsSetInFonts) {
  QTemporaryDir dir;
  const QString file = dir.filePath(S("chart.pdf"));
  QProcess p;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(S("QT_QPA_PLATFORM"));
  p.setProcessEnvironment(environment);
  p.start(qEnvironmentVariable("HORALOG_BIN") + QStringLiteral("/horalog-report"),
          Week("2024-03-04", "2024-03-11")
              << S("--chart") << S("--pdf") << file << S("--data") << Fixtures());
  ASSERT_TRUE(p.waitForFinished(30000));
  ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.contains("/FontName")) << bytes.size() << " bytes without a font";
}

TEST(HoralogReportPdfTest, Chart) {
  SKIP_WITHOUT_POPPLER();
  const PdfRun r =
      Pdf(Week("2024-03-04", "2024-03-11") << S("--compare") << S("2") << S("--chart"));
  ASSERT_EQ(r.run.status, 0) << r.run.err.toStdString();
  EXPECT_TRUE(r.text.contains(S("Compared: 02:30")));
  EXPECT_EQ(r.images.split(u'\n', Qt::SkipEmptyParts).size(), 3) << r.images.toStdString();
}

// Options that do not go together, and a file that cannot be written.
TEST(HoralogReportPdfTest, Errors) {
  EXPECT_EQ(Report(Week("2024-03-04", "2024-03-11") << S("--chart")).status, 2);
  EXPECT_EQ(
      Report(Week("2024-03-04", "2024-03-11") << S("--pdf") << S("x.pdf") << S("--json")).status,
      2);
  EXPECT_EQ(Report({S("users"), S("--pdf"), S("x.pdf")}).status, 2);
  const ReportRun run =
      Report(Week("2024-03-04", "2024-03-11") << S("--pdf") << S("/nonexistent/dir/x.pdf"));
  EXPECT_EQ(run.status, 1);
  // (on Windows the path is told with its drive, "Z:/nonexistent/dir/x.pdf")
  EXPECT_TRUE(run.err.contains(S("Cannot write \"")) &&
              run.err.contains(S("/nonexistent/dir/x.pdf\"")))
      << run.err.toStdString();
}
