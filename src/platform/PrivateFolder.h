#pragma once

#include <QString>

namespace platform {

// A folder of this user's alone, for what no other user of the machine may replace or read:
// the tracker's control socket, the script it hands to KWin. The session's runtime folder
// where the system gives one; otherwise a folder of ours in the temporary folder, which is
// taken only when it is a real folder of this user that nobody else may write, so that
// another user who made that name first cannot slip a link or a socket of theirs in.
struct PrivateFolder {
  QString path;     // empty when there is none
  QString problem;  // why there is none, in words for the status
};
PrivateFolder UserPrivateFolder();

// True when the process at the other end of the connected local socket `descriptor` runs as
// this user (the kernel tells who it is, whatever the socket file's owner or mode say).
bool PeerIsThisUser(qintptr descriptor);

}  // namespace platform
