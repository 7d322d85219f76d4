#pragma once

namespace platform::gnome {

// Installs our Shell extension for this user alone (unless the system has it already), in the
// variant of the running shell, and enables it. True when it runs now; false when the shell
// finds it only in the next session (on Wayland a newly installed extension is not seen before
// logging in again), in which case it is enabled then. Throws core::Error when it cannot be
// done.
bool InstallForUser();

}  // namespace platform::gnome
