#include "tracker/TformHoralog.h"

#include "core/DataFolder.h"
#include "core/Durations.h"
#include "core/Error.h"
#include "core/FormStorage.h"
#include "core/FormatSettings.h"
#include "localisation/LangString.h"
#include "options/TformGlobal.h"
#include "options/TformLexorInfo.h"
#include "options/TformOptions.h"
#include "tracker/AccessibleNames.h"
#include "tracker/DesktopNotifications.h"
#include "tracker/Glyphs.h"
#include "tracker/HelpPages.h"
#include "tracker/PictureIcon.h"
#include "tracker/StatusPanels.h"
#include "tracker/TrackerTexts.h"
#include "tracker/WindowRules.h"
#include "tracker/YesNoBox.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QDir>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStringListModel>
#include <QTimer>
#include <QWindow>

namespace tracker {

using localisation::LangString;

namespace {

const QColor kHeaderColour(0x00, 0x80, 0x80);

// A button that takes the focus and paints nothing.
class FocusSink : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override {}
};

template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QToolButton* FlatButton(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& hint, Glyph glyph) {
  auto* b = Named(new QToolButton(parent), name);
  b->setAutoRaise(true);
  b->setGeometry(geometry);
  b->setToolTip(hint);
  b->setIcon(GlyphIcon(glyph));
  b->setIconSize(QSize(geometry.height() - 4, geometry.height() - 4));
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

// A picture in front of an input: a disabled flat button to the eye, a picture to a screen
// reader.
QToolButton* Picture(QWidget* parent, const char* name, const QRect& geometry, const QString& hint,
                     Glyph glyph) {
  auto* b = Named(new PictureIcon(parent), name);
  b->setAutoRaise(true);
  b->setGeometry(geometry);
  b->setToolTip(hint);
  b->setIcon(QIcon(GlyphIcon(glyph).pixmap(QSize(15, 15))));
  b->setIconSize(QSize(geometry.height() - 4, geometry.height() - 4));
  b->setFocusPolicy(Qt::NoFocus);
  b->setEnabled(false);
  return b;
}

QLineEdit* Edit(QWidget* parent, const char* name, const QRect& geometry, const QString& hint) {
  auto* e = Named(new QLineEdit(parent), name);
  e->setGeometry(geometry);
  e->setToolTip(hint);
  e->setTextMargins(0, 0, 0, 0);
  return e;
}

QAction* Item(QMenu* menu, const char* name, const QString& caption) {
  auto* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

}  // namespace

TformHoralog::TformHoralog(platform::Desktop& desktop, const core::Clock& clock,
                           options::OptionSettings& options, QString programFolder,
                           QString dataFolder, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      slCountDownComment(core::SortedStrings::Duplicates::Ignore),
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
      pause_(options_),
      countDown_(clock_) {
  setObjectName(QStringLiteral("formHoralog"));
  // Before any widget: a screen reader that listens asks for a widget's role as it is made.
  InstallAccessibleRoles();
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
  QFont font = this->font();
  font.setPixelSize(11);
  setFont(font);

  pForm = Named(new QFrame(this), "pForm");
  pForm->setFrameStyle(QFrame::Panel | QFrame::Raised);
  pForm->setLineWidth(2);
  pForm->setAutoFillBackground(true);
  QPalette grey = pForm->palette();
  grey.setColor(QPalette::Window, QColor(0xd4, 0xd0, 0xc8));
  pForm->setPalette(grey);

  pHeader = Named(new QFrame(pForm), "pHeader");
  pHeader->setGeometry(2, 2, 128, 16);
  pHeader->setAutoFillBackground(true);
  QPalette teal = pHeader->palette();
  teal.setColor(QPalette::Window, kHeaderColour);
  teal.setColor(QPalette::WindowText, Qt::white);
  teal.setColor(QPalette::ButtonText, Qt::white);
  pHeader->setPalette(teal);
  pHeader->setCursor(Qt::SizeAllCursor);

  btSelectService = FlatButton(pHeader, "btSelectService", QRect(1, 1, 14, 14),
                               QStringLiteral("Select Service.."), Glyph::SelectService);
  btSelectService->setIcon(GlyphIcon(Glyph::SelectService, Qt::white));
  lServiceCaption = Named(new QLabel(pHeader), "lServiceCaption");
  lServiceCaption->setGeometry(17, 0, 80, 16);
  QFont bold = font;
  bold.setBold(true);
  lServiceCaption->setFont(bold);
  // White whatever the desktop's palette: a label below a style sheet is polished by the
  // sheet's style, which may give it the application's text colour instead of the header's.
  lServiceCaption->setStyleSheet(QStringLiteral("QLabel { color: white; }"));
  QPalette caption = lServiceCaption->palette();
  caption.setColor(QPalette::WindowText, Qt::white);
  lServiceCaption->setPalette(caption);
  btMinimize = FlatButton(pHeader, "btMinimize", QRect(97, 1, 14, 14),
                          QStringLiteral("Minimize to system tray"), Glyph::Minimize);
  btMinimize->setIcon(GlyphIcon(Glyph::Minimize, Qt::white));
  btClose =
      FlatButton(pHeader, "btClose", QRect(113, 1, 14, 14), QStringLiteral("Close"), Glyph::Close);
  btClose->setIcon(GlyphIcon(Glyph::Close, Qt::white));
  // The style's hover panel of a flat button is a light box that swallows the white glyphs
  // of the teal header; a faint veil shows the hover instead.
  pHeader->setStyleSheet(
      QStringLiteral("QToolButton { border: none; background: transparent; padding: 0px; }"
                     "QToolButton:hover { background: rgba(255, 255, 255, 70); }"
                     "QToolButton:pressed { background: rgba(0, 0, 0, 70); }"
                     "QToolButton:focus { border: 1px dotted white; }"));
  pHeader->installEventFilter(this);
  lServiceCaption->installEventFilter(this);

  // Working-time service.
  pFormHoralog = Named(new QFrame(pForm), "pFormHoralog");
  pFormHoralog->resize(128, 58);
  pFormHoralog->setProperty("helpContext", 21);
  edUser = Edit(pFormHoralog, "edUser", QRect(2, 3, 104, 19), QStringLiteral("Enter user name"));
  auto* history = new QCompleter(new QStringListModel(edUser), edUser);
  history->setCaseSensitivity(Qt::CaseInsensitive);
  edUser->setCompleter(history);
  imSelectUser = FlatButton(pFormHoralog, "imSelectUser", QRect(107, 3, 19, 19),
                            QStringLiteral("Select user from list.."), Glyph::SelectUser);
  btStart = FlatButton(pFormHoralog, "btStart", QRect(2, 24, 30, 18), QString(), Glyph::Start);
  btStop = FlatButton(pFormHoralog, "btStop", QRect(33, 24, 30, 18), QString(), Glyph::Stop);
  btStatistic = FlatButton(pFormHoralog, "btStatistic", QRect(64, 24, 30, 18),
                           QStringLiteral("Show Statistics"), Glyph::Statistic);
  btOptions = FlatButton(pFormHoralog, "btOptions", QRect(95, 24, 30, 18),
                         QStringLiteral("Customize Options"), Glyph::Options);
  StatusBar1 = Named(new StatusPanels({{65, Qt::AlignHCenter}, {50, Qt::AlignLeft}}, pFormHoralog),
                     "StatusBar1");
  StatusBar1->setGeometry(0, 43, 128, 15);

  // Countdown service.
  pFormCountDown = Named(new QFrame(pForm), "pFormCountDown");
  pFormCountDown->resize(128, 58);
  pFormCountDown->setProperty("helpContext", 31);
  BevelMode1 = Named(new QFrame(pFormCountDown), "BevelMode1");
  BevelMode1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  BevelMode1->setGeometry(1, 1, 63, 23);
  BevelMode2 = Named(new QFrame(pFormCountDown), "BevelMode2");
  BevelMode2->setFrameStyle(QFrame::Box | QFrame::Sunken);
  BevelMode2->setGeometry(65, 1, 62, 23);
  SpeedButton2 = Picture(pFormCountDown, "SpeedButton2", QRect(3, 3, 17, 19),
                         QStringLiteral("Alarm"), Glyph::Alarm);
  edTimeAlarmHour = Edit(pFormCountDown, "edTimeAlarmHour", QRect(21, 3, 19, 19),
                         QStringLiteral("Enter Hours to Alarm"));
  lTwoPoints = Named(new QLabel(QStringLiteral(":"), pFormCountDown), "lTwoPoints");
  lTwoPoints->setGeometry(40, 3, 4, 19);
  edTimeAlarmMinute = Edit(pFormCountDown, "edTimeAlarmMinute", QRect(44, 3, 19, 19),
                           QStringLiteral("Enter Minutes to Alarm"));
  SpeedButton1 = Picture(pFormCountDown, "SpeedButton1", QRect(67, 3, 17, 19),
                         QStringLiteral("Count Down"), Glyph::CountDown);
  edTimeCountDown = Edit(pFormCountDown, "edTimeCountDown", QRect(85, 3, 40, 19),
                         QStringLiteral("Enter Minutes for Count Down"));
  btCountDownStart =
      FlatButton(pFormCountDown, "btCountDownStart", QRect(2, 24, 30, 18), QString(), Glyph::Start);
  btCountDownStop =
      FlatButton(pFormCountDown, "btCountDownStop", QRect(33, 24, 30, 18), QString(), Glyph::Stop);
  btInputComment = FlatButton(pFormCountDown, "btInputComment", QRect(64, 24, 30, 18),
                              QStringLiteral("Input comment"), Glyph::Comment);
  StatusBar2 =
      Named(new StatusPanels({{70, Qt::AlignHCenter}, {100, Qt::AlignLeft}}, pFormCountDown),
            "StatusBar2");
  StatusBar2->setGeometry(0, 43, 128, 15);

  // The focus sink takes the focus when counting starts, so that typing changes no user; it is
  // no stop of the Tab key. It paints nothing and lies under the working-time status bar, so
  // that a screen reader that says what the focus there means shows it where the total is.
  Button1 = Named(new FocusSink(pForm), "Button1");
  Button1->setFocusPolicy(Qt::NoFocus);
  Button1->setAccessibleName(TrackerString(kNotCountingName));
  Button1->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Value holders: never on the screen, so no screen reader finds them there.
  edLang = Named(new QLineEdit(pForm), "edLang");
  edLang->setAccessibleName(TrackerString(kLanguageName));
  edLang->setFocusPolicy(Qt::NoFocus);
  edLang->hide();
  edCountDownComment = Named(new QLabel(pForm), "edCountDownComment");
  edCountDownComment->hide();

  TimerHoralog = Named(new QTimer(this), "TimerHoralog");
  TimerHoralog->setInterval(500);
  TimerCountDown = Named(new QTimer(this), "TimerCountDown");

  connect(btClose, &QToolButton::clicked, this, &QWidget::close);
  connect(btMinimize, &QToolButton::clicked, this, &TformHoralog::btMinimizeClick);
  connect(btSelectService, &QToolButton::clicked, this, &TformHoralog::btSelectServiceClick);
  connect(btStatistic, &QToolButton::clicked, this, &TformHoralog::btStatisticClick);
  connect(btOptions, &QToolButton::clicked, this, &TformHoralog::btOptionsClick);
  connect(edUser, &QLineEdit::textChanged, this, &TformHoralog::edUserChange);
  connect(TimerHoralog, &QTimer::timeout, this, &TformHoralog::TimerHoralogFired);
  connect(TimerCountDown, &QTimer::timeout, this, &TformHoralog::TimerCountDownTimer);
  escStopsRinging_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escStopsRinging_->setEnabled(false);
  connect(escStopsRinging_, &QShortcut::activated, this, [this] {
    if (countDown_.state() == CountDownModel::State::Ringing) btCountDownStopClick();
  });
  UseNotifications(new DesktopNotifications(QDBusConnection::sessionBus(), this));
  connect(btCountDownStart, &QToolButton::clicked, this, &TformHoralog::btCountDownStartClick);
  connect(btCountDownStop, &QToolButton::clicked, this, &TformHoralog::btCountDownStopClick);
  connect(imSelectUser, &QToolButton::clicked, this, &TformHoralog::imSelectUserClick);
  connect(btInputComment, &QToolButton::clicked, this, &TformHoralog::btInputCommentClick);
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
  connect(btStart, &QToolButton::clicked, this, &TformHoralog::btStartClick);
  connect(btStop, &QToolButton::clicked, this, &TformHoralog::btStopClick);
  connect(edUser, &QLineEdit::returnPressed, this, [this] {
    if (btStart->isEnabled()) btStartClick();
  });
  // Seen before the completer's own filter, which would pass Return on to the field.
  edUser->completer()->popup()->installEventFilter(this);

  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, this, &TformHoralog::HelpRequested);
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

void TformHoralog::CreateMenus() {
  popMainMenu = Named(new QMenu(this), "popMainMenu");
  mnRestore = Item(popMainMenu, "mnRestore", QStringLiteral("Restore"));
  mnHide = Item(popMainMenu, "mnHide", QStringLiteral("Hide"));
  popMainMenu->addSeparator();
  Horalog1 = Named(popMainMenu->addMenu(QString()), "Horalog1");
  mnStart = Item(Horalog1, "mnStart", QString());
  mnStop = Item(Horalog1, "mnStop", QString());
  Horalog1->addSeparator();
  mnStatistic = Item(Horalog1, "mnStatistic", QStringLiteral("Statistics"));
  mnOptions = Item(Horalog1, "mnOptions", QStringLiteral("Options"));
  CountDown1 = Named(popMainMenu->addMenu(QString()), "CountDown1");
  mnCountDownStart = Item(CountDown1, "mnCountDownStart", QString());
  mnCountDownStop = Item(CountDown1, "mnCountDownStop", QString());
  CountDown1->addSeparator();
  mnCountDownTime = Item(CountDown1, "mnCountDownTime", QStringLiteral("Choose time..."));
  popMainMenu->addSeparator();
  Help1 = Named(popMainMenu->addMenu(QStringLiteral("Help")), "Help1");
  HelpContents1 = Item(Help1, "HelpContents1", QStringLiteral("Contents"));
  mnQuickDemo = Item(Help1, "mnQuickDemo", QStringLiteral("Quick Demo"));
  Help1->addSeparator();
  mnLanguages = Named(Help1->addMenu(QStringLiteral("Languages")), "mnLanguages");
  mnLanguages->addSeparator();
  mnLexorInfo = Item(mnLanguages, "mnLexorInfo", QStringLiteral("Info"));
  popMainMenu->addSeparator();
  mnClose = Item(popMainMenu, "mnClose", QStringLiteral("Close"));
  mnStart->setEnabled(false);
  mnStop->setEnabled(false);
  popMainMenu->setDefaultAction(mnHide);

  formInputStrings = new TformInputStrings(this);
  formInputStrings->placer = placer_;
  FormMessage = new TFormMessage(this);
  FormMessage->placer = placer_;

  popSelectService = Named(new QMenu(this), "popSelectService");
  mnServiceHoralog = Item(popSelectService, "mnServiceHoralog", QString());
  mnServiceCountDown = Item(popSelectService, "mnServiceCountDown", QString());
  mnServiceHoralog->setCheckable(true);
  mnServiceCountDown->setCheckable(true);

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
    btCountDownStartClick();
  });
  connect(mnCountDownStop, &QAction::triggered, this, &TformHoralog::btCountDownStopClick);
  connect(mnCountDownTime, &QAction::triggered, this, [this] {
    mnRestoreClick();
    mnServiceCountDown->trigger();
  });
  connect(popMainMenu, &QMenu::aboutToShow, this, &TformHoralog::popMainMenuPopup);
  connect(mnStatistic, &QAction::triggered, this, &TformHoralog::btStatisticClick);
  connect(mnOptions, &QAction::triggered, this, &TformHoralog::btOptionsClick);
  connect(mnQuickDemo, &QAction::triggered, this, &TformHoralog::mnQuickDemoClick);
  connect(mnLexorInfo, &QAction::triggered, this, &TformHoralog::mnLexorInfoClick);
  connect(HelpContents1, &QAction::triggered, this, [this] { ShowHelp(1); });
  connect(mnServiceHoralog, &QAction::triggered, this, [this] { SelectService(1); });
  connect(mnServiceCountDown, &QAction::triggered, this, [this] { SelectService(2); });

  const QIcon still = tracker::TrayIcon();
  TrayIcon = new QSystemTrayIcon(still, this);
  TrayIcon->setObjectName(QStringLiteral("RxTrayIcon"));
  TrayIcon->setContextMenu(popMainMenu);
  SetTrayHint(QStringLiteral("Horalog 2.0"));
  connect(TrayIcon, &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick) TrayDoubleClick();
          });
  // Drawn once: the animation shows the same eight pictures over and over.
  trayAnimationFrames_ = TrayAnimation();
  trayFrames_ = std::make_unique<TrayFrames>(*TrayIcon, desktop_, still);
  StatusBar1->KeepDigits(desktop_);
  StatusBar2->KeepDigits(desktop_);
}

void TformHoralog::FormCreate() {
  LexorLang1 = new localisation::TLexorLang(this);
  // Texts that code sets from numbered strings, and the user's own entries, are not the
  // translator's to change.
  LexorLang1->SetLocalRules(
      {QStringLiteral("-TEdit.Text"), QStringLiteral("-btStart"), QStringLiteral("-btStop"),
       QStringLiteral("-btCountDownStart"), QStringLiteral("-btCountDownStop"),
       QStringLiteral("-mnStart"), QStringLiteral("-mnStop"), QStringLiteral("-mnCountDownStart"),
       QStringLiteral("-mnCountDownStop"), QStringLiteral("-mnServiceHoralog"),
       QStringLiteral("-mnServiceCountDown"), QStringLiteral("-Horalog1"),
       QStringLiteral("-CountDown1"), QStringLiteral("-lServiceCaption"),
       QStringLiteral("-mnCountDownTime"), QStringLiteral("-edCountDownComment"),
       QStringLiteral("-lTwoPoints")});
  // A language chosen anywhere brings the texts that code sets in the same step.
  LexorLang1->AfterTrans = [this](const QString&) { ApplyLanguageTexts(); };
  localisation::AppLanguage().SetBusyHook([](bool busy) {
    if (busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  });
  try {
    LexorLang1->SetLangDir(core::ResourceFolder(programFolder_));
  } catch (const core::Error& e) {
    QTimer::singleShot(0, this, [this, message = e.message()] { ShowError(message); });
  }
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
  TrayIcon->show();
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
  DragX = DragY = -1;
  if (edUser->text().isEmpty()) edUser->setText(desktop_.LogOnName());
  counting_.PausedBySaver = counting_.Counting = false;
  countDown_.Stop();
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
  UpdateCountDownControls();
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
  sTimeIsUp_ = LangString(27);
  sStart_ = LangString(28);
  sStop_ = LangString(29);
  sNotActive_ = LangString(30);
  for (QLineEdit* e : {edUser, edTimeAlarmHour, edTimeAlarmMinute, edTimeCountDown})
    e->setFixedHeight(19);
  mnServiceHoralog->setText(sHoralog_);
  Horalog1->setTitle(sHoralog_);
  mnServiceCountDown->setText(sCountDown_);
  CountDown1->setTitle(sCountDown_);
  for (QToolButton* b : {btStart, btCountDownStart}) b->setToolTip(sStart_);
  for (QToolButton* b : {btStop, btCountDownStop}) b->setToolTip(sStop_);
  mnStart->setText(sStart_);
  mnCountDownStart->setText(sStart_);
  mnStop->setText(sStop_);
  mnCountDownStop->setText(sStop_);
  SelectService(mnServiceHoralog->isChecked() ? 1 : 2);
  ShowForegroundView();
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
  if (pause_.paused() != PauseModel::Reason::None) ShowPause();
  Button1->setAccessibleName(TrackerString(counting_.Counting ? kCountingName : kNotCountingName));
  edLang->setAccessibleName(TrackerString(kLanguageName));
  FitStatusPanels();
  NameControls(this);
  NameControls(formInputStrings);
  NameControls(FormMessage);
  NameFrames();
}

void TformHoralog::BuildLanguagesMenu() {
  auto* group = new QActionGroup(mnLanguages);
  group->setExclusive(true);
  QAction* stored = nullptr;
  for (const QString& name : localisation::AppLanguage().Languages()) {
    auto* item = new QAction(name, mnLanguages);
    item->setCheckable(true);
    item->setChecked(name.compare(LexorLang1->LangFileName(), Qt::CaseInsensitive) == 0);
    group->addAction(item);
    // Each name goes on top, so the menu lists them in reverse above the separator and Info.
    mnLanguages->insertAction(mnLanguages->actions().value(0), item);
    connect(item, &QAction::triggered, this, [this, item] { LanguageItemClick(item); });
    if (name == edLang->text()) stored = item;
  }
  if (stored) LanguageItemClick(stored);
}

void TformHoralog::LanguageItemClick(QAction* item) {
  const QString name = item->text();
  try {
    // A file without texts for the windows would leave them half in one language, half in
    // another, without a word: it is reported instead.
    localisation::AppLanguage().CheckHoldsFormTexts(name);
    LexorLang1->SetLangFileName(name);
  } catch (const core::Error& e) {
    // The language before stays in force, and its item keeps the check mark.
    for (QAction* a : mnLanguages->actions())
      if (a->isCheckable())
        a->setChecked(a->text().compare(LexorLang1->LangFileName(), Qt::CaseInsensitive) == 0);
    ShowError(e.message());
    return;
  }
  edLang->setText(name);
  ApplyLanguageTexts();
  item->setChecked(true);
}

void TformHoralog::FitStatusPanels() {
  // The time panels take what the longest time needs in the font at hand; the label in front
  // gets the rest of the bar.
  const QStringList times{QStringLiteral("00:00:00"), QStringLiteral("23:59:59"),
                          QStringLiteral("88:88:88")};
  const int time1 = StatusBar1->FitPanel(1, times);
  StatusBar1->SetPanelWidth(0, StatusBar1->width() - time1 - 1);
  StatusBar2->FitPanel(1, times);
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
  pFormCountDown->setAccessibleName(sCountDown_);
  BevelMode1->setAccessibleName(SpeedButton2->toolTip());
  BevelMode2->setAccessibleName(SpeedButton1->toolTip());
  QString today = LangString(31).trimmed();
  if (today.endsWith(u':')) today.chop(1);
  StatusBar1->setAccessibleName(sHoralog_ + u' ' + today);
  StatusBar2->setAccessibleName(sCountDown_);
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
  if (stepsSinceTrayLooked_-- <= 0) {
    trayAvailable_ = QSystemTrayIcon::isSystemTrayAvailable();
    stepsSinceTrayLooked_ = 60;
  }
  const bool half = (trayAvailable_ && TrayIcon->isVisible() && trayFrames_->animating()) ||
                    pause_.paused() == PauseModel::Reason::Away;
  const int interval = half ? 500 : 1000;
  if (TimerHoralog->interval() != interval) TimerHoralog->setInterval(interval);
}

void TformHoralog::TimerHoralogStep(int halves) {
  // The tray's animation steps with this timer, at the same 500 ms, so that the program wakes
  // up once for both; its new frame leaves with the status bar's new time, when there is one.
  // Without a tray to show it in there is no animation to step.
  if (halves == 1) AnimateTray();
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

void TformHoralog::HelperAdviceCheck() {
  if (!desktop_.ForegroundHelperAdviceDue()) return;
  // Not waited for: counting goes on, as "App unseen", while the box is open.
  auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Horalog 2.0"),
                              TrackerString(kHelperAdvice), QMessageBox::NoButton, this);
  box->setObjectName(QStringLiteral("HelperAdvice"));
  QPushButton* install = box->addButton(TrackerString(kHelperInstall), QMessageBox::AcceptRole);
  install->setObjectName(QStringLiteral("btInstallHelper"));
  QPushButton* notNow = box->addButton(TrackerString(kHelperNotNow), QMessageBox::RejectRole);
  notNow->setObjectName(QStringLiteral("btNotNow"));
  for (QPushButton* b : {install, notNow}) b->setAccessibleName(b->text().remove(u'&'));
  box->setDefaultButton(install);
  box->setEscapeButton(notNow);
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QMessageBox::buttonClicked, this, [this, install](QAbstractButton* clicked) {
    if (clicked == install) QTimer::singleShot(0, this, &TformHoralog::InstallForegroundHelper);
  });
  box->open();
}

void TformHoralog::InstallForegroundHelper() {
  platform::Desktop::HelperInstall result;
  try {
    result = desktop_.InstallForegroundHelper();
  } catch (const core::Error& e) {
    ShowError(e.message());
    return;
  }
  auto* box = new QMessageBox(
      QMessageBox::Information, QStringLiteral("Horalog 2.0"),
      TrackerString(result == platform::Desktop::HelperInstall::Running ? kHelperRunning
                                                                        : kHelperLogInAgain),
      QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("HelperInstalled"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void TformHoralog::SendShown() {
  trayFrames_->Send();
  StatusBar1->Send();
  StatusBar2->Send();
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
  // The idle time is asked at most once a second while counting, and at every tick while paused
  // for being away, so that the first input goes on counting at once.
  const bool away = pause_.paused() == PauseModel::Reason::Away;
  const qint64 limit = pause_.idleLimitMs();
  bool ask = limit > 0 && (away || (counting_.Counting && secondTick));
  // The idle time grows no faster than the clock: until the limit can have been reached since
  // the last answer, the X server would tell nothing that changes the decision.
  if (ask && !away && lastIdle_) {
    const auto since =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_.Monotonic() - idleAskedAt_)
            .count();
    ask = *lastIdle_ + since >= limit - 1000;
  }
  if (ask) {
    lastIdle_ = desktop_.IdleMilliseconds();
    idleAskedAt_ = clock_.Monotonic();
  }
  const PauseModel::Decision d =
      pause_.Check(counting_.Counting, spy_.ScreenSaverRunning(), lastIdle_);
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

void TformHoralog::ShowPause() {
  const PauseModel::Reason reason = pause_.paused();
  if (reason == PauseModel::Reason::None) {
    StatusBar1->setSimpleMode(false);
    StatusBar1->setToolTip(QString());
    ShowTrayHint();
    return;
  }
  const bool away = reason == PauseModel::Reason::Away;
  StatusBar1->setSimpleText(TrackerString(away ? kPausedAway : kPausedSaver));
  StatusBar1->setSimpleMode(true);
  const QString why = away ? TrackerString(kPausedAwayHint).arg(pause_.idleLimitMs() / 60'000)
                           : TrackerString(kPausedSaverHint);
  StatusBar1->setToolTip(why);
  if (!countDown_.CountDownActive())
    SetTrayHint(UserName() + u' ' + counting_.totalText() + u'\n' + why);
}

void TformHoralog::ShowStep(const CountingModel::Step& step) {
  if (step.dayTurned) {
    if (isVisible())
      StatusBar1->setPanelText(1, step.loadError ? QStringLiteral("?") : step.totalText);
    ShowTrayHint();
    if (step.loadError) StatusBar1->panel(1)->setToolTip(*step.loadError);
    if (step.loadError && !sessionEnding_) ShowError(*step.loadError);
    return;
  }
  if (!step.counted) return;
  ShowForegroundView();
  // A hidden window's status bar is brought up to date when it is shown: a text set every
  // second would wake the program for a layout nobody sees.
  if (isVisible()) StatusBar1->setPanelText(1, step.totalText);
  if (!countDown_.CountDownActive()) ShowTrayHint();
  if (step.writeError) {
    // Shown in the status bar too, so that it stays visible after the box is gone.
    StatusBar1->panel(1)->setToolTip(*step.writeError);
    if (!sessionEnding_)
      ShowError(*step.writeError + QStringLiteral("\n\n") + TrackerString(kKeptForNextSave), true);
  } else if (step.saved) {
    StatusBar1->panel(1)->setToolTip(QString());
    DropSaveError();
    if (formStatistic) formStatistic->RepaintTable();
  }
  if (step.loadError && !sessionEnding_) ShowError(*step.loadError);
}

bool TformHoralog::TrackAndSave(bool force) {
  const CountingModel::Step step = counting_.TrackAndSave(force);
  ShowStep(step);
  return !counting_.Counting || !counting_.writeFailing();
}

void TformHoralog::ShowTrayHint() {
  if (!counting_.Counting) {
    SetTrayHint(QStringLiteral("Horalog 2.0"));
    return;
  }
  const QString hint = UserName() + u' ' + counting_.totalText();
  SetTrayHint(ForegroundHidden() ? hint + u'\n' + ForegroundHiddenText() : hint);
}

QString TformHoralog::ForegroundHiddenText() { return TrackerString(kForegroundHidden); }

bool TformHoralog::ForegroundHidden() const {
  return counting_.Counting && !spy_.ForegroundVisible();
}

void TformHoralog::ShowForegroundView() {
  // A steady note rather than a message every second: the label in front of the total says
  // it, its hint and the tray's hint tell the whole story.
  const bool hidden = ForegroundHidden();
  const QString label = hidden ? TrackerString(kAppUnseen) : LangString(31);
  if (StatusBar1->panelText(0) != label) StatusBar1->setPanelText(0, label);
  const QString hint = hidden ? ForegroundHiddenText() : QString();
  if (StatusBar1->panel(0)->toolTip() != hint) {
    StatusBar1->panel(0)->setToolTip(hint);
    StatusBar1->panel(0)->setAccessibleDescription(hint);
  }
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
  lastIdle_.reset();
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
  // that asked it goes on, saving what it can.
  if (closeQuestion_) {
    closeQuestion_->done(QMessageBox::No);
    return;
  }
  close();
}

void TformHoralog::SetLocked(QLineEdit* edit, bool locked) {
  // A locked field takes the grey of the panel around it and a softer text, so that it does
  // not look typable: the style's button face is nearly as white as a field that is.
  edit->setReadOnly(locked);
  QPalette p = edit->palette();
  const QPalette& app = QApplication::palette();
  p.setColor(QPalette::Base,
             locked ? pForm->palette().color(QPalette::Window) : app.color(QPalette::Base));
  p.setColor(QPalette::Text, locked ? QColor(0x50, 0x50, 0x50) : app.color(QPalette::Text));
  edit->setPalette(p);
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

void TformHoralog::UpdateCountDownControls() {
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
  mnCountDownStop->setEnabled(active);
  StatusBar2->setPanelText(0, edCountDownComment->text());
  UpdateTrayIcon();
  const bool canStart = countDown_.CanStart(edTimeAlarmHour->text(), edTimeAlarmMinute->text(),
                                            edTimeCountDown->text());
  btCountDownStart->setEnabled(canStart);
  mnCountDownStart->setEnabled(canStart);
}

void TformHoralog::btCountDownStartClick() {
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
  if (options_.Bool(QStringLiteral("cbAutoHide.Checked"))) mnHideClick();
}

void TformHoralog::btCountDownStopClick() {
  countDown_.Stop();
  notifications_->CloseAlarm();
  UpdateCountDownControls();
  ShowTrayHint();
  StatusBar2->setSimpleMode(false);
  StatusBar2->setPanelText(0, edCountDownComment->text());
  StatusBar2->setPanelText(1, sNotActive_);
}

void TformHoralog::TimerCountDownTimer() {
  if (countDown_.state() == CountDownModel::State::Running) {
    const CountDownModel::Run run = countDown_.RunStep();
    const QString prefix =
        counting_.Counting ? UserName() + u' ' + counting_.totalText() : QString();
    SetTrayHint(
        CountDownModel::TrayHint(prefix, edCountDownComment->text(), sCountDown_, run.left));
    StatusBar2->setPanelText(1, core::FormatDuration(run.left));
    if (run.ranOut) {
      TimerCountDown->setInterval(countDown_.TimerInterval());
      StatusBar2->setPanelText(0, sTimeIsUp_);
      UpdateTrayIcon();
      mnRestoreClick();
      escStopsRinging_->setEnabled(true);
      // The beep is silent on many machines: the desktop shows the alarm too, with Stop.
      const QString comment = edCountDownComment->text();
      notifications_->ShowAlarm(sCountDown_, comment.isEmpty() ? sTimeIsUp_ : comment, sStop_);
    }
  } else if (countDown_.state() == CountDownModel::State::Ringing) {
    mnServiceCountDown->trigger();
    desktop_.Beep();
    StatusBar2->setSimpleMode(true);
    StatusBar2->setSimpleText(countDown_.RingStep(edCountDownComment->text(), sTimeIsUp_));
  }
  SendShown();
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
  mnCountDownTime->setText(CountDownModel::MenuCaption(
      edTimeAlarmHour->text(), edTimeAlarmMinute->text(), edTimeCountDown->text(), sCountDown_,
      TrackerString(kAlarmAt), TrackerString(kChooseTime)));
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

void TformHoralog::btInputCommentClick() {
  const auto chosen = formInputStrings->ChooseString(
      TrackerString(kEnterComment), slCountDownComment.lines(), true, placer_->FrameRect(this));
  // Cancel keeps the comment and the list as they were.
  if (!chosen) return;
  edCountDownComment->setText(*chosen);
  // Ok keeps the list's deletions also when no comment is chosen; an empty text is no entry.
  QStringList kept = formInputStrings->items();
  kept.removeAll(QString());
  slCountDownComment.Assign(kept);
  StatusBar2->setPanelText(0, *chosen);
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
  connect(notifications_, &DesktopNotifications::stopRequested, this, [this] {
    if (countDown_.state() == CountDownModel::State::Ringing) btCountDownStopClick();
  });
}

void TformHoralog::UpdateTrayIcon() {
  if (options_.Bool(QStringLiteral("cbAnimatedIcon.Checked")))
    trayFrames_->SetFrames(trayAnimationFrames_);
  else
    trayFrames_->SetFrames({});
  trayFrames_->Animate(counting_.Counting || countDown_.CountDownActive());
  stepsSinceTrayLooked_ = 0;
  PaceTimer();
}

void TformHoralog::AnimateTray() { trayFrames_->Step(); }

void TformHoralog::SetTrayHint(const QString& hint) {
  if (TrayIcon->toolTip() != hint) TrayIcon->setToolTip(hint);
}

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

void TformHoralog::TrayDoubleClick() {
  for (QAction* a : popMainMenu->actions()) {
    if (a == popMainMenu->defaultAction() && a->isEnabled()) {
      a->trigger();
      return;
    }
  }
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

void TformHoralog::btStatisticClick() {
  if (formStatistic) return;
  // The store must hold today's times before the window reads it, also those that an earlier
  // save could not write while counting is off.
  SaveWhatCan();
  statistics::StatisticServices services;
  services.showIcons = [this] { return options_.Bool(QStringLiteral("cbShowIcons.Checked")); };
  services.help = [this](int topic) { ShowHelp(topic); };
  services.groupName = [this](int group) { return formOptions->GetGroupName(group); };
  services.loadAppIcons = [this] { formGlobal->LoadAppIcons(slTaskDesc); };
  services.groupPictures = [this] { return formGlobal->ilGroups; };
  services.iconList = [this] { return &formGlobal->slIcons; };
  services.appIcons = [this] { return formGlobal->ilIcons; };
  services.customizeTasks = [this] { return formOptions->CustomizeTasks(); };
  statistics::TformStatistic form(StorePath, slTaskDesc.lines(), clock_, std::move(services), this);
  formStatistic = &form;
  // The save routine repaints the window's table while it exists, and only then.
  const auto clear = qScopeGuard([this] { formStatistic = nullptr; });
  form.SetBusy(true);
  form.RestoreFormStorage();
  form.FillUsers(slUsers.lines(), UserName());
  // Made anew at each opening: it opens centred the first time, then where it was left.
  if (statisticPlace_) {
    placer_->Place(&form, *statisticPlace_);
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = placer_->FrameRect(&form);
    frame.moveCenter(placer_->WorkArea(screen).center());
    placer_->Place(&form, frame.topLeft());
  }
  form.exec();
  statisticPlace_ = form.pos();
  try {
    form.SaveFormStorage();
  } catch (const core::Error& e) {
    ShowError(e.message());
  }
}

void TformHoralog::btOptionsClick() {
  // Shown again where it was left, as the toolkit last knew its outer corner (the manager may
  // already have taken the frame away). Asked through the placer, which knows the managers
  // that shift a window shown anew (i3 by a title bar) and moves it back.
  if (optionsPlace_) placer_->Place(formOptions, *optionsPlace_);
  formOptions->exec();
  optionsPlace_ = formOptions->pos();
}

void TformHoralog::mnLexorInfoClick() {
  options::TformLexorInfo info(this);
  info.exec();
}

void TformHoralog::mnQuickDemoClick() {
  const QString path = QuickDemoPath(programFolder_);
  if (desktop_.ShellOpen(path) == platform::Desktop::OpenResult::NotFound) {
    QMessageBox::critical(this, QStringLiteral("Horalog 2.0"),
                          TrackerString(kQuickDemoNotFound).arg(path));
  }
}

void TformHoralog::HelpRequested() {
  int context = 1;
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (w->property("helpContext").isValid()) {
      context = w->property("helpContext").toInt();
      break;
    }
  }
  ShowHelp(context);
}

void TformHoralog::ShowHelp(int context) {
  switch (OpenHelp(programFolder_, context)) {
    case HelpResult::Opened:
      break;
    case HelpResult::Missing:
      ShowError(TrackerString(kHelpMissing).arg(HelpFile(programFolder_)));
      break;
    case HelpResult::NoViewer:
      ShowError(TrackerString(kNoHelpViewer).arg(HelpFile(programFolder_)));
      break;
  }
}

void TformHoralog::TellDataFolder(const QString& why) {
  // Said once for each folder, not at every start.
  core::FormStorage storage;
  const QString told = QStringLiteral("DataFolderTold");
  if (storage.Read(told) == dataFolder_) return;
  auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Horalog 2.0"),
                              TrackerString(kDataFolderNotice)
                                  .arg(QDir::toNativeSeparators(programFolder_), why,
                                       QDir::toNativeSeparators(dataFolder_)),
                              QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("DataFolderNotice"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
  storage.Write(told, dataFolder_);
  try {
    storage.Sync();
  } catch (const core::Error&) {
    // Not remembered: the note comes again at the next start, which does no harm.
  }
}

void TformHoralog::ShowError(const QString& message, bool aboutSaving) {
  if (showError) return showError(message);
  // The question about closing already says that saving fails.
  if (closeQuestion_) return;
  // One box at a time: the newer message is the one that holds.
  if (errorBox_) errorBox_->close();
  // Not waited for: a save that failed on a stop asked from the command line or the bus must
  // not hold back the answer, nor the counting, until somebody closes the box.
  auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Horalog 2.0"), message,
                              QMessageBox::Ok, this);
  box->setObjectName(QStringLiteral("ErrorBox"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  errorBox_ = box;
  errorBoxAboutSaving_ = aboutSaving;
  box->open();
}

void TformHoralog::DropSaveError() {
  if (errorBox_ && errorBoxAboutSaving_) errorBox_->close();
}

std::optional<QString> TformHoralog::SaveWhatCan() {
  TrackAndSave(true);
  if (!counting_.HasUnsaved()) return std::nullopt;
  std::optional<QString> error = counting_.SaveUnsaved();
  if (!error) DropSaveError();
  return error;
}

bool TformHoralog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      (watched == edTimeAlarmHour || watched == edTimeAlarmMinute || watched == edTimeCountDown)) {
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
  if (event->type() == QEvent::KeyPress && watched == edUser->completer()->popup())
    return UserListKey(static_cast<QKeyEvent*>(event));
  if (watched == pHeader || watched == lServiceCaption) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseMove)
      return QWidget::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    switch (type) {
      case QEvent::MouseButtonPress:
        if (me->button() == Qt::LeftButton && !placer_->PlacesWindows()) {
          // The compositor moves the window; the program never learns where it is.
          if (QWindow* handle = windowHandle()) handle->startSystemMove();
          return true;
        }
        if (me->button() == Qt::LeftButton) {
          DragX = int(me->position().x());
          DragY = int(me->position().y());
          // The way is measured on the screen, from where the window manager has the window:
          // a window that believed itself elsewhere would jump, or not move at all.
          placer_->Forget(this);
          const QRect frame = placer_->FrameRect(this);
          dragWindowStart_ = frame;
          dragMouseStart_ = me->globalPosition().toPoint();
          dragArea_ = placer_->WorkAreaFor(frame);
        }
        return true;
      case QEvent::MouseButtonRelease:
        DragX = DragY = -1;
        return true;
      case QEvent::MouseMove:
        if (DragX != -1) {
          const QPoint proposed =
              dragWindowStart_.topLeft() + me->globalPosition().toPoint() - dragMouseStart_;
          const QScreen* s = screen();
          move(s ? SnapDragPosition(proposed, dragWindowStart_.size(), s->geometry(), dragArea_)
                 : proposed);
        }
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool TformHoralog::FormCloseQuery() {
  // Counted time that an earlier save could not write gets one more try, counting or not.
  const std::optional<QString> error = SaveWhatCan();
  if (!counting_.HasUnsaved() || sessionEnding_) return true;
  // Closing now would lose what was counted since the last good save: let the user decide. The
  // question says why, so the older box about the failed save goes.
  if (errorBox_) errorBox_->close();
  QString question = TrackerString(kCloseAnyway);
  if (error) question = *error + QStringLiteral("\n\n") + question;
  const bool yes = AskYesNo(this, QMessageBox::Warning, QStringLiteral("Horalog 2.0"), question,
                            QMessageBox::No, &closeQuestion_);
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
  TrayIcon->hide();
  event->accept();
  QCoreApplication::quit();
}

void TformHoralog::RestoreFormStorage() {
  const core::FormStorage storage;
  // The stored place, or where the window is: either is brought onto a screen and into its work
  // area, and kept there once the window manager has shown the window.
  const auto rect = storage.ReadPlacement();
  placer_->Place(this, rect ? rect->topLeft() : pos());
  if (const auto items = storage.ReadStrings(QStringLiteral("slCountDownComment.Strings")))
    slCountDownComment.Assign(*items);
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
  if (const auto text = storage.Read(QStringLiteral("edCountDownComment.Caption"));
      text && text->trimmed() != edCountDownComment->text())
    edCountDownComment->setText(text->trimmed());
  for (QLineEdit* e : {edTimeAlarmHour, edTimeAlarmMinute, edTimeCountDown, edLang, edUser}) {
    const auto text = storage.Read(e->objectName() + QStringLiteral(".Text"));
    if (text && text->trimmed() != e->text()) e->setText(text->trimmed());
  }
}

void TformHoralog::SaveFormStorage(bool destroying) {
  core::FormStorage storage;
  const QScreen* s = screen();
  // The outer rectangle, as the window manager has it: where the window is put back.
  storage.WritePlacement(placer_->FrameRect(this), s ? s->geometry().size() : QSize(), destroying);
  storage.WriteStrings(QStringLiteral("slCountDownComment.Strings"), slCountDownComment.lines());
  storage.Write(QStringLiteral("mnServiceHoralog.Checked"),
                core::FormStorage::FromBool(mnServiceHoralog->isChecked()));
  storage.Write(QStringLiteral("mnServiceCountDown.Checked"),
                core::FormStorage::FromBool(mnServiceCountDown->isChecked()));
  storage.Write(QStringLiteral("edCountDownComment.Caption"), edCountDownComment->text());
  for (QLineEdit* e : {edTimeAlarmHour, edTimeAlarmMinute, edTimeCountDown, edLang, edUser})
    storage.Write(e->objectName() + QStringLiteral(".Text"), e->text());
  try {
    storage.Sync();
  } catch (const core::Error& e) {
    ShowError(e.message());
  }
}

}  // namespace tracker
