#include "tracker/TformHoralog.h"

#include "core/Durations.h"
#include "core/Error.h"
#include "core/FormStorage.h"
#include "core/FormatSettings.h"
#include "localisation/LangString.h"
#include "options/TformGlobal.h"
#include "options/TformOptions.h"
#include "tracker/AccessibleNames.h"
#include "tracker/DesktopNotifications.h"
#include "tracker/FlatControls.h"
#include "tracker/StatusPanels.h"
#include "tracker/TrackerHelp.h"
#include "tracker/TrackerTexts.h"
#include "tracker/TrackerTray.h"
#include "tracker/WindowRules.h"
#include "tracker/WorkingTimeStatus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QStringListModel>
#include <QTimer>

namespace tracker {

using localisation::LangString;

TformHoralog::TformHoralog(platform::Desktop& desktop, const core::Clock& clock,
                           options::OptionSettings& options, QString programFolder,
                           QString dataFolder, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      desktop_(desktop),
      placer_(new WindowPlacer(desktop_, this)),
      clock_(clock),
      options_(options),
      programFolder_(std::move(programFolder)),
      dataFolder_(std::move(dataFolder)),
      slUsers(core::SortedStrings::Duplicates::Ignore),
      spy_(desktop_),
      counting_(clock_, slTaskDesc, spy_, options_, dataFolder_),
      reminders_(options_),
      pause_(options_) {
  setObjectName(QStringLiteral("formHoralog"));
  // Before any widget: a screen reader that listens asks for a widget's role as it is made.
  InstallAccessibleRoles();
  SetupUi(this, desktop_, clock_);
  CreateComponents();
  CreateMenus();
  FormCreate();
  formGlobal = new options::TformGlobal(desktop_, this);
  formOptions = new options::TformOptions(options_, slTaskDesc, counting_.cataloguePath(), desktop_,
                                          *formGlobal, nullptr, this);
  formOptions->onUpdateTrayIcon = [this] { UpdateTrayIcon(); };
  formOptions->onBuildRestrictedList = [this] { BuildRestrictedList(); };
  playSound = [this](const QString& file) { options::PlaySoundFile(formOptions->player(), file); };
  optionsPending = [this] { return formOptions->EditingSettings(); };
}

TformHoralog::~TformHoralog() = default;

void TformHoralog::CreateComponents() {
  headerDrag_ = new HeaderDrag(this, *placer_, {pHeader, lServiceCaption});
  messages_ = new TrackerMessages(desktop_, this, [this](const QString& m) { ShowError(m); });
  help_ =
      new TrackerHelp(desktop_, programFolder_, this, [this](const QString& m) { ShowError(m); });
  connect(btClose, &QToolButton::clicked, this, &QWidget::close);
  connect(btMinimize, &QToolButton::clicked, this, &TformHoralog::btMinimizeClick);
  connect(btSelectService, &QToolButton::clicked, this, &TformHoralog::btSelectServiceClick);
  connect(btStatistic, &QToolButton::clicked, this, &TformHoralog::btStatisticClick);
  connect(btOptions, &QToolButton::clicked, this, &TformHoralog::btOptionsClick);
  connect(edUser, &QLineEdit::textChanged, this, &TformHoralog::edUserChange);
  connect(TimerHoralog, &QTimer::timeout, this, &TformHoralog::TimerHoralogFired);
  UseNotifications(
      CreateDesktopNotifications([this] { return tray_ ? tray_->TrayIcon : nullptr; }, this));
  connect(imSelectUser, &QToolButton::clicked, this, &TformHoralog::imSelectUserClick);
  ConnectCountDown();
  connect(btStart, &QToolButton::clicked, this, &TformHoralog::btStartClick);
  connect(btStop, &QToolButton::clicked, this, &TformHoralog::btStopClick);
  connect(edUser, &QLineEdit::returnPressed, this, [this] {
    if (btStart->isEnabled()) btStartClick();
  });
  // Seen before the completer's own filter, which would pass Return on to the field.
  edUser->completer()->popup()->installEventFilter(this);

  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, help_, &TrackerHelp::HelpRequested);
  // The tray menu is the window's menu too, also from the keyboard: where the desktop shows
  // no tray it is the only way to the languages, the demo and the countdown's time.
  for (const QKeySequence& key :
       {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
    auto* menu = new QShortcut(key, this);
    connect(menu, &QShortcut::activated, this, [this] {
      const QWidget* at = focusWidget() && focusWidget()->isVisible() ? focusWidget() : pHeader;
      ShowWindowMenu(at->mapToGlobal(QPoint(0, at->height())));
    });
  }
}

void TformHoralog::ConnectCountDown() {
  // The menu's countdown items and the tray follow the panel; the tray's hint shows the time
  // left, after what is counted.
  connect(pFormCountDown, &CountDownPanel::controlsChanged, this, [this] {
    mnCountDownStop->setEnabled(pFormCountDown->model().state() != CountDownModel::State::Idle);
    mnCountDownStart->setEnabled(pFormCountDown->CanStart());
    UpdateTrayIcon();
  });
  connect(pFormCountDown, &CountDownPanel::started, this, [this] {
    if (options_.Bool(QStringLiteral("cbAutoHide.Checked"))) mnHideClick();
  });
  connect(pFormCountDown, &CountDownPanel::stopped, this, &TformHoralog::ShowTrayHint);
  connect(pFormCountDown, &CountDownPanel::stepped, this, [this](double left) {
    const QString prefix =
        counting_.Counting ? UserName() + u' ' + counting_.totalText() : QString();
    SetTrayHint(CountDownModel::TrayHint(prefix, pFormCountDown->comment(), sCountDown_, left));
  });
  // The time is up: the window comes forward, and shows the countdown while it rings.
  connect(pFormCountDown, &CountDownPanel::ranOut, this, [this] {
    UpdateTrayIcon();
    mnRestoreClick();
  });
  connect(pFormCountDown, &CountDownPanel::ringing, mnServiceCountDown, &QAction::trigger);
  connect(pFormCountDown, &CountDownPanel::stepDone, this, &TformHoralog::SendShown);
}

void TformHoralog::CreateMenus() {
  formInputStrings = new TformInputStrings(this);
  formInputStrings->placer = placer_;
  FormMessage = new TFormMessage(this);
  FormMessage->placer = placer_;
  pFormCountDown->UseChoiceDialog(formInputStrings, placer_);

  connect(mnRestore, &QAction::triggered, this, &TformHoralog::mnRestoreClick);
  connect(mnHide, &QAction::triggered, this, &TformHoralog::btMinimizeClick);
  connect(mnClose, &QAction::triggered, this, &QWidget::close);
  connect(mnStart, &QAction::triggered, this, [this] {
    SelectService(1);
    btStartClick();
  });
  connect(mnStop, &QAction::triggered, this, &TformHoralog::btStopClick);
  connect(mnCountDownStart, &QAction::triggered, this, [this] {
    SelectService(2);
    pFormCountDown->btCountDownStartClick();
  });
  connect(mnCountDownStop, &QAction::triggered, pFormCountDown,
          &CountDownPanel::btCountDownStopClick);
  connect(mnCountDownTime, &QAction::triggered, this, [this] {
    mnRestoreClick();
    mnServiceCountDown->trigger();
  });
  connect(popMainMenu, &QMenu::aboutToShow, this, &TformHoralog::popMainMenuPopup);
  connect(mnStatistic, &QAction::triggered, this, &TformHoralog::btStatisticClick);
  connect(mnOptions, &QAction::triggered, this, &TformHoralog::btOptionsClick);
  connect(mnQuickDemo, &QAction::triggered, help_, &TrackerHelp::mnQuickDemoClick);
  connect(mnLexorInfo, &QAction::triggered, help_, &TrackerHelp::mnLexorInfoClick);
  connect(HelpContents1, &QAction::triggered, help_, [this] { help_->ShowHelp(1); });
  connect(mnServiceHoralog, &QAction::triggered, this, [this] { SelectService(1); });
  connect(mnServiceCountDown, &QAction::triggered, this, [this] { SelectService(2); });

  tray_ = new TrackerTray(desktop_, popMainMenu, this);
  status_ = std::make_unique<WorkingTimeStatus>(*StatusBar1, *tray_, *edUser, counting_, spy_,
                                                pause_, pFormCountDown->model());
  StatusBar1->KeepDigits(desktop_);
  pFormCountDown->StatusBar2->KeepDigits(desktop_);
}

void TformHoralog::FormCreate() {
  languages_ = new LanguageMenu(
      this, mnLanguages, edLang, programFolder_, [this] { ApplyLanguageTexts(); },
      [this](const QString& message) { ShowError(message); });
  LexorLang1 = languages_->LexorLang1;
  setWindowTitle(QStringLiteral("Horalog 2.0"));
  slTaskDesc.Load(counting_.cataloguePath());
  BuildRestrictedList();
  FirstActivation = true;

  pForm->setGeometry(0, 0, 132, 78);
  setFixedSize(132, 78);
  if (const QScreen* s = screen()) {
    move(InitialWindowPosition(placer_->FrameRect(this).size(), s->geometry(),
                               placer_->WorkArea(s)));
  }
  pFormHoralog->move(2, 18);
  pFormCountDown->move(2, 18);
  Button1->setGeometry(QRect(pFormHoralog->mapTo(pForm, StatusBar1->pos()), StatusBar1->size()));
  Button1->lower();
  if (!mnServiceCountDown->isChecked()) mnServiceHoralog->trigger();
  TimerHoralog->start();
  tray_->TrayIcon->show();
  PaceTimer();
  desktop_.WatchSessionEnd([this] { EndSession(); });
  // Without a display no window can be closed any more; the count is saved as on a session
  // end, straight from the model.
  desktop_.WatchDisplayLost([this] {
    sessionEnding_ = true;
    if (counting_.Counting) counting_.TrackAndSave(true);
    counting_.SaveUnsaved();
  });
}

void TformHoralog::setVisible(bool visible) {
  // Placement and stored properties come back each time the window is shown, before it is on
  // the screen, so that it appears where it was.
  if (visible && !isVisible()) RestoreFormStorage();
  QWidget::setVisible(visible);
}

void TformHoralog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Whatever happened while the window was hidden (a stop from the tray or from outside, a new
  // day), it shows the total as it is now.
  if (counting_.dayLoaded()) StatusBar1->setPanelText(1, counting_.totalText());
  // The first activation runs once the window is on the screen; a frameless tool window is
  // not always made active by the window manager, so showing it is enough.
  if (FirstActivation) QTimer::singleShot(0, this, &TformHoralog::FormActivate);
}

void TformHoralog::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TformHoralog::FormActivate() {
  CheckFirstRun();
  if (!FirstActivation) return;
  FirstActivation = false;
  headerDrag_->Cancel();
  if (edUser->text().isEmpty()) edUser->setText(desktop_.LogOnName());
  counting_.PausedBySaver = counting_.Counting = false;
  pFormCountDown->model().Stop();
  counting_.TickSeconds = 0;
  ApplyLanguageTexts();
  BuildLanguagesMenu();
  options_.Restore(core::FormStorage());
  spy_.ArmSaverSearch();
  StorePath = QDir(dataFolder_).filePath(QString::fromLatin1(store::StatisticsStore::kFileName));
  counting_.SetStorePath(StorePath);
  try {
    counting_.store()->ReadUsers(slUsers);
  } catch (const core::Error& e) {
    ShowError(e.message());
  }
  RefreshUserHistory();
  LoadDay();
  UpdateCountingControls();
  pFormCountDown->UpdateCountDownControls();
  QCoreApplication::processEvents();
  // Starting the program and pressing Enter starts counting.
  if (!counting_.Counting) edUser->setFocus();
  if (btStart->isEnabled() && options_.Bool(QStringLiteral("cbAutoStartTimer.Checked")))
    btStartClick();
  SelectService(mnServiceHoralog->isChecked() ? 1 : 2);
}

void TformHoralog::CheckFirstRun() {
  auto settings = core::FormStorage::OpenSettings();
  tracker::CheckFirstRun(*settings, desktop_, programFolder_);
}

void TformHoralog::ApplyLanguageTexts() {
  setFont(btStart->font());
  sHoralog_ = LangString(25);
  sCountDown_ = LangString(26);
  sStart_ = LangString(28);
  sStop_ = LangString(29);
  edUser->setFixedHeight(19);
  mnServiceHoralog->setText(sHoralog_);
  Horalog1->setTitle(sHoralog_);
  mnServiceCountDown->setText(sCountDown_);
  CountDown1->setTitle(sCountDown_);
  btStart->setToolTip(sStart_);
  btStop->setToolTip(sStop_);
  mnStart->setText(sStart_);
  mnCountDownStart->setText(sStart_);
  mnStop->setText(sStop_);
  mnCountDownStop->setText(sStop_);
  SelectService(mnServiceHoralog->isChecked() ? 1 : 2);
  ShowForegroundView();
  pFormCountDown->ApplyLanguageTexts();
  if (pause_.paused() != PauseModel::Reason::None) ShowPause();
  Button1->setAccessibleName(TrackerString(counting_.Counting ? kCountingName : kNotCountingName));
  edLang->setAccessibleName(TrackerString(kLanguageName));
  FitStatusPanels();
  NameControls(this);
  NameControls(formInputStrings);
  NameControls(FormMessage);
  NameFrames();
}

void TformHoralog::FitStatusPanels() {
  // The time panels take what the longest time needs in the font at hand; the label in front
  // gets the rest of the bar.
  const QStringList times{QStringLiteral("00:00:00"), QStringLiteral("23:59:59"),
                          QStringLiteral("88:88:88")};
  const int time1 = StatusBar1->FitPanel(1, times);
  StatusBar1->SetPanelWidth(0, StatusBar1->width() - time1 - 1);
}

void TformHoralog::SelectService(int kind) {
  if (kind != 1 && kind != 2) return;
  QWidget* shown = kind == 1 ? pFormHoralog : pFormCountDown;
  QWidget* hidden = kind == 1 ? pFormCountDown : pFormHoralog;
  // The shown panel first, so that the keyboard has a place to go before the other one goes.
  shown->setVisible(true);
  FocusShownService(shown, hidden);
  hidden->setVisible(false);
  mnServiceHoralog->setChecked(kind == 1);
  mnServiceCountDown->setChecked(kind == 2);
  lServiceCaption->setText(kind == 1 ? LangString(25) : LangString(26));
  pHeader->setAccessibleName(lServiceCaption->text());
}

void TformHoralog::NameFrames() {
  // A screen reader says where the user is by the frames around a control: the services, the
  // boxes of the two countdown modes and the status bars carry the names a sighted user reads
  // on or next to them.
  pForm->setAccessibleName(windowTitle());
  pHeader->setAccessibleName(lServiceCaption->text());
  pFormHoralog->setAccessibleName(sHoralog_);
  QString today = LangString(31).trimmed();
  if (today.endsWith(u':')) today.chop(1);
  StatusBar1->setAccessibleName(sHoralog_ + u' ' + today);
  pFormCountDown->NameFrames();
}

void TformHoralog::FocusShownService(QWidget* shown, QWidget* hidden) {
  // The window's focus, also while another window is active: it comes back with the window.
  QWidget* focus = focusWidget();
  if (focus && focus != Button1 && !hidden->isAncestorOf(focus)) return;
  // Counting keeps the keyboard off the user field.
  if (focus == Button1 && counting_.Counting && shown == pFormHoralog) return;
  for (QWidget* w = shown->nextInFocusChain(); w && w != shown; w = w->nextInFocusChain()) {
    if (shown->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
        w->isVisibleTo(shown)) {
      w->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

void TformHoralog::BuildRestrictedList() {
  RestrictedList = slTaskDesc.BuildRestrictedList();
  spy_.SetRestrictedList(RestrictedList);
}

void TformHoralog::TimerHoralogTimer() { TimerHoralogStep(1); }

void TformHoralog::TimerHoralogFired() {
  TimerHoralogStep(TimerHoralog->interval() >= 1000 ? 2 : 1);
  PaceTimer();
}

void TformHoralog::PaceTimer() {
  const bool half = tray_->Turning() || pause_.paused() == PauseModel::Reason::Away;
  const int interval = half ? 500 : 1000;
  if (TimerHoralog->interval() != interval) TimerHoralog->setInterval(interval);
}

void TformHoralog::TimerHoralogStep(int halves) {
  // The tray's animation steps with this timer, at the same 500 ms, so that the program wakes
  // up once for both; its new frame leaves with the status bar's new time, when there is one.
  // Without a tray to show it in there is no animation to step.
  if (halves == 1) tray_->Step();
  CountingModel::Step step = counting_.Tick();
  for (int i = 1; i < halves; ++i)
    if (CountingModel::Step next = counting_.Tick(); next.ran) step = std::move(next);
  if (step.ran) {
    ShowStep(step);
    if (step.counted) ReminderCheck();
  }
  PauseCheck(step.ran);
  if (step.ran) HelperAdviceCheck();
  SendShown();
}

void TformHoralog::SendShown() {
  tray_->Send();
  StatusBar1->Send();
  pFormCountDown->StatusBar2->Send();
}

void TformHoralog::ReminderCheck() {
  if (!counting_.Counting) return;
  // The day's total as its text shows it, in whole seconds.
  const qint64 seconds = std::llround(
      core::ParseDuration(core::FormatDuration(counting_.DayTotal())).value_or(0) * 86400);
  const ReminderModel::Reminder r = reminders_.Check(seconds, optionsPending && optionsPending());
  if (r.kind == ReminderModel::Kind::None) return;
  if (playSound && !r.sound.isEmpty()) playSound(r.sound);
  if (!r.message.isEmpty()) ShowMessagePopup(ReminderText(r.kind, r.message));
}

QString TformHoralog::ReminderText(ReminderModel::Kind kind, const QString& message) {
  // The designed reminder speaks the current language; one the user wrote stays as written.
  const char* property =
      kind == ReminderModel::Kind::Break ? "edRemindEveryMessage.Text" : "edRemindDoneMessage.Text";
  return options::ShownText(QString::fromLatin1(property), message);
}

void TformHoralog::PauseCheck(bool secondTick) {
  if (pause_.AskIdle(counting_.Counting, secondTick, clock_.Monotonic())) {
    const std::optional<qint64> idle = desktop_.IdleMilliseconds();
    pause_.IdleAnswered(idle, clock_.Monotonic());
  }
  const PauseModel::Decision d =
      pause_.Check(counting_.Counting, spy_.ScreenSaverRunning(), pause_.lastIdle());
  switch (d.action) {
    case PauseModel::Action::None:
      return;
    case PauseModel::Action::Pause: {
      // Away from the desk since the last input: that stretch was no work.
      if (d.reason == PauseModel::Reason::Away) counting_.TakeBack(double(d.awayMs) / 86'400'000);
      const QString sound = options_.Text(QStringLiteral("edPlayScreenSaverActivate.Text"));
      if (playSound && !sound.isEmpty()) playSound(sound);
      btStopClick();
      counting_.PausedBySaver = true;
      pause_.Paused(d.reason);
      // Stop stays at hand: a user leaving for the day ends the pause for good.
      UpdateCountingControls();
      break;
    }
    case PauseModel::Action::Resume:
      btStartClick();
      break;
  }
  ShowPause();
}

void TformHoralog::ShowStep(const CountingModel::Step& step) {
  status_->ShowStep(step, isVisible());
  if (step.dayTurned) {
    if (step.loadError && !sessionEnding_) ShowError(*step.loadError);
    return;
  }
  if (!step.counted) return;
  if (step.writeError) {
    if (!sessionEnding_)
      ShowError(*step.writeError + QStringLiteral("\n\n") + TrackerString(kKeptForNextSave), true);
  } else if (step.saved) {
    messages_->DropSaveError();
    RepaintStatistic();
  }
  if (step.loadError && !sessionEnding_) ShowError(*step.loadError);
}

bool TformHoralog::TrackAndSave(bool force) {
  const CountingModel::Step step = counting_.TrackAndSave(force);
  ShowStep(step);
  return !counting_.Counting || !counting_.writeFailing();
}

void TformHoralog::RefreshUserHistory() {
  if (auto* model = qobject_cast<QStringListModel*>(edUser->completer()->model()))
    model->setStringList(slUsers.lines());
}

void TformHoralog::btStartClick() {
  const QString user = UserName();
  if (user.isEmpty()) return;
  // A start, by the user or at the end of a pause, ends the pause.
  counting_.PausedBySaver = false;
  pause_.Forget();
  pause_.ForgetIdle();
  ShowPause();
  slUsers.Add(user);
  RefreshUserHistory();
  counting_.SetUser(user);
  try {
    counting_.Start();
  } catch (const core::Error& e) {
    ShowError(e.message());
    return;
  }
  reminders_.Reset();
  StatusBar1->setPanelText(1, counting_.totalText());
  UpdateCountingControls();
  Button1->setFocus();
  if (options_.Bool(QStringLiteral("cbAutoHide.Checked"))) mnHideClick();
}

void TformHoralog::btStopClick() {
  ShowStep(counting_.Stop());
  // A stop by the user is never undone by a pause that ends.
  counting_.PausedBySaver = false;
  pause_.Forget();
  ShowPause();
  ShowForegroundView();
  UpdateCountingControls();
}

void TformHoralog::EndSession() {
  sessionEnding_ = true;
  // The end of the session wins over a question about closing: the question goes, and the close
  // that asked it goes on, saving what it can. The question's loop ends only after this returns,
  // and Windows ends the program as soon as it has told it the session's end: what was counted
  // is saved before that already.
  if (messages_->EndQuestion()) {
    SaveWhatCan();
    return;
  }
  close();
}

void TformHoralog::UpdateCountingControls() {
  const bool Counting = counting_.Counting;
  Button1->setAccessibleName(TrackerString(Counting ? kCountingName : kNotCountingName));
  SetLocked(edUser, Counting);
  imSelectUser->setEnabled(!Counting);
  // While paused, Stop ends the pause for good.
  const bool canStop = Counting || counting_.PausedBySaver;
  btStop->setEnabled(canStop);
  mnStop->setEnabled(canStop);
  const bool canStart = !UserName().isEmpty() && !Counting;
  btStart->setEnabled(canStart);
  mnStart->setEnabled(canStart);
  UpdateTrayIcon();
}

void TformHoralog::popMainMenuPopup() {
  // The default item is drawn bold, but the menu takes its width from the items' own fonts: a
  // long default item ("Wiederherstellen") would be cut unless its font says bold.
  for (QAction* a : popMainMenu->actions()) {
    QFont f = a->font();
    if (f.bold() != (a == popMainMenu->defaultAction())) {
      f.setBold(!f.bold());
      a->setFont(f);
    }
  }
  mnCountDownTime->setText(pFormCountDown->MenuCaption());
}

void TformHoralog::imSelectUserClick() {
  if (counting_.Counting) return;
  const auto chosen = formInputStrings->ChooseString(TrackerString(kChooseUser), slUsers.lines(),
                                                     false, placer_->FrameRect(this));
  // Cancel changes nothing; Ok with an empty text empties the field.
  if (!chosen) return;
  edUser->setText(*chosen);
  if (!chosen->isEmpty()) {
    slUsers.Add(*chosen);
    RefreshUserHistory();
  }
}

void TformHoralog::ShowMessagePopup(const QString& text) {
  // On the screen of the main window, also while that is hidden in the tray.
  const QRect area = placer_->WorkAreaFor(placer_->FrameRect(this));
  const QString caption =
      LangString(25) + u' ' + core::FormatSettings::Current().FormatTime(clock_.Now().time());
  FormMessage->ShowMessage(text, caption, area);
  notifications_->ShowReminder(caption, text);
}

void TformHoralog::UseNotifications(DesktopNotifications* notifications) {
  if (notifications_ == notifications) return;
  delete notifications_;
  notifications_ = notifications;
  notifications_->setParent(this);
  pFormCountDown->UseNotifications(notifications_);
}

void TformHoralog::UpdateTrayIcon() {
  tray_->Animate(options_.Bool(QStringLiteral("cbAnimatedIcon.Checked")),
                 counting_.Counting || CountDownActive());
  tray_->LookAgain();
  PaceTimer();
}

void TformHoralog::SetTrayHint(const QString& hint) { tray_->SetHint(hint); }

QString TformHoralog::UserName() const {
  // Blanks around a typed name are no part of it: " zed " counts for "zed".
  return store::UserName(edUser->text());
}

void TformHoralog::LoadDay() {
  counting_.SetUser(UserName());
  reminders_.Reset();
  try {
    counting_.LoadDay();
    lastLoadError_.clear();
    StatusBar1->setPanelText(1, counting_.totalText());
    StatusBar1->panel(1)->setToolTip(QString());
  } catch (const core::Error& e) {
    StatusBar1->setPanelText(1, QStringLiteral("?"));
    StatusBar1->panel(1)->setToolTip(e.message());
    // Typing a name letter by letter must not raise the same box again and again.
    if (e.message() != lastLoadError_) {
      lastLoadError_ = e.message();
      ShowError(e.message());
    }
  }
}

void TformHoralog::edUserChange() {
  // A TAB would end the user part of the store's section names; it is a blank, as in task
  // names, also when pasted or stored.
  if (edUser->text().contains(u'\t')) {
    const int cursor = edUser->cursorPosition();
    edUser->setText(edUser->text().replace(u'\t', u' '));
    edUser->setCursorPosition(cursor);
    return;  // the change of the text above came back here
  }
  UpdateCountingControls();
  LoadDay();
}

void TformHoralog::mnHideClick() {
  SaveFormStorage(false);
  // Hidden without a tray, the window could only come back by starting the tracker again:
  // hiding by itself (as counting starts) leaves it where it is.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  hide();
  popMainMenu->setDefaultAction(mnRestore);
}

void TformHoralog::btMinimizeClick() {
  if (QSystemTrayIcon::isSystemTrayAvailable()) return mnHideClick();
  // Without a tray the window is hidden only where starting the tracker again from the
  // launcher brings it back; elsewhere it is minimised, where the window manager keeps it.
  SaveFormStorage(false);
  if (desktop_.LauncherOffersUs()) {
    hide();
    popMainMenu->setDefaultAction(mnRestore);
  } else {
    showMinimized();
  }
}

void TformHoralog::ShowWindowMenu(const QPoint& at) { popMainMenu->popup(at); }

void TformHoralog::contextMenuEvent(QContextMenuEvent* event) {
  // What a control does not use itself (the user field keeps its editing menu).
  ShowWindowMenu(event->globalPos());
  event->accept();
}

void TformHoralog::mnRestoreClick() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  if (!counting_.Counting && pFormHoralog->isVisible()) edUser->setFocus();
  popMainMenu->setDefaultAction(mnHide);
}

void TformHoralog::btSelectServiceClick() {
  popSelectService->popup(placer_->FrameRect(this).topLeft() + QPoint(1, pHeader->height() + 1));
}

bool TformHoralog::UserListKey(QKeyEvent* event) {
  QAbstractItemView* list = edUser->completer()->popup();
  if (!list->isVisible() || (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter))
    return false;
  // The completer would pass the key on to the field, where Return starts counting.
  const QModelIndex chosen = list->currentIndex();
  list->hide();
  if (chosen.isValid())
    edUser->setText(chosen.data(edUser->completer()->completionRole()).toString());
  return true;
}

void TformHoralog::btOptionsClick() {
  // Shown again where it was left, as the toolkit last knew its outer corner (the manager may
  // already have taken the frame away). Asked through the placer, which knows the managers
  // that shift a window shown anew (i3 by a title bar) and moves it back.
  if (optionsPlace_) placer_->Place(formOptions, *optionsPlace_);
  formOptions->exec();
  optionsPlace_ = formOptions->pos();
}

void TformHoralog::ShowError(const QString& message, bool aboutSaving) {
  if (showError) return showError(message);
  messages_->ShowError(message, aboutSaving);
}

std::optional<QString> TformHoralog::SaveWhatCan() {
  TrackAndSave(true);
  if (!counting_.HasUnsaved()) return std::nullopt;
  std::optional<QString> error = counting_.SaveUnsaved();
  if (!error) messages_->DropSaveError();
  return error;
}

bool TformHoralog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == edUser->completer()->popup())
    return UserListKey(static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

bool TformHoralog::FormCloseQuery() {
  // Counted time that an earlier save could not write gets one more try, counting or not.
  const std::optional<QString> error = SaveWhatCan();
  if (!counting_.HasUnsaved() || sessionEnding_) return true;
  // Closing now would lose what was counted since the last good save: let the user decide.
  const bool yes = messages_->AskCloseAnyway(error);
  if (sessionEnding_) {
    // The session ended while the question was open: what was counted meanwhile is saved too,
    // as far as it can be, and the program ends.
    SaveWhatCan();
    return true;
  }
  return yes;
}

void TformHoralog::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  SaveFormStorage(true);
  tray_->TrayIcon->hide();
  event->accept();
  QCoreApplication::quit();
}

void TformHoralog::RestoreFormStorage() {
  const core::FormStorage storage;
  // The stored place, or where the window is: either is brought onto a screen and into its work
  // area, and kept there once the window manager has shown the window.
  const auto rect = storage.ReadPlacement();
  placer_->Place(this, rect ? rect->topLeft() : pos());
  // The service chosen while the window was hidden (the tray's Start shows the working time)
  // is newer than the stored one: the stored choice comes back at the first showing only, and
  // the panel follows the check marks at once.
  if (FirstActivation) {
    for (QAction* a : {mnServiceHoralog, mnServiceCountDown}) {
      const auto stored = storage.Read(a->objectName() + QStringLiteral(".Checked"));
      if (const auto b = stored ? core::FormStorage::ToBool(*stored) : std::nullopt)
        a->setChecked(*b);
    }
    SelectService(mnServiceCountDown->isChecked() && !mnServiceHoralog->isChecked() ? 2 : 1);
  }
  pFormCountDown->RestoreFormStorage(storage);
  for (QLineEdit* e : {edLang, edUser}) {
    const auto text = storage.Read(e->objectName() + QStringLiteral(".Text"));
    if (text && text->trimmed() != e->text()) e->setText(text->trimmed());
  }
}

void TformHoralog::SaveFormStorage(bool destroying) {
  core::FormStorage storage;
  const QScreen* s = screen();
  // The outer rectangle, as the window manager has it: where the window is put back.
  storage.WritePlacement(placer_->FrameRect(this), s ? s->geometry().size() : QSize(), destroying);
  storage.Write(QStringLiteral("mnServiceHoralog.Checked"),
                core::FormStorage::FromBool(mnServiceHoralog->isChecked()));
  storage.Write(QStringLiteral("mnServiceCountDown.Checked"),
                core::FormStorage::FromBool(mnServiceCountDown->isChecked()));
  pFormCountDown->SaveFormStorage(storage);
  for (QLineEdit* e : {edLang, edUser})
    storage.Write(e->objectName() + QStringLiteral(".Text"), e->text());
  try {
    storage.Sync();
  } catch (const core::Error& e) {
    ShowError(e.message());
  }
}

}  // namespace tracker
