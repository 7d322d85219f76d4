#pragma once

#include "platform/linux/Sources.h"
#include "platform/linux/gnome/GnomeExtension.h"

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>

class QDBusPendingCallWatcher;
class QTimer;

namespace platform {

// The window in front as our GNOME Shell extension tells it (see gnome/GnomeExtension.h). The
// tracker registers with the extension, which then sends it each change alone; only what the
// GNOME Shell itself answers or sends (the program that owns org.gnome.Shell) is believed,
// whoever holds the extension's bus name. Registered anew each time the shell or the extension
// comes back (a new session, the screen unlocked, the extension enabled). While the extension
// does not answer (not installed, not enabled, or the screen is locked) nothing is known.
class GnomeForeground : public QObject, protected QDBusContext, public ForegroundSource {
  Q_OBJECT
 public:
  struct Window {
    std::int64_t pid = 0;  // 0: nothing in front, or an X client that states no pid
    QString wmClass;
    QString title;
  };

  // Nothing without a session bus.
  static std::unique_ptr<GnomeForeground> Create();
  ~GnomeForeground() override;

  // The extension is on the bus and has answered.
  bool Known() const override { return known_; }
  // The focused window, since another window (or none) came to the front as the extension
  // told it. An X client that states no pid: Xwayland may know it by its connection, else its
  // class stands for its app id.
  FrontWindow Front() override;
  // The advice that the extension is missing, once the session is past its first seconds.
  bool HelperAdviceDue(const std::function<bool()>& locked) override;

  // How often registering is tried again while the shell runs but the extension does not
  // answer: it may be enabled without a word to us (when another program holds its name).
  static constexpr int kRetryMs = 5000;

 private Q_SLOTS:
  void FocusChanged(uint pid, const QString& wmClass, const QString& title);
  void Leaving();

 private:
  GnomeForeground() = default;
  void Register();
  void Forget();
  // The signal being handled was sent by the shell.
  bool FromShell() const;
  void Focus(const Window& window);

  bool known_ = false;
  Window focused_;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
  QString shell_;  // the unique bus name of the GNOME Shell; empty while there is none
  QDBusPendingCallWatcher* asking_ = nullptr;
  QTimer* retry_ = nullptr;
  std::unique_ptr<gnome::AdviceTimer> advice_;
};

}  // namespace platform
