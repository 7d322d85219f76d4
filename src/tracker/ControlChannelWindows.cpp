#include "platform/Desktop.h"
#include "platform/windows/UserToken.h"
#include "tracker/ControlChannel.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <windows.h>
// After windows.h, which they need:
#include <sddl.h>

namespace tracker::channel {

namespace {

QString FromWide(const std::wstring& text) {
  return QString::fromWCharArray(text.data(), qsizetype(text.size()));
}

QString SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  QString message = text ? QString::fromWCharArray(text).trimmed() : QString();
  LocalFree(text);
  return message.isEmpty() ? QStringLiteral("error %1").arg(error) : message;
}

}  // namespace

QString Name(const QString& folder, QString* why) {
  // Pipe names are one namespace for every user and session of the machine: the user is part
  // of the name, so that the trackers of two users never meet, and the folder is compared as
  // Windows compares paths, so that C:\Data and c:\data find the same tracker.
  const std::wstring sid = platform::windows::ThisUserSidText();
  if (sid.empty()) {
    if (why) *why = QStringLiteral("the user's security id cannot be read for the control channel");
    return {};
  }
  const QByteArray key = (FromWide(sid) + u'\n' + platform::ProgramPathKey(folder)).toUtf8();
  return QStringLiteral("horalog-") +
         QString::fromLatin1(
             QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32));
}

bool Connect(QLocalSocket& socket, const QString& name, int timeoutMs) {
  // Opened here rather than by the toolkit, which lets the server act as the client
  // (impersonation): a server under a stolen name could then do what this user may.
  const std::wstring path = L"\\\\.\\pipe\\" + name.toStdWString();
  const QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    const HANDLE pipe = CreateFileW(
        path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
        FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    if (pipe != INVALID_HANDLE_VALUE) {
      if (socket.setSocketDescriptor(qintptr(pipe))) return true;
      CloseHandle(pipe);
      return false;
    }
    // Every instance is busy with another client: wait for one, as long as there is time.
    if (GetLastError() != ERROR_PIPE_BUSY || deadline.hasExpired()) return false;
    if (!WaitNamedPipeW(path.c_str(), DWORD(qMax<qint64>(1, deadline.remainingTime()))))
      return false;
  }
}

bool PeerIsThisUser(const QLocalSocket& socket, bool peerIsServer) {
  const auto pipe = reinterpret_cast<HANDLE>(socket.socketDescriptor());
  ULONG pid = 0;
  const BOOL known = peerIsServer ? GetNamedPipeServerProcessId(pipe, &pid)
                                  : GetNamedPipeClientProcessId(pipe, &pid);
  // A process that cannot be opened to read its user is not taken for ours.
  return known && pid != 0 && platform::windows::PidRunsAsThisUser(pid);
}

bool TryLock(QLockFile& lock, int timeoutMs) {
  // The data folder is the user's own (beside a portable copy, or in the roaming profile).
  return lock.tryLock(timeoutMs);
}

QString Listen(QLocalServer& server, const QString& name) {
  // Windows lets a pipe's name be taken by whoever creates its first instance, and lets anyone
  // that first instance admits add instances of their own, among which clients are shared out.
  // So the first instance is ours, admitting this user alone, and it holds the name until the
  // server's own instances (with the same rule) are there; a name that is taken already
  // belongs to another program, which neither gets our commands nor answers in our place.
  const std::wstring path = L"\\\\.\\pipe\\" + name.toStdWString();
  // The lock of the folder is ours: no tracker of it listens, and whatever answers to the name
  // (or is busy with another client) is someone else's.
  const HANDLE squatter =
      CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                  SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
  const DWORD taken = GetLastError();
  if (squatter != INVALID_HANDLE_VALUE) CloseHandle(squatter);
  if (squatter != INVALID_HANDLE_VALUE || taken == ERROR_PIPE_BUSY || taken == ERROR_ACCESS_DENIED)
    return QStringLiteral("the control channel \"%1\" is held by another program").arg(name);
  const std::wstring sid = platform::windows::ThisUserSidText();
  const std::wstring rule = L"D:P(A;;GA;;;" + sid + L")";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (sid.empty() || !ConvertStringSecurityDescriptorToSecurityDescriptorW(
                         rule.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
    return QStringLiteral("the control channel \"%1\" cannot be made this user's alone").arg(name);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  const HANDLE first =
      CreateNamedPipeW(path.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
                       PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
                       PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0, &attributes);
  const DWORD error = GetLastError();
  LocalFree(descriptor);
  if (first == INVALID_HANDLE_VALUE) {
    if (error == ERROR_ACCESS_DENIED || error == ERROR_PIPE_BUSY)
      return QStringLiteral("the control channel \"%1\" is held by another program").arg(name);
    return QStringLiteral("the control channel \"%1\" cannot listen: %2")
        .arg(name, SystemMessage(error));
  }
  server.setSocketOptions(QLocalServer::UserAccessOption);
  const bool listening = server.listen(name);
  CloseHandle(first);
  if (listening) return {};
  return QStringLiteral("the control channel \"%1\" cannot listen: %2")
      .arg(name, server.errorString());
}

}  // namespace tracker::channel
