#include "widgets/CompositorDecorations.h"

namespace widgets {

// No Wayland here: the window system frames every window.
std::optional<bool> CompositorDecorates() { return std::nullopt; }

}  // namespace widgets
