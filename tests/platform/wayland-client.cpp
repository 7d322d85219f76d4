// A plain window for the end-to-end tests on Wayland compositors: a toplevel titled as the
// first argument, whose app id is the program's file name (copies under other names give
// other applications).
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>

namespace {
class Window : public QRasterWindow {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkCyan);
  }
};
}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  Window window;
  window.setTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("client"));
  window.resize(320, 200);
  window.show();
  return app.exec();
}
