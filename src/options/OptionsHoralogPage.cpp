#include "options/OptionsHoralogPage.h"

#include "localisation/LangString.h"
#include "options/OptionControls.h"
#include "options/OptionsStrings.h"
#include "widgets/Named.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QSysInfo>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace options {

using localisation::LangString;
using widgets::Named;

namespace {

bool OnWindows() { return QSysInfo::kernelType() == QLatin1String("winnt"); }

// A small clock face whose hand stands at `frame` of eight, or no hand for the still icon.
QPixmap ClockFrame(int frame) {
  QPixmap pm(15, 15);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 0x60, 0x60), 1));
  p.setBrush(QColor(0xf0, 0xf0, 0xd0));
  p.drawEllipse(QRectF(0.5, 0.5, 14, 14));
  p.setPen(QPen(QColor(0x80, 0, 0), 1.5));
  const double angle = (frame < 0 ? 1 : frame) * 3.14159265 / 4;
  p.drawLine(QPointF(7.5, 7.5), QPointF(7.5 + 5 * std::sin(angle), 7.5 - 5 * std::cos(angle)));
  if (frame < 0) p.drawLine(QPointF(7.5, 7.5), QPointF(7.5, 3.5));
  return pm;
}

}  // namespace

OptionsHoralogPage::OptionsHoralogPage(platform::Desktop& desktop, QWidget* parent)
    : OptionsPage("General", parent), desktop_(desktop) {
  auto* page = this;
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* box = Named(new QGroupBox(QStringLiteral("Horalog"), page), "gbHoralog");
  outer->addWidget(box);
  auto* v = new QVBoxLayout(box);
  cbAutoStart = Check(box, "cbAutoStart", QStringLiteral("Start Horalog automatically"),
                      QStringLiteral("Start Horalog automatically when Windows started"));
  cbAutoStartTimer =
      Check(box, "cbAutoStartTimer", QStringLiteral("Start counting time automatically "),
            QStringLiteral("Start counting time automatically when Horalog started"));
  cbAutoHide = Check(
      box, "cbAutoHide", QStringLiteral("Hide Horalog when counting is started"),
      QStringLiteral("Automatically minimize Horalog to system tray when counting is started"));
  cbPauseScreenSaver = Check(
      box, "cbPauseScreenSaver", QStringLiteral("Pause when screen saver runs"),
      QStringLiteral("Pause counting when screen saver runs (may be you fall asleep for a while)"));
  for (QWidget* w : {cbAutoStart, cbAutoStartTimer, cbAutoHide, cbPauseScreenSaver})
    v->addWidget(w);

  // Time away from the desk is no work: counting pauses, and the time since the last input is
  // taken back.
  auto* idle = new QHBoxLayout;
  cbPauseIdle = Check(box, "cbPauseIdle", QStringLiteral("Pause after"),
                      QStringLiteral("Pause counting when nobody touches the keyboard or the mouse "
                                     "for a while (you are away from the desk)"));
  edPauseIdle = Spin(box, "edPauseIdle");
  edPauseIdle->setAccessibleName(QStringLiteral("Pause after minutes without input"));
  idle->addWidget(cbPauseIdle);
  idle->addWidget(edPauseIdle);
  idle->addWidget(Label(box, "lPauseIdle", QStringLiteral("minutes without input")));
  idle->addStretch(1);
  v->addLayout(idle);

  auto* sound = new QHBoxLayout;
  edPlayScreenSaverActivate = Named(new FileNameEdit(box), "edPlayScreenSaverActivate");
  sound->addSpacing(20);
  sound->addWidget(
      Label(box, "lPlayScreenSaver", QStringLiteral("Play on pausing"), edPlayScreenSaverActivate));
  sound->addWidget(edPlayScreenSaverActivate, 1);
  btPlayScreenSaver = SoundButton(box, "btPlayScreenSaver", true);
  btStopScreenSaver = SoundButton(box, "btStopScreenSaver", false);
  sound->addWidget(btPlayScreenSaver);
  sound->addWidget(btStopScreenSaver);
  v->addLayout(sound);

  auto* save = new QHBoxLayout;
  edSaveTime = Spin(box, "edSaveTime");
  auto* lSave = Label(box, "lSaveTime", QStringLiteral("Auto save statistic every"), edSaveTime);
  Hint(lSave, QStringLiteral("For preventing lose statistic when system crashes"));
  edSaveTime->setAccessibleDescription(lSave->toolTip());
  save->addWidget(lSave);
  save->addWidget(edSaveTime);
  save->addWidget(Label(box, "lMin", QStringLiteral("Min")));
  save->addStretch(1);
  v->addLayout(save);

  cbShowIcons =
      Check(box, "cbShowIcons", QStringLiteral("Show in statistics icons from applications"),
            QStringLiteral("May be a little slower at start"));
  v->addWidget(cbShowIcons);
  auto* anim = new QHBoxLayout;
  cbAnimatedIcon = Check(box, "cbAnimatedIcon", QStringLiteral("Animated icon in task bar"), {});
  anim->addWidget(cbAnimatedIcon);
  imAnimIcon = Named(new QLabel(box), "imAnimIcon");
  imIcon = Named(new QLabel(box), "imIcon");
  imIcon->setPixmap(ClockFrame(-1));
  imAnimIcon->setPixmap(ClockFrame(0));
  for (QLabel* l : {imAnimIcon, imIcon}) {
    l->setFixedSize(15, 15);
    anim->addWidget(l);
  }
  imAnimIcon->setAccessibleName(LangString(kStrAnimatedIcon));
  imIcon->setAccessibleName(LangString(kStrStillIcon));
  anim->addStretch(1);
  v->addLayout(anim);
  cbSpy = Check(box, "cbSpy", QStringLiteral("SPY mode"), {});
  cbSpy->hide();
  v->addStretch(1);

  animTimer_ = new QTimer(this);
  animTimer_->setInterval(500);
  connect(animTimer_, &QTimer::timeout, this, [this] {
    animFrame_ = (animFrame_ + 1) % 8;
    imAnimIcon->setPixmap(ClockFrame(animFrame_));
  });

  connect(btPlayScreenSaver, &QToolButton::clicked, this,
          [this] { emit playRequested(edPlayScreenSaverActivate->text()); });
  connect(btStopScreenSaver, &QToolButton::clicked, this, &OptionsPage::stopRequested);
  for (QCheckBox* c : {cbAutoStart, cbAutoStartTimer, cbAutoHide, cbPauseScreenSaver, cbPauseIdle,
                       cbShowIcons, cbAnimatedIcon, cbSpy})
    connect(c, &QCheckBox::toggled, this, &OptionsHoralogPage::ControlChanged);
  for (QSpinBox* s : {edSaveTime, edPauseIdle})
    connect(s, &QSpinBox::valueChanged, this, &OptionsHoralogPage::ControlChanged);
  connect(edPlayScreenSaverActivate, &QLineEdit::textChanged, this,
          &OptionsHoralogPage::ControlChanged);
  connect(cbAnimatedIcon, &QCheckBox::clicked, this, &OptionsHoralogPage::cbAnimatedIconClick);
}

void OptionsHoralogPage::Load(OptionSettings& settings) {
  OptionsPage::Load(settings);
  // Whether the tracker starts with the session is what the desktop's own entry says, not
  // what was last applied here: the entry may be missing, or made or removed by the user.
  const bool autostart = desktop_.Autostart();
  loading_ = true;
  cbAutoStart->setChecked(autostart);
  loading_ = false;
  settings.SetBool(QStringLiteral("cbAutoStart.Checked"), autostart);
  UpdateAnimPreview();
}

void OptionsHoralogPage::ApplyLanguageTexts() {
  OptionsPage::ApplyLanguageTexts();
  // Where the tracker starts with the session: with Windows there, at the log-in elsewhere.
  cbAutoStart->setToolTip(LangString(OnWindows() ? kStrAutoStartHintWindows : kStrAutoStartHint));
  for (QToolButton* b : {btPlayScreenSaver, btStopScreenSaver}) b->setAccessibleName(b->toolTip());
  if (auto* unit = findChild<QLabel*>(QStringLiteral("lPauseIdle")))
    edPauseIdle->setAccessibleName(cbPauseIdle->text().trimmed() + u' ' + unit->text().trimmed());
  if (auto* save = findChild<QLabel*>(QStringLiteral("lSaveTime")))
    edSaveTime->setAccessibleDescription(save->toolTip());
  imAnimIcon->setAccessibleName(LangString(kStrAnimatedIcon));
  imIcon->setAccessibleName(LangString(kStrStillIcon));
}

void OptionsHoralogPage::UpdateEnabling() { edPauseIdle->setEnabled(cbPauseIdle->isChecked()); }

void OptionsHoralogPage::UpdateAnimPreview() {
  const bool animated = cbAnimatedIcon->isChecked();
  imAnimIcon->setVisible(animated);
  imIcon->setVisible(!animated);
  if (animated && window()->isVisible())
    animTimer_->start();
  else
    animTimer_->stop();
}

void OptionsHoralogPage::cbAnimatedIconClick() {
  animFrame_ = 0;
  imAnimIcon->setPixmap(ClockFrame(0));
  UpdateAnimPreview();
}

}  // namespace options
