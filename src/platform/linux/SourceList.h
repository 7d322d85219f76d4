#pragma once

#include "platform/linux/SessionSources.h"
#include "platform/linux/SourceComposition.h"

namespace platform {

class X11Connection;
class WaylandConnection;

// The facts of this process's session: its environment, and what the X server `x`, the
// compositor `wayland` and the session bus offer (either connection may be missing).
linux_session::SessionFacts FactsOfSession(X11Connection* x, WaylandConnection* wayland);

// Makes the sources that `choice` names, over the connections the facts were told by, which
// must outlive them; one that cannot be made leaves its place to the fallback. `usesWayland`
// tells whether a source holds on to the compositor's connection.
ChosenSources MakeSources(const linux_session::SessionFacts& facts,
                          const linux_session::SourceChoice& choice, X11Connection* x,
                          WaylandConnection* wayland, bool& usesWayland);

}  // namespace platform
