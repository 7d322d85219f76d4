#include "statistics/TformWait.h"

#include "localisation/LangString.h"
#include "localisation/LexorLang.h"
#include "statistics/StatisticTexts.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace statistics {

TformWait::TformWait(QWidget* parent)
    // A title and a close button (which cancels), nothing to minimise or maximise: Qt then
    // tells the window manager which decorations to draw, not only which functions to allow.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("formWait"));
  setWindowTitle(QStringLiteral("Please, wait"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 4);
  layout->setSpacing(2);
  lInfo = new QLabel(this);
  lInfo->setObjectName(QStringLiteral("lInfo"));
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setFixedHeight(14);
  btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  btCancel->setObjectName(QStringLiteral("btCancel"));
  btCancel->setDefault(true);
  layout->addWidget(lInfo);
  layout->addWidget(ProgressBar1);
  layout->addWidget(btCancel, 0, Qt::AlignHCenter);
  connect(btCancel, &QPushButton::clicked, this, [this] { btCancelClick(); });
  // 279 x 62 at the designed font; a larger font gets the room its texts need.
  const int textHeight = fontMetrics().height();
  setFixedSize(std::max(279, fontMetrics().horizontalAdvance(QStringLiteral("W")) * 30),
               std::max(62, 2 * textHeight + 14 + btCancel->sizeHint().height() + 10));

  LexorLang1 = new localisation::TLexorLang(this);
  // The progress text is set while the window is in use.
  LexorLang1->SetLocalRules({QStringLiteral("-lInfo")});
  LexorLang1->AfterTrans = [this](const QString&) { ApplyLanguageTexts(); };
  ApplyLanguageTexts();
  LexorLang1->Loaded();
}

void TformWait::ApplyLanguageTexts() {
  btCancel->setAccessibleName(btCancel->text());
  ProgressBar1->setAccessibleName(localisation::LangString(sProgress));
}

void TformWait::Start() {
  wasActive_ = false;
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  show();
  raise();
  activateWindow();
  QApplication::processEvents();
}

void TformWait::SetText(const QString& text) {
  lInfo->setText(text);
  lInfo->setAccessibleName(text);
}

void TformWait::SetRange(int minimum, int maximum) { ProgressBar1->setRange(minimum, maximum); }

void TformWait::SetPosition(int position) { ProgressBar1->setValue(position); }

void TformWait::ProcessEvents() { QApplication::processEvents(); }

void TformWait::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  // Only a window that had the focus can lose it: a window manager that never gives it the
  // focus must not cancel the gathering.
  if (isActiveWindow()) {
    wasActive_ = true;
  } else if (wasActive_ && isVisible()) {
    FormDeactivate();
  }
}

void TformWait::keyPressEvent(QKeyEvent* event) {
  // Escape cancels like the button; a QDialog would only reject.
  if (event->key() == Qt::Key_Escape) {
    btCancelClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace statistics
