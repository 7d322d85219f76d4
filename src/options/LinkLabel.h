#pragma once

#include <QLabel>
#include <QUrl>
#include <functional>

namespace options {

// A label drawn as a link, blue and underlined with the hand cursor, whose caption is the
// address it opens: a web page in the browser, "mailto:" in the mail program. It takes the
// keyboard focus and opens with Enter or Space as well.
class LinkLabel : public QLabel {
  Q_OBJECT
 public:
  explicit LinkLabel(QWidget* parent = nullptr);

  // How addresses are opened; the desktop's handlers unless a test replaces it.
  static std::function<void(const QUrl&)>& Opener();
  // Opens `address` unless a click should open another address than the caption.
  void SetAddress(const QString& address) { address_ = address; }
  QString Address() const { return address_.isEmpty() ? text() : address_; }
  void Open();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QString address_;
};

}  // namespace options
