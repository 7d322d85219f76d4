#include "platform/linux/x11/X11ScreenSaver.h"

namespace platform {

std::unique_ptr<X11ScreenSaver> X11ScreenSaver::Create(X11Connection& x) {
  const xcb_query_extension_reply_t* extension = x.Extension(&xcb_screensaver_id);
  if (!extension) return nullptr;
  return std::unique_ptr<X11ScreenSaver>(
      new X11ScreenSaver(x, std::uint8_t(extension->first_event + XCB_SCREENSAVER_NOTIFY)));
}

X11ScreenSaver::X11ScreenSaver(X11Connection& x, std::uint8_t notify) : x_(x), notify_(notify) {
  xcb_screensaver_select_input(x_.get(), x_.Root(), XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
  xcb_flush(x_.get());
  x_.Listen(this);
}

X11ScreenSaver::~X11ScreenSaver() { x_.Leave(this); }

const xcb_screensaver_query_info_reply_t* X11ScreenSaver::Info() const {
  info_ = Take(xcb_screensaver_query_info_reply(
      x_.get(), xcb_screensaver_query_info(x_.get(), x_.Root()), nullptr));
  return info_.get();
}

std::optional<std::int64_t> X11ScreenSaver::IdleMilliseconds() const {
  const auto* info = Info();
  if (!info) return std::nullopt;
  // The state comes along for free; a notification read later is newer still.
  known_ = true;
  on_ = info->state == XCB_SCREENSAVER_STATE_ON;
  x_.Drain(false);
  return std::int64_t(info->ms_since_user_input);
}

bool X11ScreenSaver::Active() {
  x_.Drain();
  if (!known_) {
    const auto* info = Info();
    known_ = info != nullptr;
    on_ = info && info->state == XCB_SCREENSAVER_STATE_ON;
    x_.Drain(false);
  }
  return on_;
}

void X11ScreenSaver::Handle(const xcb_generic_event_t* event) {
  if ((event->response_type & 0x7f) != notify_) return;
  const auto state = reinterpret_cast<const xcb_screensaver_notify_event_t*>(event)->state;
  known_ = true;
  on_ = state == XCB_SCREENSAVER_STATE_ON || state == XCB_SCREENSAVER_STATE_CYCLE;
}

}  // namespace platform
