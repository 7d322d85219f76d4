#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <memory>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace platform {

// The window in front as our GNOME Shell extension tells it (see gnome/GnomeExtension.h):
// followed by its FocusChanged signal, and asked once each time the extension appears on the
// bus. While it is not there (not installed, not enabled, or the screen is locked) nothing is
// known.
class GnomeForeground : public QObject {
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
  bool Known() const { return known_; }
  const Window& Focused() const { return focused_; }
  // When another window (or none) came to the front, as the extension told it.
  std::chrono::steady_clock::time_point FocusedSince() const { return since_; }

 private Q_SLOTS:
  void Changed(uint pid, const QString& wmClass, const QString& title);

 private:
  GnomeForeground() = default;
  void Ask();
  void Forget();

  bool known_ = false;
  Window focused_;
  std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
  void Focus(const Window& window);
  QDBusServiceWatcher* watcher_ = nullptr;
  QDBusPendingCallWatcher* asking_ = nullptr;
};

}  // namespace platform
