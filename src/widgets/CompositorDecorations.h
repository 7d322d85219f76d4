#pragma once

#include <optional>

namespace widgets {

// Whether the Wayland compositor that the program's windows go to frames them itself
// (it offers xdg-decoration, through which the toolkit asks for server-side frames). Empty
// when it cannot be asked: no Wayland connection, or not a Wayland system at all. One round
// trip on a connection of its own, closed again.
std::optional<bool> CompositorDecorates();

}  // namespace widgets
