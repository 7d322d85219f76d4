#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Interpreters run the program a user means, named on their command line: python, perl, ruby,
// node, java and the shells. `fileName` is the executable's file name ("python3.11").
bool IsInterpreter(const QString& fileName);

// Programs whose own path never stands for an application: sandboxes (flatpak, snap), the
// desktop's launchers, programs that change the user, and the wrappers that run the next words
// of their command line (env, nice, firejail).
bool IsLauncher(const QString& fileName);

// The program a process runs, as a user would name it: the executable itself, or for an
// interpreter the script it runs (`arguments` is the whole command line, the interpreter's own
// options skipped), its symbolic links resolved and a relative name taken in `folder`, the
// process's working folder. A module or a Java class has no file: it is the interpreter's path
// with "-m module" or the class name after a blank. An interpreter that runs no program of a
// file (interactive, "-c" text, standard input) is the interpreter itself.
QString ProcessProgram(const QString& executable, const QStringList& arguments,
                       const QString& folder);

// The script that ProcessProgram finds in `arguments` for `executable`; empty where it finds
// none and the interpreter itself stands for the process.
QString InterpretedProgram(const QString& executable, const QStringList& arguments,
                           const QString& folder);

// `file` as a process in `folder` finds it: absolute, symbolic links resolved; when the file is
// gone its path made absolute all the same. Empty when a relative name has no folder to go by.
QString ResolvedFile(const QString& file, const QString& folder);

}  // namespace platform
