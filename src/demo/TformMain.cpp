#include "demo/TformMain.h"

#include "demo/DemoArt.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>

// Resources of a static library are registered by hand, and only from the global namespace.
static void InitDemoResources() { Q_INIT_RESOURCE(demo); }

namespace demo {

namespace {

const QString kMaroon = QStringLiteral("#800000");
const QString kNavy = QStringLiteral("#000080");
const QString kBlue = QStringLiteral("#0000ff");
const QString kTeal = QStringLiteral("#008080");

// The tour speaks of Windows only on Windows; elsewhere the session starts at the log-in.
bool OnWindows() { return QSysInfo::kernelType() == QLatin1String("winnt"); }

// One piece of a text in one style; "\n" breaks the line.
struct Span {
  QString text;
  QString color = {};
  bool bold = false;
};

Span Navy(const QString& text) { return {text, kNavy}; }
Span Maroon(const QString& text) { return {text, kMaroon}; }

QString Html(const std::vector<Span>& spans) {
  QString html;
  for (const Span& s : spans) {
    QString piece = s.text.toHtmlEscaped();
    piece.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    QString style;
    if (!s.color.isEmpty()) style += QStringLiteral("color:%1;").arg(s.color);
    if (s.bold) style += QStringLiteral("font-weight:bold;");
    html +=
        style.isEmpty() ? piece : QStringLiteral("<span style=\"%1\">%2</span>").arg(style, piece);
  }
  return html;
}

// A line or a few lines of the tour. Screen readers get the text as written, without markup.
QLabel* Text(QWidget* parent, const std::vector<Span>& spans, Qt::Alignment align = Qt::AlignLeft) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::RichText);
  label->setText(Html(spans));
  label->setAlignment(align | Qt::AlignVCenter);
  QString plain;
  for (const Span& s : spans) plain += s.text;
  label->setAccessibleName(plain);
  return label;
}

QLabel* Text(QWidget* parent, const QString& text) { return Text(parent, {Span{text}}); }

QLabel* Picture(QWidget* parent, const QPixmap& pixmap) {
  auto* label = new QLabel(parent);
  label->setPixmap(pixmap);
  label->setFixedSize(pixmap.size());
  return label;
}

// A picture of one of the tracker's windows, taken from the tracker itself.
QLabel* Shot(QWidget* parent, const char* name) {
  QLabel* label =
      Picture(parent, QPixmap(QStringLiteral(":/demo/%1.png").arg(QLatin1String(name))));
  label->setObjectName(QLatin1String(name));
  return label;
}

QFrame* Divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

QFont HeadingFont() {
  QFont font;
  // The friendly rounded face of the tour; a bold sans where it is not installed.
  if (QFontDatabase::families().contains(QStringLiteral("Comic Neue"))) {
    font.setFamily(QStringLiteral("Comic Neue"));
  } else {
    font.setBold(true);
  }
  font.setPixelSize(24);
  return font;
}

// The frame every page shares: the heading and the where-to-find line at the top right,
// room for a picture at the top left, a dividing line, then the texts.
struct Page {
  QWidget* widget;
  QVBoxLayout* topLeft;
  QVBoxLayout* topRight;
  QVBoxLayout* body;

  Page(const QString& heading, const QString& where) : widget(new QWidget) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(4);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    topLeft = new QVBoxLayout;
    topLeft->setSpacing(3);
    topRight = new QVBoxLayout;
    topRight->setSpacing(2);
    top->addLayout(topLeft);
    top->addStretch();
    top->addLayout(topRight);
    layout->addLayout(top);

    auto* lHeading = new QLabel(heading, widget);
    lHeading->setObjectName(QStringLiteral("lHeading"));
    lHeading->setFont(HeadingFont());
    lHeading->setStyleSheet(QStringLiteral("color:%1").arg(kMaroon));
    lHeading->setAlignment(Qt::AlignRight | Qt::AlignTop);
    topRight->addWidget(lHeading);
    if (!where.isEmpty()) {
      QLabel* lWhere = Text(widget, {Span{where, {}, true}}, Qt::AlignRight);
      lWhere->setObjectName(QStringLiteral("lWhere"));
      topRight->addWidget(lWhere);
    }
    topRight->addStretch();
    if (!where.isEmpty()) layout->addWidget(Divider(widget));
    body = new QVBoxLayout;
    body->setSpacing(6);
    layout->addLayout(body);
    layout->addStretch();
  }

  void Add(QWidget* w) { body->addWidget(w); }
  // A row of pieces side by side, left-aligned.
  QHBoxLayout* Row(std::initializer_list<QWidget*> pieces) {
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (QWidget* w : pieces) row->addWidget(w);
    row->addStretch();
    body->addLayout(row);
    return row;
  }
};

}  // namespace

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  // Room for the focus frame around the text.
  setContentsMargins(2, 1, 2, 1);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, QColor(kBlue));
  setPalette(palette);
  QFont underlined = font();
  underlined.setUnderline(true);
  setFont(underlined);
}

void LinkLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter p(this);
  p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    emit clicked();
  QLabel::mouseReleaseEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
      event->key() == Qt::Key_Space) {
    emit clicked();
    return;
  }
  QLabel::keyPressEvent(event);
}

AnimatedPicture::AnimatedPicture(std::vector<QPixmap> frames, int intervalMs, QWidget* parent)
    : QLabel(parent), frames_(std::move(frames)), timer_(new QTimer(this)) {
  timer_->setInterval(intervalMs);
  connect(timer_, &QTimer::timeout, this, &AnimatedPicture::Step);
  setPixmap(frames_.front());
  setFixedSize(frames_.front().size());
}

void AnimatedPicture::Restart() {
  frame_ = 0;
  setPixmap(frames_.front());
  if (isVisible()) timer_->start();
}

void AnimatedPicture::Step() {
  frame_ = (frame_ + 1) % static_cast<int>(frames_.size());
  setPixmap(frames_[frame_]);
}

// Frames change only while somebody can see them.
void AnimatedPicture::showEvent(QShowEvent* event) {
  timer_->start();
  QLabel::showEvent(event);
}

void AnimatedPicture::hideEvent(QHideEvent* event) {
  timer_->stop();
  QLabel::hideEvent(event);
}

namespace {

// The live copy of the options stands on the page itself, without the group box's frame.
class BorderlessGroupBox : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent*) override {}
};

// The strip at the left: the banner, drawn to whatever height the window has.
class BannerStrip : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawPixmap(0, 0, Banner(size()));
  }
};

}  // namespace

TformMain::TformMain(const DemoAddresses& addresses, OpenAddress open, QWidget* parent)
    : QWidget(parent), addresses_(addresses), open_(std::move(open)) {
  InitDemoResources();
  if (!open_) open_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  setObjectName(QStringLiteral("formMain"));
  setWindowTitle(QStringLiteral("Horalog 2.0 Quick Demo"));
  // A single fixed border: nothing to maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  QFont body = font();
  body.setPointSize(8);
  setFont(body);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  root->addLayout(middle, 1);

  auto* strip = new BannerStrip(this);
  strip->setFixedWidth(41);
  auto* stripLayout = new QVBoxLayout(strip);
  stripLayout->setContentsMargins(0, 0, 0, 0);
  stripLayout->addStretch();
  lPage = new QLabel(QStringLiteral("?/??"), strip);
  lPage->setObjectName(QStringLiteral("lPage"));
  lPage->setFixedSize(41, 18);
  lPage->setAlignment(Qt::AlignCenter);
  lPage->setAutoFillBackground(true);
  stripLayout->addWidget(lPage);
  middle->addWidget(strip);

  Notebook = new QStackedWidget(this);
  Notebook->setObjectName(QStringLiteral("Notebook"));
  Notebook->setMinimumSize(469, 273);
  for (QWidget* page : {Page0(), Page1(), Page2(), Page3(), Page4(), Page5(), Page6(), Page7(),
                        Page8(), Page9(), Page10()}) {
    page->setObjectName(QStringLiteral("Page%1").arg(Notebook->count()));
    Notebook->addWidget(page);
  }
  middle->addWidget(Notebook, 1);

  auto* bar = new QFrame(this);
  bar->setObjectName(QStringLiteral("pBottom"));
  bar->setFrameShape(QFrame::StyledPanel);
  bar->setFixedHeight(32);
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(4, 3, 4, 3);
  btPrev = new QPushButton(QIcon(ArrowLeft()), QStringLiteral("Previous"), bar);
  btPrev->setObjectName(QStringLiteral("btPrev"));
  btNext = new QPushButton(QIcon(ArrowRight()), QStringLiteral("Next"), bar);
  btNext->setObjectName(QStringLiteral("btNext"));
  // The arrow of Next stands on the right of its text.
  btNext->setLayoutDirection(Qt::RightToLeft);
  btClose = new QPushButton(QStringLiteral("Close"), bar);
  btClose->setObjectName(QStringLiteral("btClose"));
  for (QPushButton* b : {btPrev, btNext, btClose}) {
    b->setAccessibleName(b->text());
    // Enter presses the button that has the focus, as Space does.
    b->setAutoDefault(true);
  }
  barLayout->addWidget(btPrev);
  barLayout->addWidget(btNext);
  barLayout->addStretch();
  barLayout->addWidget(btClose);
  root->addWidget(bar);

  connect(btPrev, &QPushButton::clicked, this, &TformMain::btPrevClick);
  connect(btNext, &QPushButton::clicked, this, &TformMain::btNextClick);
  connect(btClose, &QPushButton::clicked, this, &TformMain::btCloseClick);
  connect(Notebook, &QStackedWidget::currentChanged, this, &TformMain::NotebookPageChanged);
  const auto key = [this](QKeySequence seq, void (TformMain::*slot)()) {
    auto* shortcut = new QShortcut(seq, this);
    connect(shortcut, &QShortcut::activated, this, slot);
  };
  key(QKeySequence(Qt::Key_Left), &TformMain::btPrevClick);
  key(QKeySequence(Qt::Key_PageUp), &TformMain::btPrevClick);
  key(QKeySequence(Qt::Key_Right), &TformMain::btNextClick);
  key(QKeySequence(Qt::Key_PageDown), &TformMain::btNextClick);
  key(QKeySequence(Qt::Key_Escape), &TformMain::btCloseClick);

  // Page 1 first, then page 0, so that the page change runs for the first page shown.
  Notebook->setCurrentIndex(1);
  Notebook->setCurrentIndex(0);
  btPrev->setEnabled(false);

  lHomePage->setText(addresses_.homePage);
  lHomePage2->setText(addresses_.secondHomePage);
  lLanguagePage->setText(addresses_.languagePage);
  imLexorLogo->setToolTip(addresses_.packHomePage);
  for (LinkLabel* link : {lHomePage, lHomePage2, lLanguagePage})
    link->setAccessibleName(link->text());
  imLexorLogo->setAccessibleName(imLexorLogo->toolTip());

  // Enter or Space steps on from the start.
  btNext->setFocus();

  // Never smaller than the tour was drawn for; larger where the desktop's font needs room.
  const QSize hint = sizeHint();
  setFixedSize(qMax(510, hint.width()), qMax(305, hint.height()));
}

void TformMain::showEvent(QShowEvent* event) {
  if (!centred_ && screen()) {
    centred_ = true;
    const QRect available = screen()->availableGeometry();
    // The frame where the system knows it already (Windows); X11 tells it only later.
    const QSize frame = frameGeometry().size();
    move(available.center() - QPoint(frame.width() / 2, frame.height() / 2));
  }
  QWidget::showEvent(event);
}

void TformMain::NotebookPageChanged(int index) {
  tour_.Show(index);
  lPage->setText(tour_.counterText());
  btPrev->setEnabled(tour_.canGoBack());
  btNext->setEnabled(tour_.canGoForward());
}

void TformMain::btPrevClick() {
  if (tour_.Previous()) Notebook->setCurrentIndex(tour_.index());
}

void TformMain::btNextClick() {
  if (tour_.Next()) Notebook->setCurrentIndex(tour_.index());
}

void TformMain::btCloseClick() { close(); }

void TformMain::BringToFront() {
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void TformMain::OpenLink(const QString& address) {
  const QUrl url = QUrl::fromUserInput(address);
  open_(url);
}

QWidget* TformMain::Page0() {
  Page page(QStringLiteral("Introduction"), {});
  QWidget* w = page.widget;
  auto* check = new QHBoxLayout;
  check->setSpacing(6);
  check->addWidget(new AnimatedPicture(RingingClockFrames(), 300, w), 0, Qt::AlignTop);
  auto* links = new QVBoxLayout;
  links->setSpacing(1);
  links->addWidget(Text(w, QStringLiteral("Check latest version:")));
  lHomePage = new LinkLabel(w);
  lHomePage->setObjectName(QStringLiteral("lHomePage"));
  lHomePage2 = new LinkLabel(w);
  lHomePage2->setObjectName(QStringLiteral("lHomePage2"));
  links->addWidget(lHomePage);
  links->addWidget(lHomePage2);
  check->addLayout(links);
  page.topLeft->addLayout(check);
  connect(lHomePage, &LinkLabel::clicked, this, [this] { OpenLink(lHomePage->text()); });
  connect(lHomePage2, &LinkLabel::clicked, this, [this] { OpenLink(lHomePage2->text()); });

  page.Add(Text(w, {Span{QStringLiteral("What is Horalog? "), kNavy, true}}));
  page.Add(Text(w, QStringLiteral("Here you can learn what is Horalog, what it can do and how to "
                                  "use it")));
  page.Add(Divider(w));
  page.Add(Text(w, {Span{QStringLiteral("Horalog finds out how much time do you spent with your "
                                        "computer"),
                         kNavy, true}}));
  page.Add(Text(w, OnWindows()
                       ? QStringLiteral("Horalog lives in your system tray; it starts keeping "
                                        "track of the time \nwhen Windows starts and stops when "
                                        "you shut down your system.\nHoralog knows how much time "
                                        "did you spent with every task you ran.")
                       : QStringLiteral("Horalog lives in your system tray; it starts keeping "
                                        "track of the time \nwhen you log in and stops when you "
                                        "log out.\nHoralog knows how much time did you spent with "
                                        "every task you ran.")));
  page.Add(Text(w, QStringLiteral("Horalog builds and prints various statistics and comparisons "
                                  "on time spent in every task \nor task group for a day or a "
                                  "period.")));
  page.Add(Text(w, QStringLiteral("Horalog can remind you to take regular breaks to prevent "
                                  "computer-related injuries ")));
  page.Add(Text(w, QStringLiteral("In addition, Horalog has multi-language interface, supports "
                                  "multiple users, \noffers an alarm clock and countdown timer.")));
  return w;
}

QWidget* TformMain::Page1() {
  Page page(QStringLiteral("1. Starting"), QStringLiteral("Just press Start"));
  QWidget* w = page.widget;
  page.topLeft->addWidget(Shot(w, "p1-main"));
  page.Add(Text(w, QStringLiteral("Horalog will accumulate information about your work with "
                                  "computer ")));
  page.Add(Text(w, {Navy(QStringLiteral("Let Horalog work for day or two then view statistics:\n"
                                        "- how much did you work for every day or period\n"
                                        "- how much did you work with every task or task group "
                                        "(work, games, internet, etc)"))}));
  page.Add(Text(w, QStringLiteral("Counter pauses when a screen saver runs. ")));
  page.Add(Text(w, QStringLiteral("Horalog supports multi-user mode. Default name by is your "
                                  "%1login name\nSimply type your name or select it from "
                                  "list.")
                       .arg(OnWindows() ? QStringLiteral("Windows ") : QString())));
  return w;
}

QWidget* TformMain::Page2() {
  Page page(QStringLiteral("2. Menu"),
            QStringLiteral("Right-click on \nHoralog tray icon \nto access the menu"));
  QWidget* w = page.widget;
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  top->addWidget(Shot(w, "p2-menu"), 0, Qt::AlignTop);
  auto* box = new QGroupBox(QStringLiteral("Tray icon"), w);
  box->setObjectName(QStringLiteral("gbTrayIcon"));
  auto* grid = new QGridLayout(box);
  grid->addWidget(new AnimatedPicture(TrayClockFrames(16), 500, box), 0, 0);
  grid->addWidget(Text(box, QStringLiteral("Horalog started")), 0, 1);
  grid->addWidget(Picture(box, TrayClock(16)), 1, 0);
  grid->addWidget(Text(box, QStringLiteral("Horalog stopped")), 1, 1);
  top->addWidget(box, 0, Qt::AlignTop);
  page.topLeft->addLayout(top);
  page.Add(Text(w, QStringLiteral("Through menu you can start/stop Horalog, view statistic, "
                                  "customize options,\nrestore/hide Horalog, change language, "
                                  "access help and operate Count Down.")));
  page.Row({Text(w, {Maroon(QStringLiteral("Hint:"))}),
            Text(w, QStringLiteral("You can also restore/hide Horalog by double-clicking Horalog "
                                   "tray icon "))});
  return w;
}

QWidget* TformMain::Page3() {
  Page page(QStringLiteral("3. Task List"),
            QStringLiteral("Menu \nHoralog ->Options \nTask List page "));
  QWidget* w = page.widget;
  auto* pictures = new QHBoxLayout;
  pictures->setSpacing(8);
  pictures->addWidget(Shot(w, "p3-tasklist"), 0, Qt::AlignTop);
  pictures->addWidget(Shot(w, "p3-groups"), 0, Qt::AlignBottom);
  page.topLeft->addLayout(pictures);
  auto* row = new QHBoxLayout;
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  texts->addWidget(Text(w, QStringLiteral("Horalog automatically builds list of tasks that have "
                                          "been started\nYou can edit Task name and specify "
                                          "Group for each task (Work, Internet, etc).")));
  auto* note = new QHBoxLayout;
  note->setSpacing(4);
  note->addWidget(Text(w, {Maroon(QStringLiteral("Note:"))}));
  note->addWidget(Text(w, QStringLiteral("Tasks marked as Restricted")));
  note->addWidget(Picture(w, RestrictedIcon()));
  note->addWidget(Text(w, QStringLiteral("will be never started while Horalog is running,")));
  note->addStretch();
  texts->addLayout(note);
  texts->addWidget(Text(w, QStringLiteral("so Horalog can be used to prevent running unwanted "
                                          "applications")));
  row->addLayout(texts, 1);
  row->addWidget(Picture(w, TaskListIcon()), 0, Qt::AlignTop);
  page.body->addLayout(row);
  return w;
}

QWidget* TformMain::Page4() {
  Page page(QStringLiteral("4. Statistics\nTable"),
            QStringLiteral("Menu \nHoralog->Statistics\n\"View as table\""));
  QWidget* w = page.widget;
  page.topLeft->addWidget(Shot(w, "p4-table"));
  page.topRight->insertWidget(2, Shot(w, "p4-button"), 0, Qt::AlignRight);
  auto* row = new QHBoxLayout;
  auto* texts = new QVBoxLayout;
  texts->setSpacing(6);
  texts->addWidget(Text(w, {Navy(QStringLiteral("Select user name, period and task"))}));
  texts->addWidget(Text(w, QStringLiteral("Task could be: total work (work in all tasks), \na "
                                          "group (e.g., Internet for time spent in all "
                                          "\"Internet\" tasks),\nor a specific task")));
  texts->addWidget(Text(
      w, {Span{QStringLiteral("Days in table may be ")}, Span{QStringLiteral("painted"), kBlue},
          Span{QStringLiteral(" corresponding to worked time")}}));
  texts->addStretch();
  row->addLayout(texts, 1);
  row->addWidget(Shot(w, "p4-marks"), 0, Qt::AlignBottom);
  page.body->addLayout(row);
  return w;
}

QWidget* TformMain::Page5() {
  Page page(QStringLiteral("5. Statistics\nGraph"),
            QStringLiteral("Menu \nHoralog->Statistics\n\"View as graph\""));
  QWidget* w = page.widget;
  page.topLeft->addWidget(Shot(w, "p5-graph"));
  page.topRight->insertWidget(2, Shot(w, "p5-button"), 0, Qt::AlignRight);
  auto* row = new QHBoxLayout;
  row->addWidget(Text(w, {Navy(QStringLiteral("Compare the time you spent\nin two different "
                                              "tasks"))}),
                 1, Qt::AlignTop);
  auto* print = new QVBoxLayout;
  print->setSpacing(2);
  print->addWidget(Shot(w, "p5-print"), 0, Qt::AlignHCenter);
  print->addWidget(
      Text(w, {Span{QStringLiteral("Of course, you can print the chart")}}, Qt::AlignHCenter));
  row->addLayout(print);
  page.body->addLayout(row);
  return w;
}

QWidget* TformMain::Page6() {
  Page page(QStringLiteral("6. Statistics\nDetail"),
            QStringLiteral("Menu \nHoralog->Statistics\n\"Detail view\""));
  QWidget* w = page.widget;
  page.topLeft->addWidget(Shot(w, "p6-detail"));
  page.topRight->insertWidget(2, Shot(w, "p6-button"), 0, Qt::AlignRight);
  page.Add(Text(w, {Navy(QStringLiteral("Select user name and period"))}));
  page.Add(Text(w, QStringLiteral("There is the Detail view in two variants: table and chart")));
  return w;
}

QWidget* TformMain::Page7() {
  Page page(QStringLiteral("7. Health Alarm"),
            QStringLiteral("Customizing:\nHoralog menu->Options \nHealth Alarm page "));
  QWidget* w = page.widget;
  page.topLeft->addWidget(Shot(w, "p7-health"));
  QHBoxLayout* warning = page.Row({Text(w, {Maroon(QStringLiteral("Warning!"))})});
  warning->addWidget(Picture(w, WarningIcon()));
  page.Add(Text(w, QStringLiteral("Computer-related injuries:\n- eye-strain and headaches, \n- "
                                  "back and neck pain, \n- over-use injuries in fingers and "
                                  "wrists, etc.")));
  page.Add(Text(w, QStringLiteral("Many dangers associated with monitors can be avoided\nby "
                                  "having a break from time to time.")));
  page.Add(Text(w, QStringLiteral("Horalog can remind you to take regular breaks playing a sound "
                                  "and/or displaying a message")));
  return w;
}

QWidget* TformMain::Page8() {
  // The doubled ampersand of the caption shows as one.
  Page page(QStringLiteral("8. Alarm & CountDown"),
            QStringLiteral("Selecting:\npress Select Service and \nchoose Count Down"));
  QWidget* w = page.widget;
  page.topLeft->addWidget(Shot(w, "p8-countdown"));
  auto* row = new QHBoxLayout;
  auto* texts = new QVBoxLayout;
  texts->setSpacing(5);
  texts->addWidget(Text(w, {Navy(QStringLiteral("Horalog also has alarm clock and countdown "
                                                "alarm."))}));
  texts->addWidget(Text(w, QStringLiteral("Count Down will remind about a event you in two "
                                          "ways:\n - at specified time (alarm)\n - in a few "
                                          "minutes (countdown)")));
  for (const QString& step : {QStringLiteral("Alarm: Input alarm time in the first box."),
                              QStringLiteral("Countdown: Input minutes till alarm in the second "
                                             "box.")}) {
    auto* line = new QHBoxLayout;
    line->setSpacing(4);
    line->addWidget(Picture(w, Marker()));
    line->addWidget(Text(w, step));
    line->addStretch();
    texts->addLayout(line);
  }
  texts->addWidget(Text(w, QStringLiteral("Press Input Comment to enter comments about the alarm "
                                          "event.")));
  auto* example = new QHBoxLayout;
  example->setSpacing(4);
  example->addWidget(Text(w, {Maroon(QStringLiteral("Example:"))}));
  example->addWidget(Text(w, QStringLiteral("Staff meeting at 10:00")));
  example->addStretch();
  texts->addLayout(example);
  row->addLayout(texts, 1);
  row->addWidget(Shot(w, "p8-ringing"), 0, Qt::AlignTop);
  page.body->addLayout(row);
  return w;
}

QWidget* TformMain::Page9() {
  Page page(QStringLiteral("9. MultiLanguage"), QStringLiteral("Selecting:\nmenu Help->Languages"));
  QWidget* w = page.widget;
  page.topLeft->addWidget(Shot(w, "p9-languages"));
  QHBoxLayout* support =
      page.Row({Text(w, {Navy(QStringLiteral("Horalog has MultiLanguage support!"))})});
  support->addWidget(new AnimatedPicture(GlobeFrames(), 120, w));
  page.Add(Text(w, QStringLiteral("Just right-click on tray icon and select Help -> Languages -> "
                                  "[your language]")));
  lLanguagePage = new LinkLabel(w);
  lLanguagePage->setObjectName(QStringLiteral("lLanguagePage"));
  connect(lLanguagePage, &LinkLabel::clicked, this, [this] { OpenLink(addresses_.languagePage); });
  page.Row({Text(w, QStringLiteral("Download your language file from:")), lLanguagePage});

  auto* row = new QHBoxLayout;
  row->addWidget(Text(w, QStringLiteral("Also you can download free language file editor and "
                                        "\nmodify existent languages or even create yours one!")),
                 1, Qt::AlignTop);
  auto* frame = new QFrame(w);
  frame->setObjectName(QStringLiteral("pPoweredBy"));
  frame->setFrameShape(QFrame::Box);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(4, 2, 4, 4);
  frameLayout->setSpacing(2);
  frameLayout->addWidget(Text(frame, {Span{QStringLiteral("Powered by"), kTeal}}), 0,
                         Qt::AlignHCenter);
  imLexorLogo = new LinkLabel(frame);
  imLexorLogo->setObjectName(QStringLiteral("imLexorLogo"));
  imLexorLogo->setPixmap(LexorLogo());
  connect(imLexorLogo, &LinkLabel::clicked, this, [this] { OpenLink(addresses_.packHomePage); });
  frameLayout->addWidget(imLexorLogo, 0, Qt::AlignHCenter);
  row->addWidget(frame, 0, Qt::AlignBottom);
  page.body->addLayout(row);
  return w;
}

QWidget* TformMain::Page10() {
  Page page(QStringLiteral("10. Default\n Options"),
            QStringLiteral("Menu \nHoralog->Options \npage Horalog"));
  QWidget* w = page.widget;
  page.topLeft->addWidget(LiveOptions(w));
  auto* row = new QHBoxLayout;
  row->addWidget(Picture(w, OptionsIcon()), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(5);
  texts->addWidget(Text(w, {Navy(QStringLiteral("Following options are set by default:"))}));
  texts->addWidget(Text(
      w, QStringLiteral("Run Horalog when %1\nMinimize Horalog to "
                        "system tray when pressing Start button")
             .arg(OnWindows() ? QStringLiteral("Windows starts") : QStringLiteral("you log in"))));
  texts->addWidget(Text(w, QStringLiteral("Show application icons. (Little slower at Horalog "
                                          "startup)")));
  texts->addWidget(Text(w, QStringLiteral("Horalog will remind you to take a break every 30 "
                                          "minutes.")));
  row->addLayout(texts, 1);
  page.body->addLayout(row);
  return w;
}

QWidget* TformMain::LiveOptions(QWidget* parent) {
  gbOptions = new BorderlessGroupBox(parent);
  gbOptions->setObjectName(QStringLiteral("gbOptions"));
  auto* grid = new QGridLayout(gbOptions);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setVerticalSpacing(1);
  grid->setHorizontalSpacing(4);
  const auto check = [&](QCheckBox*& box, const char* name, const QString& caption,
                         const QString& hint, int row) {
    box = new QCheckBox(caption, gbOptions);
    box->setObjectName(QLatin1String(name));
    box->setChecked(true);
    box->setToolTip(hint);
    box->setAccessibleName(caption);
    box->setAccessibleDescription(hint);
    grid->addWidget(box, row, 0);
  };
  check(cbAutoStart, "cbAutoStart", QStringLiteral("Start Horalog automatically"),
        OnWindows() ? QStringLiteral("Start Horalog automatically when Windows started")
                    : QStringLiteral("Start Horalog automatically when you log in"),
        0);
  check(cbAutoHide, "cbAutoHide", QStringLiteral("Hide Horalog when counting is started"),
        QStringLiteral("Automatically minimize Horalog to system tray when counting is started"),
        1);
  check(cbPauseScreenSaver, "cbPauseScreenSaver", QStringLiteral("Pause when screen saver runs"),
        QStringLiteral("Pause counting when screen saver runs (may be you fall asleep for a "
                       "while)"),
        2);
  check(cbShowIcons, "cbShowIcons", QStringLiteral("Show in statistics icons from applications"),
        QStringLiteral("May be a little slower at start"), 3);
  check(cbAnimatedIcon, "cbAnimatedIcon", QStringLiteral("Animated icon in task bar"), {}, 4);
  // The animation and the still icon lie on top of each other; one of them shows.
  auto* preview = new QWidget(gbOptions);
  preview->setFixedSize(15, 15);
  imAnimIcon = new AnimatedPicture(TrayClockFrames(15), 500, preview);
  imAnimIcon->setObjectName(QStringLiteral("imAnimIcon"));
  imIcon = Picture(preview, TrayClock(15));
  imIcon->setObjectName(QStringLiteral("imIcon"));
  imIcon->hide();
  grid->addWidget(preview, 4, 1, Qt::AlignLeft);
  check(cbRemindEvery, "cbRemindEvery", QStringLiteral("Remind me to break every"),
        QStringLiteral("Every specified value you will receive message"), 5);
  check(cbRemindDone, "cbRemindDone", QStringLiteral("Remind me not to work more than"),
        QStringLiteral("When you work more then specified value you will receive warning "
                       "message"),
        6);
  const auto spin = [&](QSpinBox*& edit, const char* name, int value, int max, int step,
                        const QString& unit, int row) {
    edit = new QSpinBox(gbOptions);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(1, max);
    edit->setSingleStep(step);
    edit->setValue(value);
    edit->setAccessibleName(unit);
    grid->addWidget(edit, row, 1);
    auto* label = new QLabel(unit, gbOptions);
    label->setBuddy(edit);
    grid->addWidget(label, row, 2);
  };
  spin(edRemindEvery, "edRemindEvery", 30, 600, 5, QStringLiteral("minutes"), 5);
  spin(edRemindDone, "edRemindDone", 6, 24, 1, QStringLiteral("hours per day"), 6);

  connect(cbAnimatedIcon, &QCheckBox::toggled, this, &TformMain::cbAnimatedIconClick);
  connect(cbRemindEvery, &QCheckBox::toggled, this, &TformMain::cbRemindEveryClick);
  connect(cbRemindDone, &QCheckBox::toggled, this, &TformMain::cbRemindDoneClick);
  return gbOptions;
}

void TformMain::cbAnimatedIconClick() {
  imAnimIcon->Restart();
  imAnimIcon->setVisible(cbAnimatedIcon->isChecked());
  imIcon->setVisible(!cbAnimatedIcon->isChecked());
}

void TformMain::cbRemindEveryClick() { edRemindEvery->setEnabled(cbRemindEvery->isChecked()); }

void TformMain::cbRemindDoneClick() { edRemindDone->setEnabled(cbRemindDone->isChecked()); }

}  // namespace demo
