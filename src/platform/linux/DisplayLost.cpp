#include "platform/linux/DisplayLost.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

namespace platform::display_lost {

namespace {

using namespace std::chrono_literals;

// The one run of the function, which whichever thread claims it first carries out.
struct Pending {
  explicit Pending(std::function<void()> f) : fn(std::move(f)) {}
  std::function<void()> fn;
  std::mutex m;
  std::condition_variable changed;
  bool claimed = false;
  bool done = false;

  void RunUnlessClaimed() {
    {
      std::lock_guard lock(m);
      if (claimed) return;
      claimed = true;
    }
    changed.notify_all();
    fn();
    {
      std::lock_guard lock(m);
      done = true;
    }
    changed.notify_all();
  }
  bool WaitClaimed(std::chrono::milliseconds limit) {
    std::unique_lock lock(m);
    return changed.wait_for(lock, limit, [this] { return claimed; });
  }
  void WaitDone(std::chrono::milliseconds limit) {
    std::unique_lock lock(m);
    changed.wait_for(lock, limit, [this] { return done; });
  }
};

std::mutex watchMutex;
std::function<void()> onLostFn;    // guarded by watchMutex
std::shared_ptr<Pending> pending;  // guarded by watchMutex
QtMessageHandler previousHandler = nullptr;
bool installed = false;

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (IsLastWords(message)) {
    std::shared_ptr<Pending> run;
    {
      std::lock_guard lock(watchMutex);
      if (onLostFn) pending = std::make_shared<Pending>(std::exchange(onLostFn, nullptr));
      run = pending;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (run && (!app || QThread::currentThread() == app->thread())) {
      run->RunUnlessClaimed();
      run->WaitDone(10s);
    } else if (run) {
      // Said on the thread that reads the display, which ends the program as soon as this
      // returns: the window's thread saves, and this one waits. A window thread that does not
      // come to it (stuck in a call) leaves it to this thread.
      QMetaObject::invokeMethod(
          app, [run] { run->RunUnlessClaimed(); }, Qt::QueuedConnection);
      if (!run->WaitClaimed(3s)) run->RunUnlessClaimed();
      run->WaitDone(10s);
    }
  }
  if (previousHandler)
    previousHandler(type, context, message);
  else
    std::fputs(qPrintable(qFormatLogMessage(type, context, message) + u'\n'), stderr);
}

}  // namespace

bool IsLastWords(const QString& message) {
  return message.startsWith(QLatin1String("The X11 connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection broke")) ||
         message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

void Watch(std::function<void()> onLost) {
  std::lock_guard lock(watchMutex);
  onLostFn = std::move(onLost);
  if (!installed) {
    installed = true;
    previousHandler = qInstallMessageHandler(OnMessage);
  }
}

}  // namespace platform::display_lost
