#pragma once

#include "platform/linux/x11/XReply.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <memory>
#include <vector>

class QSocketNotifier;

namespace platform {

// The tracker's own connection to the X server, shared by the X sources. Events are read as
// they come (so that they never pile up while nobody asks) and handed to every listener.
class X11Connection {
 public:
  // What a source does with the events it asked for.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void Handle(const xcb_generic_event_t* event) = 0;
    // The connection broke: nothing the server told holds any more.
    virtual void Broken() = 0;
  };

  // Nothing without an X display.
  static std::unique_ptr<X11Connection> Open();
  ~X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  xcb_connection_t* get() const { return connection_; }
  xcb_window_t Root() const { return root_; }
  // The extension's data where the server has it; nothing where it does not.
  const xcb_query_extension_reply_t* Extension(xcb_extension_t* extension) const;

  xcb_atom_t Atom(const char* name);
  // A property of any type, as raw bytes; an empty result when it is missing.
  QByteArray Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type = XCB_ATOM_ANY);
  QByteArray PropertyReply(xcb_get_property_cookie_t cookie);

  // Listeners are told in the order they came; one leaves before it is deleted.
  void Listen(Listener* listener);
  void Leave(Listener* listener);
  // Reads what came in without waiting: events read along with replies first, then (with
  // `socketToo`) the socket.
  void Drain(bool socketToo = true);

  // Rings the bell.
  void Bell();

 private:
  explicit X11Connection(xcb_connection_t* connection);
  void Handle(const xcb_generic_event_t* event);

  xcb_connection_t* connection_;
  xcb_window_t root_ = 0;
  std::vector<Listener*> listeners_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform
