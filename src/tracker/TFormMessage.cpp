#include "tracker/TFormMessage.h"

#include "tracker/AccessibleNames.h"
#include "tracker/WindowPlacer.h"
#include "tracker/WindowRules.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace tracker {

TFormMessage::TFormMessage(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FormMessage"));
  // An alert, so that screen readers say it as it appears.
  InstallAccessibleRoles();
  // A reminder must not take the keyboard away from what the user is typing.
  setAttribute(Qt::WA_ShowWithoutActivating);
  QFont f = font();
  f.setPixelSize(11);
  setFont(f);
  resize(190, 81);
  lMessage = new QLabel(this);
  lMessage->setObjectName(QStringLiteral("lMessage"));
  lMessage->setAlignment(Qt::AlignCenter);
  lMessage->setGeometry(5, 8, 180, 36);
  lMessTest = new QLabel(this);
  lMessTest->setObjectName(QStringLiteral("lMessTest"));
  lMessTest->hide();
  btOK = new QPushButton(QStringLiteral("OK"), this);
  btOK->setObjectName(QStringLiteral("btOK"));
  btOK->setDefault(true);
  btOK->setGeometry(57, 50, 75, 24);
  connect(btOK, &QPushButton::clicked, this, &QWidget::close);
}

void TFormMessage::keyPressEvent(QKeyEvent* event) {
  // OK is the cancel button too: Esc closes the popup.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TFormMessage::ShowMessage(const QString& text, const QString& caption, const QRect& area) {
  lMessage->setText(text);
  setAccessibleDescription(text);
  lMessTest->setText(text);
  lMessTest->adjustSize();
  setWindowTitle(caption);
  int w = 190;
  int labelWidth = 180;
  const int measured = lMessTest->fontMetrics().horizontalAdvance(text);
  if (measured > 180) {
    w = measured + 10;
    labelWidth = measured;
  }
  // Nor is the title cut by the window manager: title bars use a bold face, and the manager's
  // buttons take their room.
  QFont bold = QApplication::font();
  bold.setBold(true);
  w = std::max(w, QFontMetrics(bold).horizontalAdvance(caption) + 110);
  labelWidth = std::max(labelWidth, w - 10);
  lMessage->setGeometry(5, lMessage->y(), labelWidth, lMessage->height());
  btOK->move((w - btOK->width()) / 2, btOK->y());
  resize(w, height());
  // The title bar and the borders count: the OK button must not end below the screen.
  const QSize frame = placer ? placer->FrameRect(this).size() : frameGeometry().size();
  const QPoint at = MessagePosition(frame, area);
  if (placer)
    placer->Place(this, at, Qt::BottomRightCorner);
  else
    move(at);
  show();
  raise();
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

}  // namespace tracker
