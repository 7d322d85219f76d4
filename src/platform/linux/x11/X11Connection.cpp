#include "platform/linux/x11/X11Connection.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {

std::unique_ptr<X11Connection> X11Connection::Open() {
  int screenNumber = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    return nullptr;  // no X display
  }
  std::unique_ptr<X11Connection> x(new X11Connection(c));
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  x->root_ = it.data->root;
  // Events are read as they come, so that they never pile up while nobody asks (counting
  // off). They follow what the user or the desktop does (a window comes to the front, gets a
  // new title, is moved), not the clock.
  if (QCoreApplication::instance()) {
    x->notifier_ =
        std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    X11Connection* self = x.get();
    QObject::connect(x->notifier_.get(), &QSocketNotifier::activated, x->notifier_.get(),
                     [self] { self->Drain(); });
  }
  return x;
}

X11Connection::X11Connection(xcb_connection_t* connection) : connection_(connection) {}

X11Connection::~X11Connection() {
  notifier_.reset();
  xcb_disconnect(connection_);
}

const xcb_query_extension_reply_t* X11Connection::Extension(xcb_extension_t* extension) const {
  const xcb_query_extension_reply_t* reply = xcb_get_extension_data(connection_, extension);
  return reply && reply->present ? reply : nullptr;
}

xcb_atom_t X11Connection::Atom(const char* name) {
  auto reply = Take(xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : 0;
}

QByteArray X11Connection::Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  return PropertyReply(xcb_get_property(connection_, 0, window, property, type, 0, 1024));
}

QByteArray X11Connection::PropertyReply(xcb_get_property_cookie_t cookie) {
  auto reply = Take(xcb_get_property_reply(connection_, cookie, nullptr));
  if (!reply || reply->type == XCB_NONE) return {};
  return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                    xcb_get_property_value_length(reply.get()));
}

void X11Connection::Listen(Listener* listener) { listeners_.push_back(listener); }

void X11Connection::Leave(Listener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void X11Connection::Handle(const xcb_generic_event_t* event) {
  for (Listener* listener : listeners_) listener->Handle(event);
}

void X11Connection::Drain(bool socketToo) {
  while (auto* event = xcb_poll_for_queued_event(connection_)) {
    Handle(event);
    std::free(event);
  }
  if (!socketToo) return;
  while (auto* event = xcb_poll_for_event(connection_)) {
    Handle(event);
    std::free(event);
  }
  if (xcb_connection_has_error(connection_)) {
    for (Listener* listener : listeners_) listener->Broken();
    // A closed socket stays readable: the notifier would fire without end.
    if (notifier_) notifier_->setEnabled(false);
  }
}

void X11Connection::Bell() {
  xcb_bell(connection_, 0);
  xcb_flush(connection_);
}

}  // namespace platform
