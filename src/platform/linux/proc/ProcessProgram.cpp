#include "platform/linux/proc/ProcessProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

namespace {

enum class Family { None, Python, Perl, Ruby, Node, Java, Shell };

Family FamilyOf(const QString& fileName) {
  static const QRegularExpression python(QStringLiteral("^(python|pypy)[0-9.]*$"));
  static const QRegularExpression perl(QStringLiteral("^perl[0-9.]*$"));
  static const QRegularExpression ruby(QStringLiteral("^ruby[0-9.]*$"));
  if (python.match(fileName).hasMatch()) return Family::Python;
  if (perl.match(fileName).hasMatch()) return Family::Perl;
  if (ruby.match(fileName).hasMatch()) return Family::Ruby;
  if (fileName == u"node" || fileName == u"nodejs") return Family::Node;
  if (fileName == u"java") return Family::Java;
  for (const char* shell : {"sh", "bash", "dash", "zsh", "ksh", "mksh"})
    if (fileName == QLatin1String(shell)) return Family::Shell;
  return Family::None;
}

// A module or class name as the command line gives it; anything else (a blank, a line break)
// is not made part of a task's name.
bool PlainName(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.$/-]{1,200}$"));
  return plain.match(name).hasMatch();
}

// What the command line runs: a file (`file`), a named module or class (`named`, given as it is
// to become the key's end), or nothing of either (the interpreter alone).
struct Target {
  QString file;
  QString named;
};

Target PythonTarget(const QStringList& a) {
  for (qsizetype i = 1; i < a.size(); ++i) {
    const QString& arg = a[i];
    if (arg == u"--") return {i + 1 < a.size() ? a[i + 1] : QString(), {}};
    if (arg == u"-" || arg.isEmpty()) return {};
    if (arg.startsWith(u"--")) {
      if (arg == u"--check-hash-based-pycs") ++i;
      continue;
    }
    if (!arg.startsWith(u'-')) return {arg, {}};
    for (qsizetype j = 1; j < arg.size(); ++j) {
      const QChar c = arg[j];
      const QString rest = arg.mid(j + 1);
      if (c == u'c') return {};
      if (c == u'm') {
        const QString module = !rest.isEmpty() ? rest : i + 1 < a.size() ? a[i + 1] : QString();
        return {{}, QStringLiteral("-m ") + module};
      }
      if (c == u'W' || c == u'X') {
        if (rest.isEmpty()) ++i;
        break;
      }
    }
  }
  return {};
}

Target PerlTarget(const QStringList& a) {
  for (qsizetype i = 1; i < a.size(); ++i) {
    const QString& arg = a[i];
    if (arg == u"--") return {i + 1 < a.size() ? a[i + 1] : QString(), {}};
    if (arg == u"-" || arg.isEmpty()) return {};
    if (!arg.startsWith(u'-')) return {arg, {}};
    for (qsizetype j = 1; j < arg.size(); ++j) {
      const QChar c = arg[j];
      if (c == u'e' || c == u'E') return {};
      // These take the rest of the word as their value; -I also the next word.
      if (QStringLiteral("0CdDFiIlmMx").contains(c)) {
        if (c == u'I' && j + 1 == arg.size()) ++i;
        break;
      }
    }
  }
  return {};
}

Target RubyTarget(const QStringList& a) {
  for (qsizetype i = 1; i < a.size(); ++i) {
    const QString& arg = a[i];
    if (arg == u"--") return {i + 1 < a.size() ? a[i + 1] : QString(), {}};
    if (arg == u"-" || arg.isEmpty()) return {};
    if (arg.startsWith(u"--")) continue;
    if (!arg.startsWith(u'-')) return {arg, {}};
    for (qsizetype j = 1; j < arg.size(); ++j) {
      const QChar c = arg[j];
      if (c == u'e') return {};
      if (QStringLiteral("ICEr").contains(c)) {
        if (j + 1 == arg.size()) ++i;
        break;
      }
      if (QStringLiteral("0FixlKTW").contains(c)) break;
    }
  }
  return {};
}

Target NodeTarget(const QStringList& a) {
  static const QStringList withValue = {
      QStringLiteral("-r"),           QStringLiteral("--require"),
      QStringLiteral("--loader"),     QStringLiteral("--experimental-loader"),
      QStringLiteral("--import"),     QStringLiteral("-C"),
      QStringLiteral("--conditions"), QStringLiteral("--title")};
  for (qsizetype i = 1; i < a.size(); ++i) {
    const QString& arg = a[i];
    if (arg == u"--") return {i + 1 < a.size() ? a[i + 1] : QString(), {}};
    if (arg == u"-" || arg.isEmpty()) return {};
    if (arg == u"-e" || arg == u"--eval" || arg == u"-p" || arg == u"--print") return {};
    if (withValue.contains(arg)) {
      ++i;
      continue;
    }
    if (!arg.startsWith(u'-')) return {arg, {}};
  }
  return {};
}

Target JavaTarget(const QStringList& a) {
  static const QStringList withValue = {QStringLiteral("-cp"),
                                        QStringLiteral("-classpath"),
                                        QStringLiteral("--class-path"),
                                        QStringLiteral("-p"),
                                        QStringLiteral("--module-path"),
                                        QStringLiteral("--upgrade-module-path"),
                                        QStringLiteral("--add-modules"),
                                        QStringLiteral("--add-reads"),
                                        QStringLiteral("--add-exports"),
                                        QStringLiteral("--add-opens"),
                                        QStringLiteral("--limit-modules"),
                                        QStringLiteral("--patch-module"),
                                        QStringLiteral("--source")};
  for (qsizetype i = 1; i < a.size(); ++i) {
    const QString& arg = a[i];
    if (arg.isEmpty() || arg.startsWith(u'@')) return {};  // an argument file: not read here
    if (arg == u"-jar") return {i + 1 < a.size() ? a[i + 1] : QString(), {}};
    if (arg == u"-m" || arg == u"--module")
      return {{}, i + 1 < a.size() ? QStringLiteral("-m ") + a[i + 1] : QString()};
    if (arg.startsWith(QLatin1String("--module="))) return {{}, QStringLiteral("-m ") + arg.mid(9)};
    if (withValue.contains(arg)) {
      ++i;
      continue;
    }
    if (arg.startsWith(u'-')) continue;
    // A source file runs as it is; otherwise the main class.
    if (arg.endsWith(QLatin1String(".java"))) return {arg, {}};
    return {{}, arg};
  }
  return {};
}

Target ShellTarget(const QStringList& a) {
  for (qsizetype i = 1; i < a.size(); ++i) {
    const QString& arg = a[i];
    if (arg == u"--" || arg == u"-") return {i + 1 < a.size() ? a[i + 1] : QString(), {}};
    if (arg.isEmpty()) return {};
    if (arg.startsWith(u"--")) {
      if (arg == u"--rcfile" || arg == u"--init-file") ++i;
      continue;
    }
    if (!arg.startsWith(u'-') && !arg.startsWith(u'+')) return {arg, {}};
    const QString flags = arg.mid(1);
    // Commands given as text, or read from standard input: no program of a file.
    if (arg.startsWith(u'-') && (flags.contains(u'c') || flags.contains(u's'))) return {};
    if (flags.contains(u'o') || flags.contains(u'O')) ++i;
  }
  return {};
}

}  // namespace

bool IsInterpreter(const QString& fileName) { return FamilyOf(fileName) != Family::None; }

bool IsLauncher(const QString& fileName) {
  static const QStringList launchers = {
      QStringLiteral("flatpak"),      QStringLiteral("flatpak-spawn"),
      QStringLiteral("snap"),         QStringLiteral("bwrap"),
      QStringLiteral("gtk-launch"),   QStringLiteral("gtk4-launch"),
      QStringLiteral("gapplication"), QStringLiteral("gio"),
      QStringLiteral("xdg-open"),     QStringLiteral("kioclient"),
      QStringLiteral("kioclient5"),   QStringLiteral("kde-open"),
      QStringLiteral("kde-open5"),    QStringLiteral("exo-open"),
      QStringLiteral("dbus-send"),    QStringLiteral("gdbus"),
      QStringLiteral("systemd-run"),  QStringLiteral("pkexec"),
      QStringLiteral("sudo"),         QStringLiteral("su"),
      QStringLiteral("doas"),         QStringLiteral("xdg-su"),
      QStringLiteral("steam"),        QStringLiteral("wine"),
      QStringLiteral("wine64"),       QStringLiteral("toolbox"),
      QStringLiteral("distrobox"),    QStringLiteral("distrobox-enter"),
      QStringLiteral("env"),          QStringLiteral("nice"),
      QStringLiteral("ionice"),       QStringLiteral("nohup"),
      QStringLiteral("setsid"),       QStringLiteral("firejail"),
      QStringLiteral("timeout"),      QStringLiteral("taskset"),
      QStringLiteral("chrt"),         QStringLiteral("stdbuf"),
      QStringLiteral("gamemoderun"),  QStringLiteral("prime-run"),
      QStringLiteral("mangohud"),     QStringLiteral("optirun"),
      QStringLiteral("primusrun")};
  return launchers.contains(fileName);
}

QString ResolvedFile(const QString& file, const QString& folder) {
  if (file.isEmpty()) return {};
  const bool absolute = QDir::isAbsolutePath(file);
  if (!absolute && folder.isEmpty()) return {};
  const QString full = absolute ? file : folder + u'/' + file;
  const QString canonical = QFileInfo(full).canonicalFilePath();
  if (!canonical.isEmpty()) return canonical;
  if (absolute) return QDir::cleanPath(file);
  const QString base = QFileInfo(folder).canonicalFilePath();
  return base.isEmpty() ? QString() : QDir::cleanPath(base + u'/' + file);
}

QString InterpretedProgram(const QString& executable, const QStringList& arguments,
                           const QString& folder) {
  Target target;
  switch (FamilyOf(QFileInfo(executable).fileName())) {
    case Family::None:
      return {};
    case Family::Python:
      target = PythonTarget(arguments);
      break;
    case Family::Perl:
      target = PerlTarget(arguments);
      break;
    case Family::Ruby:
      target = RubyTarget(arguments);
      break;
    case Family::Node:
      target = NodeTarget(arguments);
      break;
    case Family::Java:
      target = JavaTarget(arguments);
      break;
    case Family::Shell:
      target = ShellTarget(arguments);
      break;
  }
  if (!target.named.isEmpty()) {
    const QString name =
        target.named.startsWith(QLatin1String("-m ")) ? target.named.mid(3) : target.named;
    return PlainName(name) ? executable + u' ' + target.named : QString();
  }
  return ResolvedFile(target.file, folder);
}

QString ProcessProgram(const QString& executable, const QStringList& arguments,
                       const QString& folder) {
  const QString program = InterpretedProgram(executable, arguments, folder);
  return program.isEmpty() ? executable : program;
}

}  // namespace platform
