#include "core/DisplayRequired.h"

#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace core {

namespace {

struct Held {
  QtMsgType type;
  const char* file;
  int line;
  const char* function;
  QByteArray category;
  QString text;
};

QString g_message;
QtMessageHandler g_previous = nullptr;
QList<Held>* g_held = nullptr;

void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  const QByteArray category(context.category ? context.category : "");
  if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
    const QByteArray out = g_message.arg(DisplayRequired::Reason()).toLocal8Bit();
    std::fwrite(out.constData(), 1, size_t(out.size()), stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  // "could not connect to display" and the like are said better by the message above.
  if (g_held && category.startsWith("qt.qpa.") && type != QtFatalMsg) {
    g_held->append({type, context.file, context.line, context.function, category, text});
    return;
  }
  if (g_previous)
    g_previous(type, context, text);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace

DisplayRequired::DisplayRequired(QString message) {
  g_message = std::move(message);
  g_held = new QList<Held>;
  g_previous = qInstallMessageHandler(Handler);
}

DisplayRequired::~DisplayRequired() {
  qInstallMessageHandler(g_previous);
  const QList<Held> held = std::exchange(*g_held, {});
  delete std::exchange(g_held, nullptr);
  for (const Held& h : held) {
    const QMessageLogContext context(h.file, h.line, h.function, h.category.constData());
    if (g_previous)
      g_previous(h.type, context, h.text);
    else
      std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(h.type, context, h.text)));
  }
}

QString DisplayRequired::Reason() {
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  const QString x = qEnvironmentVariable("DISPLAY");
  const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
  if (x.isEmpty() && wayland.isEmpty() && platform.isEmpty())
    return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
  if (!platform.isEmpty())
    return QStringLiteral("the display platform \"%1\" cannot be opened").arg(platform);
  if (!x.isEmpty()) return QStringLiteral("the display \"%1\" cannot be opened").arg(x);
  return QStringLiteral("the display \"%1\" cannot be opened").arg(wayland);
}

bool IsUnseenPlatform(const QString& platformName) {
  return platformName == QLatin1String("offscreen") || platformName == QLatin1String("minimal");
}

}  // namespace core
