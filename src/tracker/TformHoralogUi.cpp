#include "tracker/TformHoralogUi.h"

#include "tracker/FlatControls.h"
#include "tracker/TrackerTexts.h"

#include <QCompleter>
#include <QStringListModel>

namespace tracker {

namespace {

const QColor kHeaderColour(0x00, 0x80, 0x80);

// A button that takes the focus and paints nothing.
class FocusSink : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent*) override {}
};

}  // namespace

void TformHoralogUi::SetupUi(QWidget* form, platform::Desktop& desktop, const core::Clock& clock) {
  QFont font = form->font();
  font.setPixelSize(11);
  form->setFont(font);

  pForm = Named(new QFrame(form), "pForm");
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
  pFormCountDown = new CountDownPanel(desktop, clock, form, pForm);

  // The focus sink takes the focus when counting starts, so that typing changes no user; it is
  // no stop of the Tab key. It paints nothing and lies under the working-time status bar, so
  // that a screen reader that says what the focus there means shows it where the total is.
  Button1 = Named(new FocusSink(pForm), "Button1");
  Button1->setFocusPolicy(Qt::NoFocus);
  Button1->setAccessibleName(TrackerString(kNotCountingName));
  Button1->setAttribute(Qt::WA_TransparentForMouseEvents);
  // A value holder: never on the screen, so no screen reader finds it there.
  edLang = Named(new QLineEdit(pForm), "edLang");
  edLang->setAccessibleName(TrackerString(kLanguageName));
  edLang->setFocusPolicy(Qt::NoFocus);
  edLang->hide();

  TimerHoralog = Named(new QTimer(form), "TimerHoralog");
  TimerHoralog->setInterval(500);

  popMainMenu = Named(new QMenu(form), "popMainMenu");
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

  popSelectService = Named(new QMenu(form), "popSelectService");
  mnServiceHoralog = Item(popSelectService, "mnServiceHoralog", QString());
  mnServiceCountDown = Item(popSelectService, "mnServiceCountDown", QString());
  mnServiceHoralog->setCheckable(true);
  mnServiceCountDown->setCheckable(true);
}

}  // namespace tracker
