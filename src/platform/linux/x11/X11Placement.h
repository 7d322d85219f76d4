#pragma once

#include "platform/Desktop.h"
#include "platform/linux/x11/X11Connection.h"

#include <QRect>
#include <optional>

namespace platform {

// Our windows are X windows, and the toolkit's coordinates the X server's: not so when the
// toolkit draws on Wayland or offscreen while an X server runs beside it.
bool ToolkitOnX();

// Where our own windows may go on X, as the X server and the window manager tell it; asked
// only where ToolkitOnX().
class X11Placement {
 public:
  explicit X11Placement(X11Connection& x) : x_(x) {}
  // See Desktop::Reserved.
  Desktop::ReservedEdges Reserved();
  // See Desktop::WindowFrame.
  std::optional<QRect> Frame(quintptr window);

 private:
  X11Connection& x_;
  // asked for when the work area is first wanted
  xcb_atom_t strutPartial_ = 0, strut_ = 0, workArea_ = 0, currentDesktop_ = 0;
};

}  // namespace platform
