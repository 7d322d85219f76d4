#include "platform/linux/sway/I3Ipc.h"

#include "platform/linux/LenientJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstring>

namespace platform::i3ipc {

namespace {

constexpr char kMagic[] = "i3-ipc";
constexpr qsizetype kMagicSize = 6;
constexpr qsizetype kHeaderSize = kMagicSize + 8;
// Far more than any tree of a real session; a larger length means the stream is garbage.
constexpr std::uint32_t kMaxPayload = 64u << 20;
// What the buffer may keep between messages; the room a large tree took is given back.
constexpr qsizetype kKeptCapacity = 64 << 10;

Window WindowOf(const QJsonObject& node) {
  Window w;
  w.id = node.value(QLatin1String("id")).toInteger();
  w.pid = node.value(QLatin1String("pid")).toInteger();
  w.appId = node.value(QLatin1String("app_id")).toString();
  if (w.appId.isEmpty())
    w.appId = node.value(QLatin1String("window_properties"))
                  .toObject()
                  .value(QLatin1String("class"))
                  .toString();
  // Only a new task's first name comes of a title: a window's megabytes are not kept.
  w.title = node.value(QLatin1String("name")).toString().left(kMaxTitle);
  return w;
}

// A node is a window when it holds a program's surface: sway gives those a pid, and calls
// them "con" or "floating_con" with no children of their own.
bool IsWindow(const QJsonObject& node) {
  const QString type = node.value(QLatin1String("type")).toString();
  return (type == QLatin1String("con") || type == QLatin1String("floating_con")) &&
         node.contains(QLatin1String("pid"));
}

const QJsonObject* Focused(const QJsonObject& node, QJsonObject& found) {
  if (node.value(QLatin1String("focused")).toBool()) {
    found = node;
    return &found;
  }
  for (const char* key : {"nodes", "floating_nodes"}) {
    const QJsonArray children = node.value(QLatin1String(key)).toArray();
    for (const QJsonValue& child : children)
      if (Focused(child.toObject(), found)) return &found;
  }
  return nullptr;
}

}  // namespace

QByteArray Frame(std::uint32_t type, const QByteArray& payload) {
  QByteArray out(kMagic, kMagicSize);
  const std::uint32_t length = std::uint32_t(payload.size());
  out.append(reinterpret_cast<const char*>(&length), 4);
  out.append(reinterpret_cast<const char*>(&type), 4);
  out += payload;
  return out;
}

QByteArray MoveXWindowCommand(std::uint32_t window, QPoint at) {
  return QByteArrayLiteral("[id=") + QByteArray::number(window) +
         QByteArrayLiteral("] move absolute position ") + QByteArray::number(at.x()) +
         QByteArrayLiteral(" px ") + QByteArray::number(at.y()) + QByteArrayLiteral(" px");
}

std::optional<Message> Reader::Next() {
  if (broken_ || buffer_.size() < kHeaderSize) return std::nullopt;
  if (std::memcmp(buffer_.constData(), kMagic, kMagicSize) != 0) {
    broken_ = true;
    return std::nullopt;
  }
  std::uint32_t length = 0;
  Message m;
  std::memcpy(&length, buffer_.constData() + kMagicSize, 4);
  std::memcpy(&m.type, buffer_.constData() + kMagicSize + 4, 4);
  if (length > kMaxPayload) {
    broken_ = true;
    return std::nullopt;
  }
  if (buffer_.size() < kHeaderSize + qsizetype(length)) return std::nullopt;
  m.payload = buffer_.mid(kHeaderSize, length);
  buffer_.remove(0, kHeaderSize + qsizetype(length));
  if (buffer_.capacity() > kKeptCapacity && buffer_.size() < buffer_.capacity() / 2)
    buffer_.squeeze();
  return m;
}

std::optional<Window> FocusedWindow(const QByteArray& tree) {
  const QJsonDocument doc = ParseLenientJson(tree);
  if (!doc.isObject()) return std::nullopt;
  QJsonObject found;
  if (!Focused(doc.object(), found) || !IsWindow(found)) return Window{};
  return WindowOf(found);
}

std::optional<WindowEvent> ParseWindowEvent(const QByteArray& payload) {
  const QJsonDocument doc = ParseLenientJson(payload);
  if (!doc.isObject()) return std::nullopt;
  const QJsonObject o = doc.object();
  const QJsonValue container = o.value(QLatin1String("container"));
  if (!o.value(QLatin1String("change")).isString() || !container.isObject()) return std::nullopt;
  return WindowEvent{o.value(QLatin1String("change")).toString(), WindowOf(container.toObject())};
}

QString WorkspaceChange(const QByteArray& payload) {
  const QJsonDocument doc = ParseLenientJson(payload);
  return doc.isObject() ? doc.object().value(QLatin1String("change")).toString() : QString();
}

}  // namespace platform::i3ipc
