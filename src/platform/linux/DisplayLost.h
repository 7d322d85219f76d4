#pragma once

#include <QString>
#include <functional>

namespace platform::display_lost {

// The toolkit's platforms end the program on the spot when the connection to the display
// breaks (X11: exit() after "The X11 connection broke"; Wayland: _exit() after "The Wayland
// connection broke", from its own thread that reads the display), with no event in between:
// the message they print is the last chance to keep what was counted.

// True for the messages that come just before such an end.
bool IsLastWords(const QString& message);

// Calls `onLost` once when the toolkit says one of them, on the thread of the application
// object: said on another thread, that thread waits (a few seconds at most) until it has run,
// so that the program ends after it. A later call replaces the function.
void Watch(std::function<void()> onLost);

}  // namespace platform::display_lost
