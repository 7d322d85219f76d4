#pragma once

#include <QDialog>
#include <QLabel>
#include <QTimer>

namespace options {

class LinkLabel;

// The window about the multi-language support, opened from the About page and from the
// languages menu. It has no translator of its own: it is made anew each time it opens, and
// takes its texts from the numbered strings of the language chosen then.
class TformLexorInfo : public QDialog {
  Q_OBJECT
 public:
  explicit TformLexorInfo(QWidget* parent = nullptr);

  QLabel* lTitle;
  QLabel* imAnimation;
  LinkLabel* lDownload;
  LinkLabel* imLexorLogo;
  QPushButton* btClose;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTimer* animation_;
  int frame_ = 0;
};

}  // namespace options
