#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <optional>

namespace platform::i3ipc {

// The i3 IPC that sway speaks on $SWAYSOCK: each message is "i3-ipc", the payload's length and
// the message type (both 32-bit, in the machine's byte order), then the payload (JSON).
enum : std::uint32_t {
  kRunCommand = 0,
  kSubscribe = 2,
  kGetTree = 4,
  kEventBit = 0x80000000u,
  kWorkspaceEvent = kEventBit | 0,
  kWindowEvent = kEventBit | 3,
};

QByteArray Frame(std::uint32_t type, const QByteArray& payload);

struct Message {
  std::uint32_t type = 0;
  QByteArray payload;
};

// Cuts messages out of the bytes read from the socket, however they were split.
class Reader {
 public:
  void Feed(const QByteArray& bytes) { buffer_ += bytes; }
  // The next whole message; nothing until one is complete, or after the stream went wrong.
  std::optional<Message> Next();
  // The bytes are no i3 IPC (a wrong magic, an absurd length): the connection is useless.
  bool Broken() const { return broken_; }
  // The room the buffer holds on to (a message of many megabytes is not kept for good).
  qsizetype Capacity() const { return buffer_.capacity(); }

 private:
  QByteArray buffer_;
  bool broken_ = false;
};

// The command that moves the floating X window `window` (Xwayland's window id) so that its
// outer rectangle starts at `at`, in the coordinates of the whole layout.
QByteArray MoveXWindowCommand(std::uint32_t window, QPoint at);

// What is kept of a window's title, whatever its length.
constexpr qsizetype kMaxTitle = 1024;

// A window as sway tells it.
struct Window {
  std::int64_t id = 0;   // sway's container id; 0: no window (an empty workspace)
  std::int64_t pid = 0;  // 0 when not told
  QString appId;         // Wayland app id, or the X class of an Xwayland window
  QString title;
  bool operator==(const Window&) const = default;
};

// The focused window of a GET_TREE reply (id 0 when the focus is on no window); nothing when
// the reply is no tree.
std::optional<Window> FocusedWindow(const QByteArray& tree);

struct WindowEvent {
  QString change;  // "focus", "title", "close", "new", …
  Window container;
};
// Nothing when the payload is no window event.
std::optional<WindowEvent> ParseWindowEvent(const QByteArray& payload);

// The "change" of a workspace event; empty when it is none.
QString WorkspaceChange(const QByteArray& payload);

}  // namespace platform::i3ipc
