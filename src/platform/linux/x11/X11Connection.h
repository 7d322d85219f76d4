#pragma once

#include "platform/Desktop.h"
#include "platform/linux/x11/XReply.h"

#include <QByteArray>
#include <QSocketNotifier>

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

// The tracker's own connection to the X server, and what the server last told of the window in
// front and of its screen saver.
struct X11Connection {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  xcb_atom_t activeWindow = 0, wmPid = 0, netWmName = 0, utf8String = 0;
  // asked for when the work area is first wanted
  xcb_atom_t strutPartial = 0, strut = 0, workArea = 0, currentDesktop = 0;
  bool hasScreenSaver = false;
  bool hasRes = false;

  xcb_atom_t Atom(const char* name) {
    auto reply = Take(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : 0;
  }

  // A property of any type, as raw bytes; an empty result when it is missing.
  QByteArray Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type = XCB_ATOM_ANY) {
    return PropertyReply(xcb_get_property(connection, 0, window, property, type, 0, 1024));
  }
  QByteArray PropertyReply(xcb_get_property_cookie_t cookie) {
    auto reply = Take(xcb_get_property_reply(connection, cookie, nullptr));
    if (!reply || reply->type == XCB_NONE) return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
  }

  // The screen saver's state and the idle time come in one reply.
  XReply<xcb_screensaver_query_info_reply_t> saverInfo{nullptr, &std::free};
  const xcb_screensaver_query_info_reply_t* SaverInfo() {
    saverInfo = Take(xcb_screensaver_query_info_reply(
        connection, xcb_screensaver_query_info(connection, root), nullptr));
    return saverInfo.get();
  }

  // What the server told of the foreground and of the screen saver, kept until an event says
  // that it changed: the root window's _NET_ACTIVE_WINDOW, the foreground window's pid and
  // names, the window's end and the saver's state each send one. So a second in which nothing
  // changed asks the server nothing and never waits for it.
  bool foregroundKnown = false;
  std::uint64_t foregroundAsked = 0;  // how often the server was asked; 0: never
  Desktop::Foreground foreground;
  bool foregroundHidden = false;
  xcb_window_t watched = 0;
  bool saverKnown = false;
  bool saverOn = false;
  uint8_t saverNotify = 0;  // the event code of the saver's notification, 0 without one
  std::unique_ptr<QSocketNotifier> notifier;

  void Watch(xcb_window_t window) {
    if (window == watched) return;
    // A window that is gone meanwhile answers with an error event, which Drain drops.
    const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
    if (watched != 0) xcb_change_window_attributes(connection, watched, XCB_CW_EVENT_MASK, &none);
    watched = window;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    if (watched != 0) xcb_change_window_attributes(connection, watched, XCB_CW_EVENT_MASK, &mask);
  }

  void Handle(const xcb_generic_event_t* event) {
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_PROPERTY_NOTIFY) {
      const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      if (e->window == root ? e->atom == activeWindow
                            : e->window == watched && (e->atom == wmPid || e->atom == netWmName ||
                                                       e->atom == XCB_ATOM_WM_NAME))
        foregroundKnown = false;
    } else if (type == XCB_DESTROY_NOTIFY) {
      if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == watched)
        foregroundKnown = false;
    } else if (saverNotify != 0 && type == saverNotify) {
      const auto state = reinterpret_cast<const xcb_screensaver_notify_event_t*>(event)->state;
      saverKnown = true;
      saverOn = state == XCB_SCREENSAVER_STATE_ON || state == XCB_SCREENSAVER_STATE_CYCLE;
    }
  }

  // Reads what came in without waiting: events read along with replies first, then the socket.
  void Drain(bool socketToo = true) {
    while (auto* event = xcb_poll_for_queued_event(connection)) {
      Handle(event);
      std::free(event);
    }
    if (!socketToo) return;
    while (auto* event = xcb_poll_for_event(connection)) {
      Handle(event);
      std::free(event);
    }
    if (xcb_connection_has_error(connection)) {
      foregroundKnown = saverKnown = false;
      // A closed socket stays readable: the notifier would fire without end.
      if (notifier) notifier->setEnabled(false);
    }
  }

  ~X11Connection() {
    notifier.reset();
    if (connection) xcb_disconnect(connection);
  }
};

}  // namespace platform
