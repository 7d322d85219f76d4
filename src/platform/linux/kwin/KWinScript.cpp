#include "platform/linux/kwin/KWinScript.h"

#include <QCryptographicHash>
#include <QDir>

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

ScriptNames NamesFor(const QString& dataFolder) {
  const QString tag = QString::fromLatin1(
      QCryptographicHash::hash(QDir(dataFolder).absolutePath().toUtf8(), QCryptographicHash::Sha1)
          .toHex()
          .left(16));
  return {QStringLiteral("horalog-foreground-") + tag,
          QStringLiteral("kwin-") + tag + QStringLiteral(".js")};
}

QString ForegroundScript(const QString& service) {
  // KWin 6 renamed clients to windows; whichever the workspace has is used. Windows are
  // compared by identity: KWin hands a script the same object for the same window. A window
  // that KWin is destroying may have lost its properties and signals already: whatever is
  // read of it or undone on it may throw, and must not stop the script from telling the
  // next window.
  static const char* const kBody = R"(
  var shown = null;        // the window in front, whose captions are followed
  var told = null;         // the window last told to the tracker, and its pid
  var toldPid = "0";
  var toldAt = 0;          // when it was told, in ms
  var captionDue = false;  // a new caption waits for the end of the interval
  var timer = null;
  if (typeof QTimer === "function") {
    timer = new QTimer();
    timer.singleShot = true;
    timer.timeout.connect(function () { if (captionDue && shown) tell(shown); });
  }
  function text(value) { return value === undefined || value === null ? "" : String(value); }
  function tell(w) {
    var pid = "0", resourceClass = "", caption = "";
    try {
      if (w) { pid = text(w.pid); resourceClass = text(w.resourceClass); caption = text(w.caption); }
    } catch (e) {}
    if (w) { told = w; toldPid = pid; }
    toldAt = Date.now();
    captionDue = false;
    callDBus(service, path, iface, "Window", pid, resourceClass, caption);
  }
  function follow(w) {
    var before = shown;
    shown = w;
    captionDue = false;
    if (timer) timer.stop();
    if (before) try { before.captionChanged.disconnect(captionChanged); } catch (e) {}
    if (w) try { w.captionChanged.connect(captionChanged); } catch (e) {}
  }
  function captionChanged() {
    if (!shown) return;
    var now = Date.now();
    if (now < toldAt) toldAt = now - interval;  // the clock was set back
    var wait = toldAt + interval - now;
    if (wait <= 0) { tell(shown); return; }
    if (captionDue) return;
    // Without a timer the caption goes with the next change after the interval, or with
    // the next activation.
    captionDue = true;
    if (timer) { timer.interval = wait; timer.start(); }
  }
  function activated(w) {
    w = w || null;
    if (w !== shown) follow(w);
    tell(w);
  }
  function removed(w) {
    if (!w) return;
    if (w === shown) follow(null);
    if (w !== told) return;
    told = null;
    callDBus(service, path, iface, "Closed", toldPid);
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
         Quoted(QLatin1String(kCallbackInterface)) + QStringLiteral(";\n  var interval = ") +
         QString::number(kTitleIntervalMs) + u';' + QString::fromUtf8(kBody);
}

bool ForegroundReports::Activated(const QString& pid, const QString& resourceClass,
                                  const QString& caption, Clock::time_point now) {
  const std::int64_t id = Pid(pid);
  const bool empty = id == 0 && resourceClass.isEmpty() && caption.isEmpty();
  const bool first = !known_;
  known_ = true;
  Settle(now);
  if (empty) {
    if (first) {
      active_ = {};
      since_ = now;
    } else if (active_ != Window{} && !emptySince_)
      emptySince_ = now;
    return false;
  }
  emptySince_.reset();
  Activate({id, resourceClass, caption}, now);
  return true;
}

void ForegroundReports::Closed(const QString& pid, Clock::time_point now) {
  Settle(now);
  if (Pid(pid) != active_.pid) return;
  // Gone since it stopped being in front, if KWin said so first.
  Activate({}, emptySince_.value_or(now));
  emptySince_.reset();
}

ForegroundReports::Window ForegroundReports::Active(Clock::time_point now) const {
  return EmptyStands(now) ? Window{} : active_;
}

ForegroundReports::Clock::time_point ForegroundReports::ActiveSince(Clock::time_point now) const {
  return EmptyStands(now) && active_ != Window{} ? *emptySince_ : since_;
}

void ForegroundReports::Settle(Clock::time_point now) {
  if (!EmptyStands(now)) return;
  Activate({}, *emptySince_);
  emptySince_.reset();
}

void ForegroundReports::Activate(const Window& window, Clock::time_point at) {
  // A new caption is the same window.
  if (window.pid != active_.pid || window.resourceClass != active_.resourceClass) since_ = at;
  active_ = window;
}

void ForegroundReports::Forget() {
  known_ = false;
  active_ = {};
  emptySince_.reset();
}

}  // namespace platform::kwin
