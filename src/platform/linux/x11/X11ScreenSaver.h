#pragma once

#include "platform/linux/Sources.h"
#include "platform/linux/x11/X11Connection.h"

#include <xcb/screensaver.h>

#include <cstdint>

namespace platform {

// The X server's screen saver extension: the time since the last input, and whether the saver
// is on. Both come in one reply; the saver's state is also told by an event, and kept until
// the next one. The server counts the idle time whether or not a screen saver is set up; it
// restarts it whenever a program resets the saver, as video players do.
class X11ScreenSaver : public IdleSource, public LockSource, X11Connection::Listener {
 public:
  // Nothing where the server lacks the extension.
  static std::unique_ptr<X11ScreenSaver> Create(X11Connection& x);
  ~X11ScreenSaver() override;

  std::optional<std::int64_t> IdleMilliseconds() const override;
  bool HonoursInhibitors() const override { return true; }
  // The saver is on.
  bool Active() override;

 private:
  X11ScreenSaver(X11Connection& x, std::uint8_t notify);
  void Handle(const xcb_generic_event_t* event) override;
  void Broken() override { known_ = false; }
  // Asks the server; the state comes along with the idle time.
  const xcb_screensaver_query_info_reply_t* Info() const;

  X11Connection& x_;
  std::uint8_t notify_;  // the event code of the saver's notification
  mutable XReply<xcb_screensaver_query_info_reply_t> info_{nullptr, &std::free};
  // What the server last told of the saver.
  mutable bool known_ = false;
  mutable bool on_ = false;
};

}  // namespace platform
