#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace platform::hyprland {

// Hyprland's two IPC sockets: ".socket2.sock" sends one line per event ("NAME>>DATA"), and
// ".socket.sock" answers one request per connection ("j/activewindow": JSON).

// The folder of the sockets of instance `signature`: under the runtime folder since Hyprland
// 0.40, under /tmp/hypr before; the first that exists, else the newer one.
QString SocketFolder(const QString& runtimeDir, const QString& signature);

struct Event {
  QString name;
  QString data;
};
// One event line without its line end; nothing when it is no event.
std::optional<Event> ParseEvent(const QByteArray& line);
// Whether an event may have changed the window in front or its title.
bool ChangesFront(const Event& event);

struct Window {
  QString address;  // empty: no window is active
  std::int64_t pid = 0;
  QString windowClass;
  QString title;
  bool operator==(const Window&) const = default;
};
// The answer to "j/activewindow"; nothing when it is no JSON object.
std::optional<Window> ParseActiveWindow(const QByteArray& json);

}  // namespace platform::hyprland
