#include "platform/linux/proc/AppIdTask.h"

#include "platform/linux/proc/ProcessProgram.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>
#include <time.h>

namespace platform {

namespace {

using Kind = ExecTarget::Kind;

// Deeper than any real entry goes through wrappers and shells.
constexpr int kMostSteps = 8;

ExecTarget ArgumentsTarget(QStringList argv, QString folder, const QStringList& path, int depth);

bool IsAssignment(const QString& word) {
  static const QRegularExpression assignment(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*="));
  return assignment.match(word).hasMatch();
}

QString FolderIn(const QString& folder, const QString& base) {
  if (QDir::isAbsolutePath(folder)) return QDir::cleanPath(folder);
  return base.isEmpty() ? QString() : QDir::cleanPath(base + u'/' + folder);
}

// A command's name as a shell or exec finds it: a name with a slash in `folder`, any other on
// the PATH; a regular file, or nothing.
QString CommandFile(const QString& word, const QString& folder, const QStringList& path) {
  QString file;
  if (word.contains(u'/'))
    file = QDir::isAbsolutePath(word) || folder.isEmpty() ? word : folder + u'/' + word;
  else
    file = QStandardPaths::findExecutable(word, path);
  if (file.isEmpty() || !QDir::isAbsolutePath(file) || !QFileInfo(file).isFile()) return {};
  return file;
}

// A word of shell text; `expands` when the shell would change it ($, `, a leading ~, a glob),
// which cannot be followed here.
struct ShellWord {
  QString text;
  bool expands = false;
};
using ShellCommand = std::vector<ShellWord>;

// Shell text as a list of simple commands run one after the other (;, &&, ||, line breaks),
// redirections left out. Nothing for what is more than that: pipes, background jobs,
// subshells, here-documents, unbalanced quotes.
std::optional<std::vector<ShellCommand>> ShellCommands(const QString& text) {
  std::vector<ShellCommand> commands(1);
  ShellWord word;
  bool inWord = false;
  bool dropNext = false;  // the next word is a redirection's target
  auto endWord = [&] {
    if (inWord) {
      if (dropNext)
        dropNext = false;
      else
        commands.back().push_back(word);
    }
    word = {};
    inWord = false;
  };
  auto endCommand = [&] {
    endWord();
    if (!commands.back().empty()) commands.emplace_back();
  };
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    const QChar next = i + 1 < n ? text[i + 1] : QChar();
    if (c == u'\'') {
      const qsizetype end = text.indexOf(u'\'', i + 1);
      if (end < 0) return std::nullopt;
      word.text += text.mid(i + 1, end - i - 1);
      inWord = true;
      i = end;
    } else if (c == u'"') {
      qsizetype k = i + 1;
      for (; k < n && text[k] != u'"'; ++k) {
        if (text[k] == u'\\' && k + 1 < n && QStringLiteral("\"\\$`\n").contains(text[k + 1])) {
          if (text[k + 1] != u'\n') word.text += text[k + 1];
          ++k;
          continue;
        }
        if (text[k] == u'$' || text[k] == u'`') word.expands = true;
        word.text += text[k];
      }
      if (k >= n) return std::nullopt;
      inWord = true;
      i = k;
    } else if (c == u'\\') {
      if (next != u'\n' && !next.isNull()) word.text += next;
      inWord = inWord || next != u'\n';
      ++i;
    } else if (c == u' ' || c == u'\t') {
      endWord();
    } else if (c == u'\n' || c == u';') {
      endCommand();
    } else if ((c == u'&' && next == u'&') || (c == u'|' && next == u'|')) {
      endCommand();
      ++i;
    } else if (c == u'<' || c == u'>' || (c == u'&' && next == u'>')) {
      // "2>" names a descriptor, not a word of the command.
      static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
      if (inWord && !word.expands && digits.match(word.text).hasMatch()) {
        word = {};
        inWord = false;
      }
      endWord();
      if (c == u'<' && next == u'<') return std::nullopt;
      qsizetype k = i + 1;
      while (k < n && QStringLiteral("<>&|").contains(text[k])) ++k;
      i = k - 1;
      dropNext = true;
    } else if (c == u'&' || c == u'|' || c == u'(' || c == u')') {
      return std::nullopt;
    } else if (c == u'#' && !inWord) {
      const qsizetype end = text.indexOf(u'\n', i);
      i = end < 0 ? n : end - 1;
    } else {
      if (c == u'$' || c == u'`' || c == u'*' || c == u'?' || c == u'[' || (c == u'~' && !inWord))
        word.expands = true;
      word.text += c;
      inWord = true;
    }
  }
  endCommand();
  if (commands.back().empty()) commands.pop_back();
  return commands;
}

QStringList Texts(const ShellCommand& words, std::size_t from) {
  // A word the shell would expand is unknown here: left empty, it resolves to nothing.
  QStringList texts;
  for (std::size_t i = from; i < words.size(); ++i)
    texts << (words[i].expands ? QString() : words[i].text);
  return texts;
}

// What "sh -c TEXT" runs: the program it execs, else the last command it runs, each in the
// folder its "cd" commands lead to.
ExecTarget ShellTextTarget(const QString& text, QString folder, const QStringList& path,
                           int depth) {
  static const QStringList keywords = {
      QStringLiteral("{"),        QStringLiteral("}"),     QStringLiteral("!"),
      QStringLiteral("if"),       QStringLiteral("then"),  QStringLiteral("else"),
      QStringLiteral("elif"),     QStringLiteral("fi"),    QStringLiteral("for"),
      QStringLiteral("while"),    QStringLiteral("until"), QStringLiteral("do"),
      QStringLiteral("done"),     QStringLiteral("case"),  QStringLiteral("esac"),
      QStringLiteral("function"), QStringLiteral("."),     QStringLiteral("source"),
      QStringLiteral("eval")};
  static const QStringList builtins = {
      QStringLiteral(":"),      QStringLiteral("true"),   QStringLiteral("false"),
      QStringLiteral("export"), QStringLiteral("set"),    QStringLiteral("unset"),
      QStringLiteral("umask"),  QStringLiteral("ulimit"), QStringLiteral("echo"),
      QStringLiteral("printf"), QStringLiteral("test"),   QStringLiteral("["),
      QStringLiteral("trap"),   QStringLiteral("shift"),  QStringLiteral("readonly"),
      QStringLiteral("local"),  QStringLiteral("wait")};
  const auto commands = ShellCommands(text);
  if (!commands) return {Kind::OwnId, {}};
  QStringList last;
  QString lastFolder;
  for (const ShellCommand& command : *commands) {
    std::size_t i = 0;
    while (i < command.size() && IsAssignment(command[i].text)) ++i;
    if (i == command.size()) continue;
    const ShellWord& name = command[i];
    if (name.expands) {
      last = QStringList{QString()};
      continue;
    }
    if (keywords.contains(name.text)) return {Kind::OwnId, {}};
    if (name.text == u"cd") {
      const bool plain =
          i + 1 < command.size() && !command[i + 1].expands && command[i + 1].text != u"-";
      folder = plain ? FolderIn(command[i + 1].text, folder) : QString();
      continue;
    }
    if (name.text == u"exec") {
      std::size_t j = i + 1;
      while (j < command.size() && command[j].text.startsWith(u'-')) {
        if (command[j].text == u"-a") ++j;
        ++j;
      }
      if (j >= command.size()) continue;  // exec with redirections only
      return ArgumentsTarget(Texts(command, j), folder, path, depth + 1);
    }
    if (builtins.contains(name.text)) continue;
    last = Texts(command, i);
    lastFolder = folder;
  }
  if (last.isEmpty()) return {Kind::OwnId, {}};
  return ArgumentsTarget(last, lastFolder, path, depth + 1);
}

// The words after env's options and assignments; `folder` follows its -C.
std::optional<QStringList> EnvCommand(QStringList argv, QString& folder) {
  qsizetype i = 1;
  while (i < argv.size()) {
    const QString& a = argv[i];
    if (a == u"--") {
      ++i;
      break;
    }
    if (a == u"-u" || a == u"--unset") {
      i += 2;
    } else if (a == u"-C" || a == u"--chdir") {
      folder = i + 1 < argv.size() ? FolderIn(argv[i + 1], folder) : QString();
      i += 2;
    } else if (a.startsWith(QLatin1String("--chdir="))) {
      folder = FolderIn(a.mid(8), folder);
      ++i;
    } else if (a == u"-S" || a == u"--split-string" || a.startsWith(QLatin1String("-S")) ||
               a.startsWith(QLatin1String("--split-string="))) {
      // The rest of the command is in one word: split as a shell would, then go on.
      const QString text = a == u"-S" || a == u"--split-string" ? argv.value(i + 1)
                           : a.startsWith(u"-S")                ? a.mid(2)
                                                                : a.mid(15);
      const auto commands = ShellCommands(text);
      if (!commands || commands->size() != 1) return std::nullopt;
      QStringList rest = Texts(commands->front(), 0);
      rest += argv.mid(i + (a == u"-S" || a == u"--split-string" ? 2 : 1));
      rest.prepend(argv[0]);
      return EnvCommand(rest, folder);
    } else if (a.startsWith(u'-') && a != u"-") {
      ++i;
    } else if (a == u"-") {
      ++i;
    } else {
      break;
    }
  }
  while (i < argv.size() && IsAssignment(argv[i])) ++i;
  if (i >= argv.size()) return std::nullopt;
  return argv.mid(i);
}

// Wrappers that run the rest of their command line as it is: their options, the options that
// take a value, how many words come before the command, and options that make them no
// launcher at all (they act on a running process).
struct Wrapper {
  const char* name;
  QStringList valueOptions;
  int leadingWords;
  QStringList notLaunching;
};

const std::vector<Wrapper>& Wrappers() {
  static const std::vector<Wrapper> wrappers = {
      {"nice", {QStringLiteral("-n"), QStringLiteral("--adjustment")}, 0, {}},
      {"ionice",
       {QStringLiteral("-c"), QStringLiteral("-n"), QStringLiteral("--class"),
        QStringLiteral("--classdata")},
       0,
       {QStringLiteral("-p"), QStringLiteral("-P"), QStringLiteral("-u"), QStringLiteral("--pid"),
        QStringLiteral("--pgid"), QStringLiteral("--uid")}},
      {"nohup", {}, 0, {}},
      {"setsid", {}, 0, {}},
      {"firejail", {}, 0, {}},
      {"timeout",
       {QStringLiteral("-s"), QStringLiteral("--signal"), QStringLiteral("-k"),
        QStringLiteral("--kill-after")},
       1,
       {}},
      {"taskset", {}, 1, {QStringLiteral("-p"), QStringLiteral("--pid")}},
      {"chrt", {}, 1, {QStringLiteral("-p"), QStringLiteral("--pid")}},
      {"stdbuf", {QStringLiteral("-i"), QStringLiteral("-o"), QStringLiteral("-e")}, 0, {}},
      {"gamemoderun", {}, 0, {}},
      {"prime-run", {}, 0, {}},
      {"mangohud", {}, 0, {}},
      {"optirun", {}, 0, {}},
      {"primusrun", {}, 0, {}},
  };
  return wrappers;
}

std::optional<QStringList> WrappedCommand(const Wrapper& w, const QStringList& argv) {
  qsizetype i = 1;
  while (i < argv.size() && argv[i].startsWith(u'-') && argv[i] != u"-") {
    if (argv[i] == u"--") {
      ++i;
      break;
    }
    if (w.notLaunching.contains(argv[i])) return std::nullopt;
    i += w.valueOptions.contains(argv[i]) ? 2 : 1;
  }
  i += w.leadingWords;
  if (i >= argv.size()) return std::nullopt;
  return argv.mid(i);
}

// The text a shell's "-c" runs; nothing when it has no -c.
std::optional<QString> ShellText(const QStringList& argv) {
  bool command = false;
  for (qsizetype i = 1; i < argv.size(); ++i) {
    const QString& a = argv[i];
    if (a == u"--" || a == u"-") break;
    if (a.startsWith(QLatin1String("--"))) {
      if (a == u"--rcfile" || a == u"--init-file") ++i;
      continue;
    }
    if (a.startsWith(u'-') || a.startsWith(u'+')) {
      if (a.startsWith(u'-') && a.contains(u'c')) command = true;
      if (a.contains(u'o') || a.contains(u'O')) ++i;
      continue;
    }
    if (command) return a;
    break;
  }
  return std::nullopt;
}

ExecTarget ArgumentsTarget(QStringList argv, QString folder, const QStringList& path, int depth) {
  if (argv.isEmpty()) return {};  // no Exec: the entry tells nothing
  if (depth > kMostSteps || argv.front().isEmpty()) return {Kind::OwnId, {}};
  const QString& word = argv.front();
  const QString file = CommandFile(word, folder, path);
  if (file.isEmpty()) return {};
  QString canonical = QFileInfo(file).canonicalFilePath();
  if (canonical.isEmpty()) canonical = file;
  const QString wordName = QFileInfo(word).fileName();
  const QString realName = QFileInfo(canonical).fileName();
  auto named = [&](const QString& name) { return wordName == name || realName == name; };

  if (named(QStringLiteral("env"))) {
    const auto rest = EnvCommand(argv, folder);
    if (!rest) return {Kind::OwnId, {}};
    return ArgumentsTarget(*rest, folder, path, depth + 1);
  }
  for (const Wrapper& w : Wrappers()) {
    if (!named(QLatin1String(w.name))) continue;
    const auto rest = WrappedCommand(w, argv);
    if (!rest) return {Kind::OwnId, {}};
    return ArgumentsTarget(*rest, folder, path, depth + 1);
  }
  if (IsInterpreter(realName) || IsInterpreter(wordName)) {
    static const QStringList shells = {QStringLiteral("sh"),   QStringLiteral("bash"),
                                       QStringLiteral("dash"), QStringLiteral("zsh"),
                                       QStringLiteral("ksh"),  QStringLiteral("mksh")};
    if (shells.contains(realName) || shells.contains(wordName)) {
      if (const auto text = ShellText(argv)) return ShellTextTarget(*text, folder, path, depth);
    }
    const QString interpreter = IsInterpreter(realName) ? canonical : file;
    const QString program = InterpretedProgram(interpreter, argv, folder);
    if (program.isEmpty()) return {Kind::OwnId, {}};
    return {Kind::Program, program};
  }
  if (IsLauncher(wordName) || IsLauncher(realName)) return {Kind::OwnId, {}};
  return {Kind::Program, canonical};
}

// Applications that install no desktop entry and whose app id is no program's name: weston's
// demo clients, by the ids they set.
const QHash<QString, QString>& KnownApplications() {
  static const QHash<QString, QString> known = [] {
    QHash<QString, QString> h;
    const char* pairs[][2] = {
        {"wayland-terminal", "weston-terminal"},
        {"text-editor", "weston-editor"},
        {"wayland-image", "weston-image"},
        {"flower", "weston-flower"},
        {"smoke", "weston-smoke"},
        {"wayland-clickdot", "weston-clickdot"},
        {"cliptest", "weston-cliptest"},
        {"wayland-calibrator", "weston-calibrator"},
        {"wayland-confine", "weston-confine"},
        {"wayland-drag-and-drop-demo", "weston-dnd"},
        {"eventdemo", "weston-eventdemo"},
        {"fullscreen", "weston-fullscreen"},
        {"wayland-resizor", "weston-resizor"},
        {"scaler-test-box", "weston-scaler"},
        {"stacking-test", "weston-stacking"},
        {"wayland-sub-surface-demo", "weston-subsurfaces"},
        {"transformed", "weston-transformed"},
        {"touchscreen-calibrator", "weston-touch-calibrator"},
        {"simple-egl", "weston-simple-egl"},
        {"simple-shm", "weston-simple-shm"},
        {"simple-damage", "weston-simple-damage"},
    };
    for (const auto& [id, program] : pairs)
      h.insert(QStringLiteral("org.freedesktop.weston.") + QLatin1String(id),
               QLatin1String(program));
    return h;
  }();
  return known;
}

}  // namespace

ExecTarget ExecTargetOf(const QString& exec, const QStringList& path, const QString& folder) {
  return ArgumentsTarget(ExecArguments(exec), folder, path, 0);
}

QString ExecProgram(const QString& exec, const QStringList& path) {
  const ExecTarget target = ExecTargetOf(exec, path);
  return target.kind == Kind::Program ? target.program : QString();
}

AppIdTasks::AppIdTasks(AppIdLookup lookup) : lookup_(std::move(lookup)) {}

AppIdTasks::Entry AppIdTasks::ReadEntry(const QString& file) {
  std::optional<DesktopEntry> entry = ReadDesktopEntry(file);
  if (!entry) return {};
  ++entriesRead_;
  return std::move(*entry);
}

std::pair<std::int64_t, std::uint64_t> AppIdTasks::Stamp(const QString& folder) const {
  struct stat info {};
  if (::stat(QFile::encodeName(folder).constData(), &info) != 0) return {-1, 0};
  return {std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
          std::uint64_t(info.st_ino)};
}

std::pair<std::int64_t, std::uint64_t> AppIdTasks::StampToKeep(const QString& folder) const {
  // A folder changed within the last second may change again with the same time (the clock
  // of file times is coarse): it is looked at again next time.
  const auto stamp = Stamp(folder);
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t nowNs = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
  if (stamp.first >= 0 && nowNs - stamp.first < 1000000000) return {-2, 0};
  return stamp;
}

bool AppIdTasks::FoldersChanged() {
  bool changed = watched_.isEmpty();
  for (qsizetype i = 0; i < watched_.size() && !changed; ++i)
    changed = Stamp(watched_[i]) != stamps_[std::size_t(i)];
  if (!changed) return false;
  watched_ = lookup_.applicationFolders;
  stamps_.clear();
  for (const QString& folder : watched_) stamps_.push_back(StampToKeep(folder));
  return true;
}

void AppIdTasks::IndexClasses() {
  byClass_.emplace();
  for (const QString& folder : lookup_.applicationFolders) {
    // Stamped before they are read: a change while they are read is seen next time.
    QDirIterator dirs(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (dirs.hasNext()) {
      const QString sub = dirs.next();
      watched_ << sub;
      stamps_.push_back(StampToKeep(sub));
    }
    for (const QString& file : DesktopEntryFiles(folder)) {
      const Entry entry = ReadEntry(file);
      if (entry.wmClass.isEmpty()) continue;
      const QString key = entry.wmClass.toCaseFolded();
      if (byClass_->contains(key)) continue;
      const ExecTarget target = ExecTargetOf(entry.exec, lookup_.path, entry.folder);
      if (target.kind != Kind::Missing) byClass_->insert(key, target);
    }
  }
}

QString AppIdTasks::Find(const QString& id) {
  // An id is a file name, never a path into another folder.
  if (!id.contains(u'/')) {
    for (const QString& folder : lookup_.applicationFolders) {
      const QString file = folder + u'/' + id + QStringLiteral(".desktop");
      if (!QFileInfo(file).isFile()) continue;
      const Entry entry = ReadEntry(file);
      const ExecTarget target = ExecTargetOf(entry.exec, lookup_.path, entry.folder);
      if (target.kind == Kind::Program) return target.program;
      if (target.kind == Kind::OwnId) return id;
    }
  }
  if (!byClass_) IndexClasses();
  if (const auto it = byClass_->constFind(id.toCaseFolded()); it != byClass_->cend())
    return it->kind == Kind::Program ? it->program : id;
  if (const auto it = KnownApplications().constFind(id); it != KnownApplications().cend()) {
    const QString program = ExecProgram(*it, lookup_.path);
    if (!program.isEmpty()) return program;
  }
  const std::vector<QString> running =
      lookup_.runningPrograms ? lookup_.runningPrograms() : std::vector<QString>();
  for (const QString& program : running) {
    const QString name = QFileInfo(program).fileName();
    if (name == id && !IsInterpreter(name) && !IsLauncher(name)) return program;
  }
  return id;
}

QString AppIdTasks::TaskOf(const QString& id) {
  if (id.isEmpty()) return {};
  if (FoldersChanged()) {
    tasks_.clear();
    byClass_.reset();
  }
  if (const auto it = tasks_.constFind(id); it != tasks_.cend()) return *it;
  const QString task = Find(id);
  if (tasks_.size() >= 1024) tasks_.clear();  // a window that takes ever new ids
  tasks_.insert(id, task);
  return task;
}

QString TaskOfAppId(const QString& id, const AppIdLookup& lookup) {
  return AppIdTasks(lookup).TaskOf(id);
}

}  // namespace platform
