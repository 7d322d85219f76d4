#include "platform/windows/WindowsDesktop.h"

#include "core/Error.h"
#include "platform/windows/SessionWindow.h"
#include "platform/windows/UserToken.h"

#include <windows.h>
// After windows.h, which they need:
#include <shellapi.h>
#include <tlhelp32.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include <utility>

namespace platform {

void PreferToolkitPlatform(int, char*[]) {}  // one platform only

namespace {

const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kRunValue[] = L"Horalog";

const wchar_t* Wide(const QString& text) { return reinterpret_cast<const wchar_t*>(text.utf16()); }

// The program of an open process, as Windows names it ("C:\Windows\notepad.exe").
std::optional<QString> ImageOf(HANDLE process) {
  wchar_t path[32768];
  DWORD size = DWORD(std::size(path));
  if (!QueryFullProcessImageNameW(process, 0, path, &size)) return std::nullopt;
  return QString::fromWCharArray(path, int(size));
}

std::uint64_t CreationOf(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return (std::uint64_t(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// The system's words for an error code.
QString Reason(DWORD code) { return qt_error_string(int(code)); }

}  // namespace

WindowsDesktop::WindowsDesktop() : session_(std::make_unique<windows::SessionWindow>()) {
  wchar_t buffer[MAX_PATH];
  const UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
  if (n > 0 && n < MAX_PATH) systemDirectory_ = QString::fromWCharArray(buffer, int(n));
}

WindowsDesktop::~WindowsDesktop() = default;

Desktop::Foreground WindowsDesktop::ForegroundWindow() {
  Foreground result;
  HWND window = GetForegroundWindow();
  if (!window) return result;
  DWORD pid = 0;
  if (!GetWindowThreadProcessId(window, &pid)) return result;
  result.pid = pid;
  wchar_t title[256];
  const int n = GetWindowTextW(window, title, int(std::size(title)));
  if (n > 0) result.title = QString::fromWCharArray(title, n);
  return result;
}

std::vector<Desktop::Process> WindowsDesktop::Processes() {
  std::vector<Process> result;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return result;
  QHash<std::int64_t, Seen> walked;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    // Processes of other users and elevated ones cannot be opened: they are not seen.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, entry.th32ProcessID);
    if (!process) continue;
    if (std::optional<QString> path = ImageOf(process)) {
      walked.insert(entry.th32ProcessID, {*path, CreationOf(process)});
      result.push_back({std::int64_t(entry.th32ProcessID), std::move(*path)});
    }
    CloseHandle(process);
  }
  CloseHandle(snapshot);
  walked_ = std::move(walked);
  return result;
}

std::optional<QString> WindowsDesktop::ProcessPath(std::int64_t pid) {
  if (pid <= 0 || pid > std::int64_t(MAXDWORD)) return std::nullopt;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
  if (!process) return std::nullopt;  // another user's or an elevated one: unknown
  std::optional<QString> path = ImageOf(process);
  CloseHandle(process);
  return path;
}

std::int64_t WindowsDesktop::OwnPid() const { return std::int64_t(GetCurrentProcessId()); }

bool WindowsDesktop::Terminate(std::int64_t pid) {
  const auto seen = walked_.constFind(pid);
  if (pid == OwnPid() || seen == walked_.constEnd()) return false;
  // The handle holds the process: its id cannot pass to another one while it is looked at.
  HANDLE process =
      OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
  if (!process) return false;
  // One that has ended but whose handle someone still holds keeps its id: it is not ended again.
  DWORD exitCode = 0;
  const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
  const std::optional<QString> path = running ? ImageOf(process) : std::nullopt;
  const bool same = path && *path == seen->path && CreationOf(process) == seen->created &&
                    windows::RunsAsThisUser(process);
  const bool ended = same && TerminateProcess(process, 1) != 0;
  CloseHandle(process);
  return ended;
}

bool WindowsDesktop::ScreenSaverActive() {
  BOOL running = FALSE;
  if (SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &running, 0) && running) return true;
  return session_->Locked();
}

std::optional<std::int64_t> WindowsDesktop::IdleMilliseconds() {
  LASTINPUTINFO info{};
  info.cbSize = sizeof info;
  if (!GetLastInputInfo(&info)) return std::nullopt;
  // Both counters wrap after 49 days; the unsigned difference stays right across the wrap.
  return std::int64_t(DWORD(GetTickCount() - info.dwTime));
}

// Without a saver program there is none to find in the walk over the processes, which then
// need not be made for it every second.
bool WindowsDesktop::ScreenSaverProgramsInstalled() {
  if (!saverProgramsChecked_.isValid() || saverProgramsChecked_.hasExpired(30000)) {
    saverProgramsChecked_.start();
    saverProgramsInstalled_ =
        !systemDirectory_.isEmpty() &&
        !QDir(systemDirectory_)
             .entryList({QStringLiteral("*.scr")}, QDir::Files | QDir::System | QDir::Hidden)
             .isEmpty();
  }
  return saverProgramsInstalled_;
}

// Screen savers are programs (.scr) of the system folder.
bool WindowsDesktop::IsScreenSaverProgram(const QString& path) const {
  const QFileInfo info(QDir::fromNativeSeparators(path));
  return !systemDirectory_.isEmpty() &&
         QDir::toNativeSeparators(info.path()).compare(systemDirectory_, Qt::CaseInsensitive) ==
             0 &&
         info.suffix().compare(QStringLiteral("scr"), Qt::CaseInsensitive) == 0;
}

QString WindowsDesktop::LogOnName() const {
  wchar_t name[257];  // UNLEN + 1
  DWORD size = DWORD(std::size(name));
  if (!GetUserNameW(name, &size) || size == 0) return {};
  return QString::fromWCharArray(name, int(size) - 1).left(50);
}

Desktop::OpenResult WindowsDesktop::ShellOpen(const QString& path) {
  const QFileInfo info(QDir::fromNativeSeparators(path));
  if (!info.exists()) return OpenResult::NotFound;
  const QString file = QDir::toNativeSeparators(info.absoluteFilePath());
  const QString folder = QDir::toNativeSeparators(info.absolutePath());
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, nullptr, Wide(file), nullptr, Wide(folder), SW_SHOWNORMAL));
  if (result > 32) return OpenResult::Ok;
  return result == SE_ERR_FNF || result == SE_ERR_PNF ? OpenResult::NotFound : OpenResult::Failed;
}

void WindowsDesktop::Beep() { MessageBeep(0xFFFFFFFF); }

QString WindowsDesktop::RunKey() { return QString::fromWCharArray(kRunKey); }

void WindowsDesktop::SetAutostart(bool on, const QString& executable) {
  const QString where = QStringLiteral("HKEY_CURRENT_USER\\%1\\Horalog").arg(RunKey());
  HKEY key = nullptr;
  LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, kRunKey, 0, nullptr, 0,
                                   KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &key, nullptr);
  if (status == ERROR_SUCCESS) {
    if (on) {
      // Quoted: a path with spaces ("C:\Program Files\...") is otherwise cut at the first.
      const QString command =
          u'"' + QDir::toNativeSeparators(QFileInfo(executable).absoluteFilePath()) + u'"';
      status =
          RegSetValueExW(key, kRunValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(Wide(command)),
                         DWORD((command.size() + 1) * sizeof(wchar_t)));
    } else {
      status = RegDeleteValueW(key, kRunValue);
      if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;  // was not there
    }
    RegCloseKey(key);
  }
  if (status != ERROR_SUCCESS)
    throw core::Error(QCoreApplication::translate("SaveFile", "Cannot write \"%1\": %2")
                          .arg(where, Reason(DWORD(status))));
}

bool WindowsDesktop::Autostart() const {
  return RegGetValueW(HKEY_CURRENT_USER, kRunKey, kRunValue, RRF_RT_REG_SZ, nullptr, nullptr,
                      nullptr) == ERROR_SUCCESS;
}

QIcon WindowsDesktop::ApplicationIcon(const QString& path) const {
  if (path.isEmpty()) return {};
  // Icon 0 of the file in its small size, as the shell shows it in lists.
  const QString file = QDir::toNativeSeparators(path);
  HICON small = nullptr;
  if (ExtractIconExW(Wide(file), 0, nullptr, &small, 1) == 0 || !small) return {};
  const QImage image = QImage::fromHICON(small);
  DestroyIcon(small);
  if (image.isNull()) return {};
  return QIcon(QPixmap::fromImage(image));
}

void WindowsDesktop::WatchSessionEnd(std::function<void()> onEnd) {
  session_->OnSessionEnd(std::move(onEnd));
}

// The desktop of Windows does not go away under a running program; logging off arrives as a
// session end.
void WindowsDesktop::WatchDisplayLost(std::function<void()>) {}

}  // namespace platform
