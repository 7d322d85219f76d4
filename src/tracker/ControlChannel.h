#pragma once

#include <QString>

class QLocalServer;
class QLocalSocket;
class QLockFile;

// What the control channel of SingleInstance needs of the system: where its name is, who is
// at the other end, how it listens so that only this user gets in. One file per system.
namespace tracker::channel {

// The channel's name for the data folder `folder` (an absolute path); empty, with `why`,
// where there can be none.
QString Name(const QString& folder, QString* why);

// Connects `socket` to the server of `name`; false when none answered within `timeoutMs`.
// The server learns who connects but cannot act in the name of the connecting user.
bool Connect(QLocalSocket& socket, const QString& name, int timeoutMs);

// The process at the other end of the connected `socket` runs as this user. `peerIsServer`:
// the socket connected to a server (else a server accepted it).
bool PeerIsThisUser(const QLocalSocket& socket, bool peerIsServer);

// Takes the data folder's lock, so that its contents are this user's business alone.
bool TryLock(QLockFile& lock, int timeoutMs);

// Listens on `name` for this user's processes only. Empty when it listens; otherwise why not,
// in words for the user: among them, the name already held by a program that is not a
// tracker of this folder.
QString Listen(QLocalServer& server, const QString& name);

}  // namespace tracker::channel
