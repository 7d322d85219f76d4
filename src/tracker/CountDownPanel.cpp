#include "tracker/CountDownPanel.h"

#include "core/Durations.h"
#include "localisation/LangString.h"
#include "tracker/DesktopNotifications.h"
#include "tracker/FlatControls.h"
#include "tracker/StatusPanels.h"
#include "tracker/TformInputStrings.h"
#include "tracker/TrackerTexts.h"
#include "tracker/WindowPlacer.h"

#include <QKeyEvent>

namespace tracker {

using localisation::LangString;

CountDownPanel::CountDownPanel(platform::Desktop& desktop, const core::Clock& clock,
                               QWidget* window, QWidget* parent)
    : QFrame(parent),
      slCountDownComment(core::SortedStrings::Duplicates::Ignore),
      desktop_(desktop),
      countDown_(clock),
      window_(window) {
  setObjectName(QStringLiteral("pFormCountDown"));
  resize(128, 58);
  setProperty("helpContext", 31);
  BevelMode1 = Named(new QFrame(this), "BevelMode1");
  BevelMode1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  BevelMode1->setGeometry(1, 1, 63, 23);
  BevelMode2 = Named(new QFrame(this), "BevelMode2");
  BevelMode2->setFrameStyle(QFrame::Box | QFrame::Sunken);
  BevelMode2->setGeometry(65, 1, 62, 23);
  SpeedButton2 =
      Picture(this, "SpeedButton2", QRect(3, 3, 17, 19), QStringLiteral("Alarm"), Glyph::Alarm);
  edTimeAlarmHour =
      Edit(this, "edTimeAlarmHour", QRect(21, 3, 19, 19), QStringLiteral("Enter Hours to Alarm"));
  lTwoPoints = Named(new QLabel(QStringLiteral(":"), this), "lTwoPoints");
  lTwoPoints->setGeometry(40, 3, 4, 19);
  edTimeAlarmMinute = Edit(this, "edTimeAlarmMinute", QRect(44, 3, 19, 19),
                           QStringLiteral("Enter Minutes to Alarm"));
  SpeedButton1 = Picture(this, "SpeedButton1", QRect(67, 3, 17, 19), QStringLiteral("Count Down"),
                         Glyph::CountDown);
  edTimeCountDown = Edit(this, "edTimeCountDown", QRect(85, 3, 40, 19),
                         QStringLiteral("Enter Minutes for Count Down"));
  btCountDownStart =
      FlatButton(this, "btCountDownStart", QRect(2, 24, 30, 18), QString(), Glyph::Start);
  btCountDownStop =
      FlatButton(this, "btCountDownStop", QRect(33, 24, 30, 18), QString(), Glyph::Stop);
  btInputComment = FlatButton(this, "btInputComment", QRect(64, 24, 30, 18),
                              QStringLiteral("Input comment"), Glyph::Comment);
  StatusBar2 =
      Named(new StatusPanels({{70, Qt::AlignHCenter}, {100, Qt::AlignLeft}}, this), "StatusBar2");
  StatusBar2->setGeometry(0, 43, 128, 15);
  // A value holder: never on the screen, so no screen reader finds it there.
  edCountDownComment = Named(new QLabel(this), "edCountDownComment");
  edCountDownComment->hide();
  TimerCountDown = Named(new QTimer(this), "TimerCountDown");

  connect(TimerCountDown, &QTimer::timeout, this, &CountDownPanel::TimerCountDownTimer);
  // On the window, not on the panel: a shortcut of a hidden panel would not fire, and the time
  // may run out while the working time is shown.
  escStopsRinging_ = new QShortcut(QKeySequence(Qt::Key_Escape), window_);
  escStopsRinging_->setEnabled(false);
  connect(escStopsRinging_, &QShortcut::activated, this, [this] {
    if (countDown_.state() == CountDownModel::State::Ringing) btCountDownStopClick();
  });
  connect(btCountDownStart, &QToolButton::clicked, this, &CountDownPanel::btCountDownStartClick);
  connect(btCountDownStop, &QToolButton::clicked, this, &CountDownPanel::btCountDownStopClick);
  connect(btInputComment, &QToolButton::clicked, this, &CountDownPanel::btInputCommentClick);
  // Typing into one mode empties the other.
  for (QLineEdit* alarm : {edTimeAlarmHour, edTimeAlarmMinute}) {
    connect(alarm, &QLineEdit::textChanged, this, [this](const QString& text) {
      if (!text.isEmpty()) edTimeCountDown->clear();
      UpdateCountDownControls();
    });
  }
  connect(edTimeCountDown, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!text.isEmpty()) {
      edTimeAlarmHour->clear();
      edTimeAlarmMinute->clear();
    }
    UpdateCountDownControls();
  });
  for (QLineEdit* e : {edTimeAlarmHour, edTimeAlarmMinute, edTimeCountDown})
    e->installEventFilter(this);
}

void CountDownPanel::UseChoiceDialog(TformInputStrings* dialog, WindowPlacer* placer) {
  choice_ = dialog;
  placer_ = placer;
}

void CountDownPanel::UseNotifications(DesktopNotifications* notifications) {
  notifications_ = notifications;
  connect(notifications_, &DesktopNotifications::stopRequested, this, [this] {
    if (countDown_.state() == CountDownModel::State::Ringing) btCountDownStopClick();
  });
}

bool CountDownPanel::CanStart() const {
  return countDown_.CanStart(edTimeAlarmHour->text(), edTimeAlarmMinute->text(),
                             edTimeCountDown->text());
}

QString CountDownPanel::MenuCaption() const {
  return CountDownModel::MenuCaption(edTimeAlarmHour->text(), edTimeAlarmMinute->text(),
                                     edTimeCountDown->text(), sCountDown_, TrackerString(kAlarmAt),
                                     TrackerString(kChooseTime));
}

void CountDownPanel::ApplyLanguageTexts() {
  sCountDown_ = LangString(26);
  sTimeIsUp_ = LangString(27);
  sStart_ = LangString(28);
  sStop_ = LangString(29);
  sNotActive_ = LangString(30);
  for (QLineEdit* e : {edTimeAlarmHour, edTimeAlarmMinute, edTimeCountDown}) e->setFixedHeight(19);
  btCountDownStart->setToolTip(sStart_);
  btCountDownStop->setToolTip(sStop_);
  switch (countDown_.state()) {
    case CountDownModel::State::Idle:
      StatusBar2->setPanelText(1, sNotActive_);
      break;
    case CountDownModel::State::Running:
      if (edCountDownComment->text().isEmpty())
        StatusBar2->setPanelText(0, TrackerString(kTimeLeft));
      break;
    case CountDownModel::State::Ringing:
      StatusBar2->setPanelText(0, sTimeIsUp_);
      break;
  }
  // The time panel takes what the longest time needs in the font at hand.
  StatusBar2->FitPanel(
      1, {QStringLiteral("00:00:00"), QStringLiteral("23:59:59"), QStringLiteral("88:88:88")});
}

void CountDownPanel::NameFrames() {
  setAccessibleName(sCountDown_);
  BevelMode1->setAccessibleName(SpeedButton2->toolTip());
  BevelMode2->setAccessibleName(SpeedButton1->toolTip());
  StatusBar2->setAccessibleName(sCountDown_);
}

void CountDownPanel::UpdateCountDownControls() {
  // Ringing keeps the fields locked and Stop enabled until Stop is pressed.
  const bool active = countDown_.state() != CountDownModel::State::Idle;
  if (!active && StatusBar2->simpleMode()) {
    // the hint on what the fields take goes once the fields change
    StatusBar2->setSimpleMode(false);
    StatusBar2->setToolTip(QString());
  }
  if (countDown_.TimerInterval() > 0)
    TimerCountDown->start(countDown_.TimerInterval());
  else
    TimerCountDown->stop();
  for (QLineEdit* e : {edTimeAlarmHour, edTimeAlarmMinute, edTimeCountDown}) SetLocked(e, active);
  escStopsRinging_->setEnabled(countDown_.state() == CountDownModel::State::Ringing);
  btInputComment->setEnabled(!active);
  btCountDownStop->setEnabled(active);
  StatusBar2->setPanelText(0, edCountDownComment->text());
  btCountDownStart->setEnabled(CanStart());
  emit controlsChanged();
}

void CountDownPanel::btCountDownStartClick() {
  if (!countDown_.Start(edTimeAlarmHour->text(), edTimeAlarmMinute->text(),
                        edTimeCountDown->text())) {
    desktop_.Beep();
    // Not every desktop has a bell: the status bar says what the fields take.
    const bool minutes = !edTimeCountDown->text().isEmpty();
    StatusBar2->setSimpleText(TrackerString(minutes ? kMinutesRange : kAlarmRange));
    StatusBar2->setToolTip(TrackerString(minutes ? kMinutesRangeHint : kAlarmRangeHint));
    StatusBar2->setSimpleMode(true);
    return;
  }
  UpdateCountDownControls();
  StatusBar2->setSimpleMode(false);
  StatusBar2->setPanelText(0, edCountDownComment->text().isEmpty() ? TrackerString(kTimeLeft)
                                                                   : edCountDownComment->text());
  StatusBar2->setPanelText(1, QString());
  emit started();
}

void CountDownPanel::btCountDownStopClick() {
  countDown_.Stop();
  notifications_->CloseAlarm();
  UpdateCountDownControls();
  emit stopped();
  StatusBar2->setSimpleMode(false);
  StatusBar2->setPanelText(0, edCountDownComment->text());
  StatusBar2->setPanelText(1, sNotActive_);
}

void CountDownPanel::TimerCountDownTimer() {
  if (countDown_.state() == CountDownModel::State::Running) {
    const CountDownModel::Run run = countDown_.RunStep();
    emit stepped(run.left);
    StatusBar2->setPanelText(1, core::FormatDuration(run.left));
    if (run.ranOut) {
      TimerCountDown->setInterval(countDown_.TimerInterval());
      StatusBar2->setPanelText(0, sTimeIsUp_);
      emit ranOut();
      escStopsRinging_->setEnabled(true);
      // The beep is silent on many machines: the desktop shows the alarm too, with Stop.
      const QString comment = edCountDownComment->text();
      notifications_->ShowAlarm(sCountDown_, comment.isEmpty() ? sTimeIsUp_ : comment, sStop_);
    }
  } else if (countDown_.state() == CountDownModel::State::Ringing) {
    emit ringing();
    desktop_.Beep();
    StatusBar2->setSimpleMode(true);
    StatusBar2->setSimpleText(countDown_.RingStep(edCountDownComment->text(), sTimeIsUp_));
  }
  emit stepDone();
}

void CountDownPanel::btInputCommentClick() {
  const auto chosen = choice_->ChooseString(
      TrackerString(kEnterComment), slCountDownComment.lines(), true, placer_->FrameRect(window_));
  // Cancel keeps the comment and the list as they were.
  if (!chosen) return;
  edCountDownComment->setText(*chosen);
  // Ok keeps the list's deletions also when no comment is chosen; an empty text is no entry.
  QStringList kept = choice_->items();
  kept.removeAll(QString());
  slCountDownComment.Assign(kept);
  StatusBar2->setPanelText(0, *chosen);
}

void CountDownPanel::RestoreFormStorage(const core::FormStorage& storage) {
  if (const auto items = storage.ReadStrings(QStringLiteral("slCountDownComment.Strings")))
    slCountDownComment.Assign(*items);
  if (const auto text = storage.Read(QStringLiteral("edCountDownComment.Caption"));
      text && text->trimmed() != edCountDownComment->text())
    edCountDownComment->setText(text->trimmed());
  for (QLineEdit* e : {edTimeAlarmHour, edTimeAlarmMinute, edTimeCountDown}) {
    const auto text = storage.Read(e->objectName() + QStringLiteral(".Text"));
    if (text && text->trimmed() != e->text()) e->setText(text->trimmed());
  }
}

void CountDownPanel::SaveFormStorage(core::FormStorage& storage) const {
  storage.WriteStrings(QStringLiteral("slCountDownComment.Strings"), slCountDownComment.lines());
  storage.Write(QStringLiteral("edCountDownComment.Caption"), edCountDownComment->text());
  for (QLineEdit* e : {edTimeAlarmHour, edTimeAlarmMinute, edTimeCountDown})
    storage.Write(e->objectName() + QStringLiteral(".Text"), e->text());
}

bool CountDownPanel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress ||
      (watched != edTimeAlarmHour && watched != edTimeAlarmMinute && watched != edTimeCountDown))
    return QFrame::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (watched == edTimeAlarmHour && enter) {
    edTimeAlarmMinute->setFocus();
    return true;
  }
  if (enter) {
    if (btCountDownStart->isEnabled()) {
      btCountDownStartClick();
      return true;
    }
    return false;
  }
  if (watched == edTimeAlarmMinute && key == Qt::Key_Backspace &&
      edTimeAlarmMinute->text().isEmpty()) {
    edTimeAlarmHour->setFocus();
    return true;
  }
  return false;
}

}  // namespace tracker
