#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

// The processes of the system as /proc lists them: each one's program (the target of
// /proc/PID/exe, or for an interpreter the script it runs), read only where it changed, and
// ending one of this user's.
class ProcessTable {
 public:
  struct Process {
    std::int64_t pid = 0;
    QString path;  // full path of the executable, or of the script an interpreter runs
  };

  ProcessTable() = default;
  ~ProcessTable();
  ProcessTable(const ProcessTable&) = delete;
  ProcessTable& operator=(const ProcessTable&) = delete;

  // Every process whose executable can be read; empty when the walk failed.
  std::vector<Process> Processes();
  // The program of one process; nothing when it cannot be read.
  std::optional<QString> ProcessPath(std::int64_t pid);
  // Only a process of this user, in every user id, that still runs the program the last walk
  // saw; the signal goes through a pidfd, so a process that took over the pid meanwhile gets
  // none.
  bool Terminate(std::int64_t pid);
  // The process is this user's in all its user ids (real, effective, saved): another user's
  // process is never ended, also when the tracker may.
  bool OwnedByUser(std::int64_t pid);
  // The programs of this user's running processes, walked anew.
  std::vector<QString> ProgramsOfUser();

 private:
  // What the walk learnt of each process, by pid: the inode of its /proc entry (a new process
  // with the same pid gets a new one), its executable link as read and as text, and the
  // program it runs (for an interpreter its script, read once per process and executable).
  struct Known {
    std::uint64_t inode = 0;
    bool unreadable = false;  // kernel threads, other users' processes
    QByteArray link;
    QString path;
    bool interpreter = false;
    QString program;  // empty until worked out
    bool seen = false;
  };
  // /proc itself, opened once: one step of path lookup less for each process.
  int Proc();
  // Reads the link of the process of /proc entry `name` into `known`; false when it cannot be
  // read.
  bool ReadLink(const char* name, Known& known);
  // Fills in known.program for the process of /proc entry `name`, whose link was read.
  void ReadProgram(const char* name, Known& known);
  bool OwnedByUser(const char* name);

  int procFd_ = -1;
  std::unordered_map<std::int64_t, Known> known_;
};

}  // namespace platform
