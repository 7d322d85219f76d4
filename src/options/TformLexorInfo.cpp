#include "options/TformLexorInfo.h"

#include "options/AboutAddresses.h"
#include "localisation/LangString.h"
#include "options/LinkLabel.h"
#include "options/OptionsStrings.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace options {

using localisation::LangString;

namespace {

// One frame of the small animation: a globe whose meridian turns.
QPixmap GlobeFrame(int frame) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x10, 0x30, 0x80), 1));
  p.setBrush(QColor(0x60, 0xa0, 0xe8));
  p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
  const double w = 13.0 * std::abs(std::cos(frame * 3.14159265 / 16));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(8 - w / 2, 1.5, w, 13));
  p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
  return pm;
}

QLabel* Text(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

}  // namespace

TformLexorInfo::TformLexorInfo(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("formLexorInfo"));
  setWindowTitle(LangString(kStrInfoCaption));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  lTitle = Text(this, "lTitle", LangString(kStrInfoTitle));
  QPalette navy = lTitle->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
  lTitle->setPalette(navy);
  QFont bold = lTitle->font();
  bold.setBold(true);
  lTitle->setFont(bold);
  imAnimation = Text(this, "imAnimation", QString());
  imAnimation->setFixedSize(16, 16);
  imAnimation->setPixmap(GlobeFrame(0));
  head->addWidget(lTitle, 1);
  head->addWidget(imAnimation, 0, Qt::AlignTop);
  top->addLayout(head);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  top->addWidget(line);
  top->addWidget(Text(this, "lHowTo", LangString(kStrInfoHowTo)));
  top->addWidget(Text(this, "lDownloadFrom", LangString(kStrInfoDownloadFrom)));
  lDownload = new LinkLabel(this);
  lDownload->setObjectName(QStringLiteral("lDownload"));
  top->addWidget(lDownload);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Text(this, "lEditor", LangString(kStrInfoEditor)), 1);
  auto* powered = new QFrame(this);
  powered->setObjectName(QStringLiteral("pPowered"));
  powered->setFrameStyle(QFrame::Box | QFrame::Sunken);
  auto* pl = new QHBoxLayout(powered);
  pl->setContentsMargins(4, 2, 4, 2);
  auto* by = Text(powered, "lPoweredBy", LangString(kStrInfoPoweredBy));
  QPalette teal = by->palette();
  teal.setColor(QPalette::WindowText, QColor(0, 0x80, 0x80));
  by->setPalette(teal);
  pl->addWidget(by);
  imLexorLogo = new LinkLabel(powered);
  imLexorLogo->setObjectName(QStringLiteral("imLexorLogo"));
  imLexorLogo->setPixmap(QPixmap(QStringLiteral(":/options/lexor.png")));
  imLexorLogo->setFixedSize(24, 24);
  pl->addWidget(imLexorLogo);
  bottom->addWidget(powered, 0, Qt::AlignBottom);
  top->addLayout(bottom);

  btClose = new QPushButton(LangString(kStrInfoOK), this);
  btClose->setObjectName(QStringLiteral("btClose"));
  btClose->setDefault(true);
  connect(btClose, &QPushButton::clicked, this, &QDialog::accept);
  top->addWidget(btClose, 0, Qt::AlignRight);

  for (QLabel* l : findChildren<QLabel*>()) {
    if (!l->text().isEmpty()) l->setAccessibleName(l->text());
  }
  imAnimation->setAccessibleName(LangString(kStrInfoAnimation));
  setMinimumSize(373, 134);

  animation_ = new QTimer(this);
  animation_->setInterval(100);
  connect(animation_, &QTimer::timeout, this, [this] {
    frame_ = (frame_ + 1) % 16;
    imAnimation->setPixmap(GlobeFrame(frame_));
  });
}

void TformLexorInfo::showEvent(QShowEvent* event) {
  lDownload->setText(QString::fromLatin1(kLanguagesPage));
  lDownload->setAccessibleName(lDownload->text());
  imLexorLogo->SetAddress(QString::fromLatin1(kLexorPage));
  imLexorLogo->setToolTip(QString::fromLatin1(kLexorPage));
  imLexorLogo->setAccessibleName(QString::fromLatin1(kLexorPage));
  adjustSize();
  setFixedSize(size());
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(s->availableGeometry().center());
    move(frame.topLeft());
  }
  animation_->start();
  QDialog::showEvent(event);
}

}  // namespace options
