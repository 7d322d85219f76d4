#include "platform/linux/hyprland/HyprlandIpc.h"

#include "platform/linux/LenientJson.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform::hyprland {

QString SocketFolder(const QString& runtimeDir, const QString& signature) {
  const QString current = runtimeDir + QStringLiteral("/hypr/") + signature;
  const QString old = QStringLiteral("/tmp/hypr/") + signature;
  if (!runtimeDir.isEmpty() && QFileInfo(current).isDir()) return current;
  if (QFileInfo(old).isDir()) return old;
  return current;
}

std::optional<Event> ParseEvent(const QByteArray& line) {
  const qsizetype at = line.indexOf(">>");
  if (at <= 0) return std::nullopt;
  return Event{QString::fromUtf8(line.left(at)), QString::fromUtf8(line.mid(at + 2))};
}

bool ChangesFront(const Event& event) {
  // activewindow(v2): another window in front (or none); windowtitle(v2): a title changed;
  // closewindow: the one in front may be gone; workspace: an empty one may have the focus.
  for (const char* name : {"activewindow", "activewindowv2", "windowtitle", "windowtitlev2",
                           "closewindow", "workspace", "workspacev2"})
    if (event.name == QLatin1String(name)) return true;
  return false;
}

std::optional<Window> ParseActiveWindow(const QByteArray& json) {
  const QJsonDocument doc = ParseLenientJson(json);
  if (!doc.isObject()) return std::nullopt;
  const QJsonObject o = doc.object();
  Window w;
  w.address = o.value(QLatin1String("address")).toString();
  w.pid = o.value(QLatin1String("pid")).toInteger();
  w.windowClass = o.value(QLatin1String("class")).toString();
  // Only a new task's first name comes of a title: it is kept no longer than that needs.
  w.title = o.value(QLatin1String("title")).toString().left(1024);
  if (w.pid < 0) w.pid = 0;  // Hyprland says -1 for a window without a process
  return w;
}

}  // namespace platform::hyprland
