#include "platform/linux/kwin/KWinScript.h"

namespace platform::kwin {

namespace {

// A JavaScript string literal of `text`.
QString Quoted(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    if (c == u'"' || c == u'\\')
      out += u'\\' + QString(c);
    else if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029)
      out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    else
      out += c;
  }
  return out + u'"';
}

// A pid as the script sends it; 0 for anything that is no pid (an X client that does not
// state its own).
std::int64_t Pid(const QString& text) {
  bool ok = false;
  const qlonglong pid = text.trimmed().toLongLong(&ok);
  return ok && pid > 0 ? pid : 0;
}

}  // namespace

QString ForegroundScript(const QString& service) {
  // KWin 6 renamed clients to windows; whichever the workspace has is used. The window last
  // told is compared by identity: KWin hands a script the same object for the same window.
  static const char* const kBody = R"(
  var shown = null;
  function text(value) { return value === undefined || value === null ? "" : String(value); }
  function tell(w) {
    callDBus(service, path, iface, "Window", w ? text(w.pid) : "0",
             w ? text(w.resourceClass) : "", w ? text(w.caption) : "");
  }
  function captionChanged() { if (shown) tell(shown); }
  function activated(w) {
    if (w && w !== shown) {
      if (shown) shown.captionChanged.disconnect(captionChanged);
      shown = w;
      w.captionChanged.connect(captionChanged);
    }
    tell(w);
  }
  function removed(w) {
    if (!w || w !== shown) return;
    shown.captionChanged.disconnect(captionChanged);
    shown = null;
    callDBus(service, path, iface, "Closed", text(w.pid));
  }
  var six = workspace.windowActivated !== undefined;
  (six ? workspace.windowActivated : workspace.clientActivated).connect(activated);
  (six ? workspace.windowRemoved : workspace.clientRemoved).connect(removed);
  activated(six ? workspace.activeWindow : workspace.activeClient);
})();
)";
  return QStringLiteral(
             "// Horalog: tells the tracker which window is in front. Written by the "
             "tracker as it starts.\n(function () {\n  var service = ") +
         Quoted(service) + QStringLiteral(";\n  var path = ") +
         Quoted(QLatin1String(kCallbackPath)) + QStringLiteral(";\n  var iface = ") +
         Quoted(QLatin1String(kCallbackInterface)) + u';' + QString::fromUtf8(kBody);
}

bool ForegroundReports::Activated(const QString& pid, const QString& resourceClass,
                                  const QString& caption) {
  // The first report may say that nothing is in front; later empty ones are gaps.
  known_ = true;
  const std::int64_t id = Pid(pid);
  if (id == 0 && resourceClass.isEmpty() && caption.isEmpty()) return false;
  Activate({id, resourceClass, caption});
  return true;
}

void ForegroundReports::Closed(const QString& pid) {
  if (Pid(pid) == active_.pid) Activate({});
}

void ForegroundReports::Activate(const Window& window) {
  // A new caption is the same window.
  if (window.pid != active_.pid || window.resourceClass != active_.resourceClass)
    since_ = std::chrono::steady_clock::now();
  active_ = window;
}

void ForegroundReports::Forget() {
  known_ = false;
  active_ = {};
}

}  // namespace platform::kwin
