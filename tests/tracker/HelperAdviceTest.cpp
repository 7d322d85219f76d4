#include "WindowFixture.h"

#include <QMessageBox>
#include <QPushButton>

#include <chrono>

namespace {

using namespace std::chrono_literals;

class HelperAdvice : public WindowFixture {
 protected:
  void Seconds(tracker::TformHoralog& w, int seconds) {
    for (int i = 0; i < 2 * seconds; ++i) {
      clock_.Advance(500ms);
      w.TimerHoralogTimer();
    }
    QApplication::processEvents();
  }
  QMessageBox* Box(tracker::TformHoralog& w, const char* name) {
    return w.findChild<QMessageBox*>(QString::fromLatin1(name));
  }
};

// Where the desktop hides the application in front until our part is added, the tracker says
// so once, counting on meanwhile, and offers to add it; how that went is told in plain words,
// a failure as an error.
TEST_F(HelperAdvice, OfferedOnceAndInstalled) {
  struct Case {
    const char* name;
    platform::Desktop::HelperInstall result;
    const char* error;
    const char* told;  // a word of the answer
  };
  const Case cases[] = {
      {"runs at once", platform::Desktop::HelperInstall::Running, "", "from now on"},
      {"found in the next session", platform::Desktop::HelperInstall::LogInAgain, "",
       "Log out and in again"},
      {"cannot be installed", platform::Desktop::HelperInstall::Running, "disk full", "disk full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& w = Start();
    QStringList errors;
    w.showError = [&errors](const QString& m) { errors << m; };
    desktop_.helperInstalls = 0;
    desktop_.helperInstall = c.result;
    desktop_.helperInstallError = QString::fromLatin1(c.error);
    w.btStartClick();
    Seconds(w, 2);
    EXPECT_EQ(Box(w, "HelperAdvice"), nullptr);  // not due yet
    desktop_.helperAdviceDue = true;
    Seconds(w, 2);
    QMessageBox* advice = Box(w, "HelperAdvice");
    ASSERT_NE(advice, nullptr);
    EXPECT_TRUE(advice->isVisible());
    EXPECT_TRUE(advice->text().contains(QStringLiteral("Shell extension")));
    EXPECT_TRUE(w.Counting());  // counting goes on behind the box
    auto* install = advice->findChild<QPushButton*>(QStringLiteral("btInstallHelper"));
    ASSERT_NE(install, nullptr);
    EXPECT_EQ(install->accessibleName(), QStringLiteral("Install and enable"));
    QTest::mouseClick(install, Qt::LeftButton);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(desktop_.helperInstalls, 1);
    if (*c.error) {
      EXPECT_EQ(errors, QStringList{QString::fromLatin1(c.error)});
      EXPECT_EQ(Box(w, "HelperInstalled"), nullptr);
    } else {
      QMessageBox* told = Box(w, "HelperInstalled");
      ASSERT_NE(told, nullptr);
      EXPECT_TRUE(told->text().contains(QString::fromLatin1(c.told))) << told->text().toStdString();
      told->close();
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Once: later seconds say nothing more.
    Seconds(w, 3);
    EXPECT_EQ(Box(w, "HelperAdvice"), nullptr);
    w.btStopClick();
  }
}

// "Not now" (or Escape) installs nothing.
TEST_F(HelperAdvice, NotNowInstallsNothing) {
  auto& w = Start();
  desktop_.helperAdviceDue = true;
  Seconds(w, 1);
  QMessageBox* advice = Box(w, "HelperAdvice");
  ASSERT_NE(advice, nullptr);
  QTest::keyClick(advice, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(desktop_.helperInstalls, 0);
  EXPECT_EQ(Box(w, "HelperInstalled"), nullptr);
}

}  // namespace
