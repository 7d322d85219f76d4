#include "platform/linux/x11/X11Foreground.h"

#include <xcb/res.h>

#include <cstring>

namespace platform {

X11Foreground::X11Foreground(X11Connection& x, bool waylandSession)
    : x_(x), waylandSession_(waylandSession) {
  activeWindow_ = x_.Atom("_NET_ACTIVE_WINDOW");
  wmPid_ = x_.Atom("_NET_WM_PID");
  netWmName_ = x_.Atom("_NET_WM_NAME");
  utf8String_ = x_.Atom("UTF8_STRING");
  hasRes_ = x_.Extension(&xcb_res_id) != nullptr;
  // Only the active window's changes are wanted of the root, but X offers no finer choice.
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(x_.get(), x_.Root(), XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x_.get());
  x_.Listen(this);
}

X11Foreground::~X11Foreground() { x_.Leave(this); }

FrontWindow X11Foreground::Front() {
  x_.Drain();
  if (!known_) {
    // Known from here on unless an event read along with the replies says otherwise.
    known_ = true;
    ++asked_;
    front_ = Ask();
    x_.Drain(false);
  }
  return front_;
}

std::uint64_t X11Foreground::FrontStamp(std::int64_t pid) const {
  return known_ && pid == front_.pid ? asked_ : 0;
}

void X11Foreground::Handle(const xcb_generic_event_t* event) {
  const uint8_t type = event->response_type & 0x7f;
  if (type == XCB_PROPERTY_NOTIFY) {
    const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    if (e->window == x_.Root()
            ? e->atom == activeWindow_
            : e->window == watched_ &&
                  (e->atom == wmPid_ || e->atom == netWmName_ || e->atom == XCB_ATOM_WM_NAME))
      known_ = false;
  } else if (type == XCB_DESTROY_NOTIFY) {
    if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == watched_)
      known_ = false;
  }
}

void X11Foreground::Watch(xcb_window_t window) {
  if (window == watched_) return;
  // A window that is gone meanwhile answers with an error event, which Drain drops.
  const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
  if (watched_ != 0) xcb_change_window_attributes(x_.get(), watched_, XCB_CW_EVENT_MASK, &none);
  watched_ = window;
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  if (watched_ != 0) xcb_change_window_attributes(x_.get(), watched_, XCB_CW_EVENT_MASK, &mask);
}

FrontWindow X11Foreground::Ask() {
  FrontWindow result;
  // Read raw with any type: some tools store the window as CARDINAL instead of WINDOW.
  const QByteArray active = x_.Property(x_.Root(), activeWindow_);
  xcb_window_t window = 0;
  if (active.size() >= 4) std::memcpy(&window, active.constData(), 4);
  if (window == 0 || window == x_.Root()) {
    Watch(0);
    result.hidden = waylandSession_;
    return result;
  }
  // Watched before it is asked, so that no change slips in between.
  Watch(window);
  // The questions about the window go out together and cost one wait for the server, not
  // four. A window that is gone leaves a stale id behind: its attributes fail.
  xcb_connection_t* c = x_.get();
  const auto attributesCookie = xcb_get_window_attributes(c, window);
  const auto pidCookie = xcb_get_property(c, 0, window, wmPid_, XCB_ATOM_CARDINAL, 0, 1);
  const auto utf8Cookie = xcb_get_property(c, 0, window, netWmName_, utf8String_, 0, 1024);
  const auto nameCookie = xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 1024);
  auto attributes = Take(xcb_get_window_attributes_reply(c, attributesCookie, nullptr));
  const QByteArray pid = x_.PropertyReply(pidCookie);
  const QByteArray utf8 = x_.PropertyReply(utf8Cookie);
  const QByteArray latin1 = x_.PropertyReply(nameCookie);
  if (!attributes) return result;

  if (pid.size() >= 4) {
    quint32 value = 0;
    std::memcpy(&value, pid.constData(), 4);
    result.pid = value;
  } else if (hasRes_) {
    xcb_res_client_id_spec_t wanted{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    auto ids =
        Take(xcb_res_query_client_ids_reply(c, xcb_res_query_client_ids(c, 1, &wanted), nullptr));
    if (ids) {
      // Only the process id was asked for, so every answer carries one.
      for (auto i = xcb_res_query_client_ids_ids_iterator(ids.get()); i.rem;
           xcb_res_client_id_value_next(&i)) {
        if (xcb_res_client_id_value_value_length(i.data) >= 1) {
          result.pid = *xcb_res_client_id_value_value(i.data);
          break;
        }
      }
    }
  }
  result.title = utf8.isEmpty() ? QString::fromLatin1(latin1) : QString::fromUtf8(utf8);
  return result;
}

}  // namespace platform
