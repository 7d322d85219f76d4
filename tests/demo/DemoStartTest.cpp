#include "core/FormStorage.h"
#include "core/FormatSettings.h"
#include "options/OptionSettings.h"
#include "platform/Desktop.h"
#include "tracker/TformHoralog.h"
#include "tracker/WindowRules.h"

#include "../support/FakeClock.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <memory>

namespace {

// The built programs: the tracker's folder, where the demo must stand beside it.
QString ProgramFolder() { return qEnvironmentVariable("HORALOG_BIN"); }

// The processes that run the demo program of that folder.
QList<qint64> RunningDemos() {
  const QString demo = QFileInfo(tracker::QuickDemoPath(ProgramFolder())).canonicalFilePath();
  QList<qint64> pids;
  // Without the program nothing can be ours; processes we may not look into are not ours.
  if (demo.isEmpty()) return pids;
  for (const QFileInfo& entry :
       QDir(QStringLiteral("/proc")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool ok = false;
    const qint64 pid = entry.fileName().toLongLong(&ok);
    if (!ok) continue;
    if (pid == QCoreApplication::applicationPid()) continue;
    const QString exe = QFileInfo(entry.filePath() + QStringLiteral("/exe")).canonicalFilePath();
    if (!exe.isEmpty() && exe == demo) pids << pid;
  }
  return pids;
}

// The demo's window on the X server, found as a user would see it.
bool DemoWindowShown() {
  QProcess search;
  search.start(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                QStringLiteral("^Horalog 2.0 Quick Demo$")});
  search.waitForFinished(5000);
  return !search.readAllStandardOutput().trimmed().isEmpty();
}

// Waits until `count` demos run and one shows its window; true when they did in time.
bool WaitForDemos(int count) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 15000) {
    if (RunningDemos().size() >= count && DemoWindowShown()) return true;
    QTest::qWait(200);
  }
  return false;
}

void EndDemos() {
  for (qint64 pid : RunningDemos()) ::kill(static_cast<pid_t>(pid), SIGTERM);
  QElapsedTimer timer;
  timer.start();
  while (!RunningDemos().isEmpty() && timer.elapsed() < 5000) QTest::qWait(100);
}

class DemoStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFileInfo(tracker::QuickDemoPath(ProgramFolder())).isExecutable())
        << "hg2demo is not built beside the tracker in " << ProgramFolder().toStdString();
    EndDemos();
    core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
    core::FormStorage::OpenSettings()->clear();
  }
  void TearDown() override {
    window_.reset();
    EndDemos();
  }

  tracker::TformHoralog& Start() {
    window_ = std::make_unique<tracker::TformHoralog>(*desktop_, clock_, options_, ProgramFolder(),
                                                      data_.path());
    window_->show();
    QApplication::processEvents();
    return *window_;
  }

  std::unique_ptr<platform::Desktop> desktop_ = platform::CreateDesktop();
  testing_support::FakeClock clock_{QDateTime(QDate(2001, 3, 7), QTime(10, 0))};
  options::OptionSettings options_;
  QTemporaryDir data_;
  std::unique_ptr<tracker::TformHoralog> window_;
};

// The first start of the tracker opens the real demo from the tracker's own folder, and so
// does Help > Quick Demo later, without the "not found" box.
TEST_F(DemoStart, FirstStartAndMenuOpenTheDemo) {
  auto& w = Start();
  EXPECT_TRUE(WaitForDemos(1)) << "the first start did not bring up the demo";
  EndDemos();
  w.mnQuickDemo->trigger();
  EXPECT_TRUE(WaitForDemos(1)) << "Help > Quick Demo did not bring up the demo";
  for (QWidget* top : QApplication::topLevelWidgets())
    EXPECT_FALSE(top->isVisible() && top->windowTitle() == QStringLiteral("Horalog 2.0") &&
                 top != &w && top->inherits("QMessageBox"));
}

// Help > Quick Demo while the demo runs brings that one to the front instead of starting
// another on top of it; so does a start of the program itself.
TEST_F(DemoStart, SecondStartShowsTheRunningDemo) {
  auto& w = Start();
  ASSERT_TRUE(WaitForDemos(1)) << "the first start did not bring up the demo";
  const QList<qint64> first = RunningDemos();
  w.mnQuickDemo->trigger();
  w.mnQuickDemo->trigger();
  QProcess::startDetached(tracker::QuickDemoPath(ProgramFolder()), {});
  // The second starts have asked the first and ended by now.
  QTest::qWait(4000);
  EXPECT_EQ(RunningDemos(), first);
  EXPECT_TRUE(DemoWindowShown());
}

}  // namespace
