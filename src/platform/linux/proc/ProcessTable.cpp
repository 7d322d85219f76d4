#include "platform/linux/proc/ProcessTable.h"

#include "platform/linux/proc/ProcEntry.h"
#include "platform/linux/proc/ProcessProgram.h"

#include <QFileInfo>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace platform {

ProcessTable::~ProcessTable() {
  if (procFd_ >= 0) ::close(procFd_);
}

int ProcessTable::Proc() {
  if (procFd_ < 0) procFd_ = ::open("/proc", O_PATH | O_DIRECTORY | O_CLOEXEC);
  return procFd_;
}

bool ProcessTable::ReadLink(const char* name, Known& known) {
  char link[sizeof("/exe") + sizeof(dirent::d_name)];
  std::snprintf(link, sizeof link, "%s/exe", name);
  char buffer[4096];
  const ssize_t n = Proc() >= 0 ? ::readlinkat(procFd_, link, buffer, sizeof buffer) : -1;
  if (n <= 0 || size_t(n) >= sizeof buffer) {
    known.unreadable = true;
    return false;
  }
  if (known.link.size() != n || std::memcmp(known.link.constData(), buffer, size_t(n)) != 0) {
    known.link = QByteArray(buffer, n);
    known.path = QString::fromLocal8Bit(known.link);
    known.interpreter = IsInterpreter(QFileInfo(known.path).fileName());
    known.program.clear();
  }
  return true;
}

namespace {

// The whole of a file of /proc that the kernel makes on reading, up to `limit` bytes.
QByteArray ReadProcFile(int procFd, const char* name, const char* file, qsizetype limit) {
  char relative[sizeof(dirent::d_name) + 16];
  std::snprintf(relative, sizeof relative, "%s/%s", name, file);
  const int fd = procFd >= 0 ? ::openat(procFd, relative, O_RDONLY | O_CLOEXEC) : -1;
  if (fd < 0) return {};
  QByteArray bytes;
  char buffer[4096];
  ssize_t n;
  while (bytes.size() < limit && (n = ::read(fd, buffer, sizeof buffer)) > 0)
    bytes.append(buffer, n);
  ::close(fd);
  return bytes;
}

}  // namespace

void ProcessTable::ReadProgram(const char* name, Known& known) {
  if (!known.program.isEmpty()) return;
  // Only an interpreter's command line is read: a second costs the same however many other
  // programs run.
  if (!known.interpreter) {
    known.program = known.path;
    return;
  }
  QStringList arguments;
  const QByteArray line = ReadProcFile(Proc(), name, "cmdline", 256 * 1024);
  for (const QByteArray& argument : line.split('\0')) arguments << QString::fromLocal8Bit(argument);
  if (line.endsWith('\0')) arguments.removeLast();
  known.program =
      ProcessProgram(known.path, arguments,
                     QStringLiteral("/proc/") + QLatin1String(name) + QStringLiteral("/cwd"));
}

bool ProcessTable::OwnedByUser(const char* name) {
  const QByteArray status = ReadProcFile(Proc(), name, "status", 64 * 1024);
  const qsizetype at = status.indexOf("\nUid:");
  if (at < 0) return false;
  const qsizetype end = status.indexOf('\n', at + 1);
  const QList<QByteArray> ids =
      status.mid(at + 5, end < 0 ? -1 : end - at - 5).simplified().split(' ');
  if (ids.size() < 3) return false;
  const QByteArray self = QByteArray::number(qulonglong(::getuid()));
  return ids[0] == self && ids[1] == self && ids[2] == self;
}

std::vector<ProcessTable::Process> ProcessTable::Processes() {
  // This runs every second over hundreds of processes, so it does only what changed: a process
  // whose link could not be read (a kernel thread, another user's process) is not asked again,
  // and a path is made text only when its link changed. The link of every other process is
  // read each time, since a program that execs another keeps its pid.
  std::vector<Process> result;
  DIR* proc = ::opendir("/proc");
  if (!proc) return result;
  result.reserve(known_.size() + 16);
  for (auto& [pid, known] : known_) known.seen = false;
  while (const dirent* entry = ::readdir(proc)) {
    const std::int64_t pid = ProcessOfEntry(entry->d_name);
    if (pid == 0) continue;
    Known& known = known_[pid];
    const bool same = known.inode == std::uint64_t(entry->d_ino) && known.inode != 0;
    known.seen = true;
    if (same && known.unreadable) continue;
    if (!same) {
      known = Known{};
      known.inode = std::uint64_t(entry->d_ino);
      known.seen = true;
    }
    if (!ReadLink(entry->d_name, known)) continue;
    ReadProgram(entry->d_name, known);
    result.push_back({pid, known.program});
  }
  ::closedir(proc);
  // Processes that are gone.
  for (auto it = known_.begin(); it != known_.end();)
    it = it->second.seen ? std::next(it) : known_.erase(it);
  return result;
}

bool ProcessTable::Terminate(std::int64_t pid) {
  if (pid <= 0 || pid == ::getpid()) return false;
  // Only a process that the walk saw, and only while it still runs what the walk saw.
  const auto it = known_.find(pid);
  if (it == known_.end() || it->second.program.isEmpty()) return false;
  const QString program = it->second.program;
  char name[24];
  std::snprintf(name, sizeof name, "%lld", static_cast<long long>(pid));
  // Held from here on, the process gets the signal or, once it has ended, nothing: not a new
  // process that took over its pid in between.
  int handle = -1;
#ifdef SYS_pidfd_open
  handle = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
  if (handle < 0 && errno != ENOSYS && errno != EPERM) return false;  // gone
#endif
  Known now;
  bool ended = false;
  if (OwnedByUser(name) && ReadLink(name, now)) {
    ReadProgram(name, now);
    if (now.program == program) {
#ifdef SYS_pidfd_send_signal
      if (handle >= 0)
        ended = ::syscall(SYS_pidfd_send_signal, handle, SIGKILL, nullptr, 0) == 0;
      else
#endif
        ended = ::kill(pid_t(pid), SIGKILL) == 0;
    }
  }
  if (handle >= 0) ::close(handle);
  return ended;
}

std::optional<QString> ProcessTable::ProcessPath(std::int64_t pid) {
  if (pid <= 0) return std::nullopt;
  char name[24];
  std::snprintf(name, sizeof name, "%lld", static_cast<long long>(pid));
  // The inode of the entry is not known without a listing; a pid taken over by another
  // process is told by its link, which is read each time anyway.
  if (known_.size() > 4096) known_.clear();  // without full walks nothing else trims it
  Known& known = known_[pid];
  known.unreadable = false;
  if (!ReadLink(name, known)) {
    known_.erase(pid);
    return std::nullopt;
  }
  // An interpreter's script is known for one process: a new one with the same pid and the
  // same interpreter is told by the inode of its entry.
  if (known.interpreter) {
    struct stat info {};
    const std::uint64_t inode =
        ::fstatat(procFd_, name, &info, 0) == 0 ? std::uint64_t(info.st_ino) : 0;
    if (inode != known.inode || inode == 0) known.program.clear();
    known.inode = inode;
  }
  ReadProgram(name, known);
  return known.program;
}

bool ProcessTable::OwnedByUser(std::int64_t pid) {
  char name[24];
  std::snprintf(name, sizeof name, "%lld", static_cast<long long>(pid));
  return OwnedByUser(name);
}

std::vector<QString> ProcessTable::ProgramsOfUser() {
  std::vector<QString> programs;
  for (const Process& p : Processes())
    if (OwnedByUser(p.pid)) programs.push_back(p.path);
  return programs;
}

}  // namespace platform
