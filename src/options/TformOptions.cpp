#include "options/TformOptions.h"

#include "core/Error.h"
#include "core/FormStorage.h"
#include "localisation/LangString.h"
#include "localisation/LexorLang.h"
#include "options/AboutAddresses.h"
#include "options/HealthAlarm.h"
#include "options/LinkLabel.h"
#include "options/OptionsStrings.h"
#include "options/QtSoundPlayer.h"
#include "options/TformGlobal.h"
#include "options/TformLexorInfo.h"
#include "widgets/Named.h"
#include "widgets/WindowFit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QSysInfo>
#include <QVBoxLayout>
#include <cmath>

namespace options {

using localisation::LangString;

namespace {

using widgets::Named;

bool OnWindows() { return QSysInfo::kernelType() == QLatin1String("winnt"); }

// A control's hint: shown as its tool tip and in the status bar, and told to screen readers.
// A control without a caption is named by its hint.

void Hint(QWidget* w, const QString& hint, bool nameIt = false) {
  w->setToolTip(hint);
  w->setStatusTip(hint);
  w->setAccessibleDescription(hint);
  if (nameIt) w->setAccessibleName(hint);
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, QWidget* buddy = nullptr) {
  auto* l = Named(new QLabel(text, parent), name);
  if (buddy) {
    l->setBuddy(buddy);
    buddy->setAccessibleName(text);
  }
  return l;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
  auto* c = Named(new QCheckBox(caption, parent), name);
  if (!hint.isEmpty()) Hint(c, hint);
  return c;
}

QSpinBox* Spin(QWidget* parent, const char* name, int step = 1) {
  auto* s = Named(new QSpinBox(parent), name);
  if (const SettingRow* row = FindSetting(QString::fromLatin1(name) + QStringLiteral(".Value")))
    s->setRange(row->min, row->max);
  s->setSingleStep(step);
  s->setMinimumWidth(s->fontMetrics().horizontalAdvance(QStringLiteral("100000")) + 30);
  return s;
}

QToolButton* SoundButton(QWidget* parent, const char* name, bool play) {
  auto* b = Named(new QToolButton(parent), name);
  b->setIcon(parent->style()->standardIcon(play ? QStyle::SP_MediaPlay : QStyle::SP_MediaStop));
  Hint(b, play ? QStringLiteral("Play") : QStringLiteral("Stop"), true);
  b->setAutoRaise(true);
  return b;
}

// A group's name as the user reads it, in the current language.
QString GroupCaption(int group) { return LangString(kStrGroupNames + group); }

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

// Paints the group column as the group's picture only, and the application column with the
// application's icon before the path while icons are shown.
class TaskGridDelegate : public QStyledItemDelegate {
 public:
  TaskGridDelegate(TformGlobal& global, QCheckBox* showIcons, QObject* parent)
      : QStyledItemDelegate(parent), global_(global), showIcons_(showIcons) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.column() == TaskGridModel::kGroupColumn) {
      bool ok = false;
      const int group = index.data().toString().trimmed().toInt(&ok);
      option->text.clear();
      if (ok && group >= 0 && group < global_.ilGroups.size()) {
        option->icon = global_.ilGroups.at(group);
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(16, 16);
      }
    } else if (index.column() == TaskGridModel::kApplicationColumn && showIcons_->isChecked()) {
      const QIcon icon = global_.AppIcon(index.data(Qt::EditRole).toString());
      if (!icon.isNull()) {
        option->icon = icon;
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = QSize(16, 16);
      }
    }
  }

 private:
  TformGlobal& global_;
  QCheckBox* showIcons_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

FileNameEdit::FileNameEdit(QWidget* parent) : QLineEdit(parent) {
  btFind = new QToolButton(this);
  btFind->setObjectName(QStringLiteral("btFind"));
  btFind->setText(QStringLiteral("..."));
  btFind->setCursor(Qt::ArrowCursor);
  // Every file edit has its own button of that name: the edit fills its hint itself.
  setProperty("lexorOwnsParts", true);
  ApplyLanguageTexts();
  connect(btFind, &QToolButton::clicked, this, &FileNameEdit::Browse);
  chooseFile = [](QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setNameFilters({LangString(kStrWavFiles), LangString(kStrAllFiles)});
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (auto* edit = qobject_cast<FileNameEdit*>(owner)) dialog.setDirectory(edit->StartFolder());
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().constFirst()
               : QString();
  };
}

void FileNameEdit::ApplyLanguageTexts() { Hint(btFind, LangString(kStrFindFile), true); }

QString FileNameEdit::ChosenText(const QString& file) {
  return file.contains(u' ') ? u'"' + file + u'"' : file;
}

QString FileNameEdit::StartFolder() const {
  QString name = text().trimmed();
  if (name.startsWith(u'"')) name.remove(0, 1);
  if (name.endsWith(u'"')) name.chop(1);
  if (!name.isEmpty()) {
    const QFileInfo file(name);
    if (file.isDir()) return file.absoluteFilePath();
    if (file.absoluteDir().exists()) return file.absolutePath();
  }
  const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
  return !music.isEmpty() && QFileInfo(music).isDir() ? music : QDir::homePath();
}

void FileNameEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  const int w = height() - 2;
  btFind->setGeometry(width() - w - 1, 1, w, height() - 2);
  setTextMargins(0, 0, w, 0);
}

void FileNameEdit::Browse() {
  const QString file = chooseFile(this);
  if (!file.isEmpty()) setText(ChosenText(file));
}

// ---------------------------------------------------------------------------------------------

TformOptions::TformOptions(OptionSettings& settings, TaskCatalogue& catalogue,
                           QString cataloguePath, platform::Desktop& desktop, TformGlobal& global,
                           std::unique_ptr<SoundPlayer> player, QWidget* parent)
    : QDialog(parent),
      executablePath(QCoreApplication::applicationFilePath()),
      settings_(settings),
      catalogue_(catalogue),
      cataloguePath_(std::move(cataloguePath)),
      desktop_(desktop),
      global_(global),
      player_(std::move(player)) {
  setObjectName(QStringLiteral("formOptions"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  if (!player_) {
    auto real = std::make_unique<QtSoundPlayer>(this);
    connect(real.get(), &QtSoundPlayer::failed, this, [this](const QString& message) {
      if (isVisible()) ShowError(message);
    });
    player_ = std::move(real);
  }
  grid_ = new TaskGridModel(this);
  CreatePages();
  ConnectChanges();
  LoadControls();
  OpenAtTaskList = false;

  LexorLang1 = new localisation::TLexorLang(this);
  // What code fills (the caption, the status bar, the version line and the addresses, the
  // group filter's entries, the group button's hint), the user's own entries, and the names
  // of the authors and of the person thanked are not the translator's to change; nor is the
  // autostart box's hint, which depends on the system.
  LexorLang1->SetLocalRules(
      {QStringLiteral("-TformOptions.Caption"), QStringLiteral("-TEdit.Text"),
       QStringLiteral("-RxGradientCaption"), QStringLiteral("-StatusPanel0"),
       QStringLiteral("-StatusPanel1"), QStringLiteral("-lVersion"), QStringLiteral("-lEmail"),
       QStringLiteral("-lUrl"), QStringLiteral("-lUrl2"), QStringLiteral("-lAuthors"),
       QStringLiteral("-lThanksName"), QStringLiteral("-lvGroupList.Items"),
       QStringLiteral("-cbSelectGroup"), QStringLiteral("-cbAutoStart.Hint")});
  LexorLang1->AfterTrans = [this](const QString&) { ApplyLanguageTexts(); };
  ApplyLanguageTexts();
  LexorLang1->Loaded();
}

TformOptions::~TformOptions() = default;

void TformOptions::CreatePages() {
  auto* top = new QGridLayout(this);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);

  RxGradientCaption = Named(new QLabel(this), "RxGradientCaption");
  RxGradientCaption->setStyleSheet(
      QStringLiteral("QLabel { color: white; font-weight: bold; padding: 4px 8px;"
                     " background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                     " stop:0 #00005a, stop:1 #3a8fd8); }"));
  top->addWidget(RxGradientCaption, 0, 0, 1, 3);

  ListView = Named(new QListWidget(this), "ListView");
  ListView->setViewMode(QListView::IconMode);
  ListView->setIconSize(QSize(32, 32));
  ListView->setMovement(QListView::Static);
  ListView->setFlow(QListView::TopToBottom);
  ListView->setWrapping(false);
  ListView->setSpacing(4);
  ListView->setWordWrap(true);
  ListView->setFixedWidth(
      std::max(91, ListView->fontMetrics().horizontalAdvance(QStringLiteral("Health Alarm")) + 16));
  ListView->setAccessibleName(LangString(kStrPages));
  const struct {
    const char* caption;
    const char* icon;
  } pages[] = {{"Horalog", "page-horalog"},
               {"Health Alarm", "page-health"},
               {"Task List", "page-tasks"},
               {"About", "page-about"}};
  for (const auto& page : pages) {
    auto* item = new QListWidgetItem(
        QIcon(QStringLiteral(":/options/%1.png").arg(QLatin1StringView(page.icon))),
        QString::fromLatin1(page.caption), ListView);
    item->setTextAlignment(Qt::AlignHCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // One size for every entry, room for a caption of two lines.
    item->setSizeHint(QSize(ListView->width() - 12, 32 + 2 * fontMetrics().height() + 4));
  }
  top->addWidget(ListView, 1, 0);

  Notebook = Named(new QStackedWidget(this), "Notebook");
  Notebook->addWidget(CreateGeneralPage());
  Notebook->addWidget(CreateShedulePage());
  Notebook->addWidget(CreateTaskListPage());
  Notebook->addWidget(CreateAboutPage());
  auto* middle = new QVBoxLayout;
  middle->setContentsMargins(6, 6, 6, 6);
  // On a small or scaled screen the pages scroll; the page list and OK, Cancel and Apply stay.
  pagesScroll_ = new QScrollArea(this);
  pagesScroll_->setFrameShape(QFrame::NoFrame);
  pagesScroll_->setWidgetResizable(true);
  pagesScroll_->setFocusPolicy(Qt::NoFocus);  // the controls inside take the focus
  pagesScroll_->setWidget(Notebook);
  middle->addWidget(pagesScroll_);
  top->addLayout(middle, 1, 1);
  connect(ListView, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) ShowPage(row);
  });
  // A screen reader's Toggle selects an entry without making it current: the page follows the
  // selection as it follows a click.
  connect(ListView, &QListWidget::itemSelectionChanged, this, [this] {
    int page = Notebook->currentIndex();
    for (QListWidgetItem* item : ListView->selectedItems())
      if (ListView->row(item) != Notebook->currentIndex()) page = ListView->row(item);
    // One entry stays selected, the one of the page shown.
    {
      const QSignalBlocker block(ListView);
      ListView->setCurrentRow(page, QItemSelectionModel::ClearAndSelect);
    }
    ShowPage(page);
  });
  // The next and the previous page from anywhere in the dialog.
  auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
  connect(next, &QShortcut::activated, this,
          [this] { ShowPage((Notebook->currentIndex() + 1) % Notebook->count()); });
  auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this);
  connect(previous, &QShortcut::activated, this, [this] {
    ShowPage((Notebook->currentIndex() + Notebook->count() - 1) % Notebook->count());
  });

  auto* buttons = new QVBoxLayout;
  buttons->setContentsMargins(0, 12, 8, 8);
  btOK = Named(new QPushButton(QStringLiteral("OK"), this), "btOK");
  btCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "btCancel");
  btApply = Named(new QPushButton(QStringLiteral("Apply"), this), "btApply");
  btOK->setDefault(true);
  for (QPushButton* b : {btOK, btCancel, btApply}) buttons->addWidget(b);
  buttons->addStretch(1);
  top->addLayout(buttons, 1, 2);
  connect(btOK, &QPushButton::clicked, this, &TformOptions::btOKClick);
  connect(btCancel, &QPushButton::clicked, this, &TformOptions::btCancelClick);
  connect(btApply, &QPushButton::clicked, this, &TformOptions::btApplyClick);

  auto* status = Named(new QFrame(this), "StatusBar");
  auto* sl = new QHBoxLayout(status);
  sl->setContentsMargins(2, 2, 2, 2);
  sl->setSpacing(2);
  StatusPanel0 = Named(new QLabel(status), "StatusPanel0");
  StatusPanel1 = Named(new QLabel(status), "StatusPanel1");
  for (QLabel* l : {StatusPanel0, StatusPanel1}) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  StatusPanel0->setFixedWidth(90);
  StatusPanel0->setAlignment(Qt::AlignCenter);
  StatusPanel1->setMinimumWidth(1);
  sl->addWidget(StatusPanel0);
  sl->addWidget(StatusPanel1, 1);
  top->addWidget(status, 2, 0, 1, 3);

  setMinimumSize(200, 150);
  resize(679, 388);
}

QWidget* TformOptions::CreateGeneralPage() {
  auto* page = Named(new QWidget, "General");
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
  return page;
}

QWidget* TformOptions::CreateShedulePage() {
  auto* page = Named(new QWidget, "Shedule");
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* box = Named(new QGroupBox(QStringLiteral("Breaks"), page), "gbBreaks");
  outer->addWidget(box);
  auto* g = new QGridLayout(box);
  g->setColumnMinimumWidth(0, 20);
  g->setColumnStretch(3, 1);
  int row = 0;

  auto addSpinRow = [&](QWidget* lead, QSpinBox* spin, const char* unitName, const QString& unit,
                        int indent) {
    g->addWidget(lead, row, indent, 1, 2 - indent);
    auto* h = new QHBoxLayout;
    h->addWidget(spin);
    h->addWidget(Label(box, unitName, unit));
    h->addStretch(1);
    g->addLayout(h, row, 2, 1, 2);
    ++row;
  };
  auto addEditRow = [&](const char* labelName, const QString& caption, QLineEdit* edit,
                        QToolButton* play, QToolButton* stop) {
    g->addWidget(Label(box, labelName, caption, edit), row, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(edit, 1);
    if (play) h->addWidget(play);
    if (stop) h->addWidget(stop);
    g->addLayout(h, row, 2, 1, 2);
    ++row;
  };

  cbRemindEvery = Check(box, "cbRemindEvery", QStringLiteral("Remind me to break every"),
                        QStringLiteral("Every specified value you will receive message"));
  edRemindEvery = Spin(box, "edRemindEvery", 5);
  edRemindEvery->setAccessibleName(cbRemindEvery->text());
  addSpinRow(cbRemindEvery, edRemindEvery, "lEveryMinutes", QStringLiteral("minutes"), 0);
  edRemindEveryMessage = Named(new QLineEdit(box), "edRemindEveryMessage");
  addEditRow("lEveryWarning", QStringLiteral("Warning"), edRemindEveryMessage, nullptr, nullptr);
  edRemindEverySound = Named(new FileNameEdit(box), "edRemindEverySound");
  btPlay = SoundButton(box, "btPlay", true);
  btStop = SoundButton(box, "btStop", false);
  addEditRow("lEverySound", QStringLiteral("Play sound"), edRemindEverySound, btPlay, btStop);

  g->setRowMinimumHeight(row++, 8);
  cbRemindDone = Check(
      box, "cbRemindDone", QStringLiteral("Remind me not to work more than"),
      QStringLiteral("When you work more then specified value you will receive warning message"));
  edRemindDone = Spin(box, "edRemindDone");
  edRemindDone->setAccessibleName(cbRemindDone->text());
  addSpinRow(cbRemindDone, edRemindDone, "lHoursPerDay", QStringLiteral("hours per day"), 0);
  cbRemindDoneAgain =
      Check(box, "cbRemindDoneAgain", QStringLiteral("If more, display warning every"),
            QStringLiteral("Show warning message again every specified minutes"));
  edRemindDoneAgain = Spin(box, "edRemindDoneAgain");
  edRemindDoneAgain->setAccessibleName(cbRemindDoneAgain->text());
  addSpinRow(cbRemindDoneAgain, edRemindDoneAgain, "lAgainMinutes", QStringLiteral("minutes"), 1);
  edRemindDoneMessage = Named(new QLineEdit(box), "edRemindDoneMessage");
  addEditRow("lDoneWarning", QStringLiteral("Warning"), edRemindDoneMessage, nullptr, nullptr);
  edRemindDoneSound = Named(new FileNameEdit(box), "edRemindDoneSound");
  btPlay1 = SoundButton(box, "btPlay1", true);
  btStop1 = SoundButton(box, "btStop1", false);
  addEditRow("lDoneSound", QStringLiteral("Play sound"), edRemindDoneSound, btPlay1, btStop1);
  g->setRowStretch(row, 1);
  // Longer captions beside them must not squeeze the file names, nor the messages, which are
  // as wide as a file name with its buttons.
  for (FileNameEdit* e : {edRemindEverySound, edRemindDoneSound}) e->setMinimumWidth(150);

  connect(btPlay, &QToolButton::clicked, this,
          [this] { PlaySoundFile(edRemindEverySound->text()); });
  connect(btPlay1, &QToolButton::clicked, this,
          [this] { PlaySoundFile(edRemindDoneSound->text()); });
  connect(btPlayScreenSaver, &QToolButton::clicked, this,
          [this] { PlaySoundFile(edPlayScreenSaverActivate->text()); });
  for (QToolButton* b : {btStop, btStop1, btStopScreenSaver})
    connect(b, &QToolButton::clicked, this, &TformOptions::StopSound);
  return page;
}

QWidget* TformOptions::CreateTaskListPage() {
  auto* page = Named(new QWidget, "TaskList");
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* box = Named(new QGroupBox(QStringLiteral("Task List"), page), "gbTaskList");
  outer->addWidget(box, 1);
  auto* v = new QVBoxLayout(box);
  grTasks = Named(new QTableView(box), "grTasks");
  grTasks->setModel(grid_);
  grTasks->setItemDelegate(new TaskGridDelegate(global_, cbShowIcons, grTasks));
  grTasks->verticalHeader()->hide();
  grTasks->verticalHeader()->setDefaultSectionSize(std::max(18, fontMetrics().height() + 4));
  grTasks->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grTasks->horizontalHeader()->setSectionsClickable(true);
  grTasks->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  grTasks->setSelectionMode(QAbstractItemView::SingleSelection);
  grTasks->setSelectionBehavior(QAbstractItemView::SelectItems);
  grTasks->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grTasks->setIconSize(QSize(16, 16));
  grTasks->setAccessibleName(QStringLiteral("Task List"));
  grid_->SetTitles({LangString(102), LangString(103), LangString(104)});
  // The designed widths, wider where the title would not fit.
  const QFontMetrics titles(grTasks->horizontalHeader()->font());
  grTasks->setColumnWidth(0, std::max(34, titles.horizontalAdvance(LangString(102)) + 16));
  grTasks->setColumnWidth(1, 267);
  grTasks->setColumnWidth(2, 158);
  grTasks->horizontalHeader()->setStretchLastSection(true);
  // The titles show by which column and in which direction the rows are sorted.
  grTasks->horizontalHeader()->setSortIndicatorShown(true);
  grTasks->horizontalHeader()->setSortIndicator(grid_->sortColumn(), grid_->sortOrder());
  connect(grid_, &QAbstractItemModel::layoutChanged, this, [this] {
    grTasks->horizontalHeader()->setSortIndicator(grid_->sortColumn(), grid_->sortOrder());
  });
  v->addWidget(grTasks);
  grTasks->installEventFilter(this);
  grTasks->viewport()->installEventFilter(this);
  connect(grTasks->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { grid_->TitleClicked(column, false); });
  connect(grTasks->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
          [this](const QPoint& at) {
            const int column = grTasks->horizontalHeader()->logicalIndexAt(at);
            if (column >= 0) grid_->TitleClicked(column, true);
          });
  connect(grTasks->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { TaskCellSelected(current); });
  connect(grid_, &TaskGridModel::edited, this, [this] { btApply->setEnabled(true); });

  cbSelectGroup = Named(new QToolButton(grTasks->viewport()), "cbSelectGroup");
  cbSelectGroup->setArrowType(Qt::DownArrow);
  cbSelectGroup->setFocusPolicy(Qt::NoFocus);
  Hint(cbSelectGroup, LangString(102), true);
  cbSelectGroup->hide();
  connect(cbSelectGroup, &QToolButton::clicked, this, &TformOptions::OpenGroupList);

  GroupList = Named(new QTreeWidget(this), "GroupList");
  GroupList->setWindowFlags(Qt::Popup);
  GroupList->setHeaderHidden(true);
  GroupList->setRootIsDecorated(false);
  GroupList->setIconSize(QSize(16, 16));
  GroupList->setAccessibleName(LangString(102));
  for (int group : kGroupOrder) {
    auto* item = new QTreeWidgetItem(GroupList, {GroupCaption(group)});
    item->setIcon(0, global_.ilGroups.value(group));
    item->setData(0, Qt::UserRole, group);
  }
  GroupList->setFixedSize(
      GroupList->fontMetrics().horizontalAdvance(QStringLiteral(".Restricted")) + 60,
      7 * (std::max(18, fontMetrics().height() + 4)) + 6);
  GroupList->hide();
  GroupList->installEventFilter(this);
  connect(GroupList, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { GroupChosen(item); });
  connect(GroupList, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { GroupChosen(item); });

  auto* filterBox = Named(new QGroupBox(QStringLiteral("Group List"), page), "gbGroupList");
  outer->addWidget(filterBox);
  auto* h = new QHBoxLayout(filterBox);
  lvGroupList = Named(new QListWidget(filterBox), "lvGroupList");
  lvGroupList->setViewMode(QListView::ListMode);
  lvGroupList->setFlow(QListView::LeftToRight);
  lvGroupList->setWrapping(true);
  lvGroupList->setIconSize(QSize(16, 16));
  lvGroupList->setAccessibleName(QStringLiteral("Group List"));
  lvGroupList->setFixedHeight(2 * (std::max(18, fontMetrics().height() + 6)) + 8);
  h->addWidget(lvGroupList, 1);
  btEditGroupList = Named(new QPushButton(QStringLiteral("Edit"), filterBox), "btEditGroupList");
  h->addWidget(btEditGroupList, 0, Qt::AlignTop);
  connect(lvGroupList, &QListWidget::itemChanged, this, &TformOptions::GroupFilterChanged);
  // The groups are fixed: the button takes the keyboard to the filter, where Space checks and
  // unchecks a group.
  connect(btEditGroupList, &QPushButton::clicked, this, [this] {
    lvGroupList->setFocus();
    if (!lvGroupList->currentItem() && lvGroupList->count() > 0) lvGroupList->setCurrentRow(0);
  });
  return page;
}

QWidget* TformOptions::CreateAboutPage() {
  auto* page = Named(new QWidget, "About");
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  imLogo = Named(new QLabel(page), "imLogo");
  imLogo->setPixmap(QPixmap(QStringLiteral(":/options/logo.png")));
  imLogo->setFixedSize(197, 40);
  imLogo->setAccessibleName(QStringLiteral("Horalog"));
  v->addWidget(imLogo, 0, Qt::AlignHCenter);

  auto* about = Named(new QGroupBox(QStringLiteral("About"), page), "gbAbout");
  auto* av = new QVBoxLayout(about);
  lVersion = Named(new QLabel(about), "lVersion");
  QFont bold = lVersion->font();
  bold.setBold(true);
  lVersion->setFont(bold);
  av->addWidget(lVersion);
  av->addWidget(Label(about, "lAuthors",
                      QStringLiteral("Written by Brannoc Software: Ilse Marrow, Teodor Quill")));
  auto* license = Label(about, "lLicense",
                        QStringLiteral("Horalog is free software under the GNU General Public "
                                       "License, version 3 or later."));
  license->setWordWrap(true);
  av->addWidget(license);
  v->addWidget(about);

  auto* write = Named(new QGroupBox(QStringLiteral("Write us!"), page), "gbWriteUs");
  auto* wg = new QGridLayout(write);
  wg->setColumnStretch(2, 1);
  wg->addWidget(Label(write, "lQuestions", QStringLiteral("Questions, wishes are welcome")), 0, 0,
                1, 3);
  auto picture = [&](const char* name, const char* file) {
    auto* l = Named(new QLabel(write), name);
    l->setPixmap(QPixmap(QStringLiteral(":/options/%1.png").arg(QLatin1StringView(file))));
    l->setFixedSize(16, 16);
    return l;
  };
  lEmail = Named(new LinkLabel(write), "lEmail");
  wg->addWidget(picture("imMail", "mail"), 1, 0);
  wg->addWidget(lEmail, 1, 1, 1, 2);
  auto* more = Label(write, "lMoreInfo",
                     QStringLiteral("For more information about this and other tools, visit our "
                                    "home page"));
  more->setWordWrap(true);
  wg->addWidget(more, 2, 0, 1, 3);
  lUrl = Named(new LinkLabel(write), "lUrl");
  lUrl2 = Named(new LinkLabel(write), "lUrl2");
  wg->addWidget(picture("imGlobe", "globe"), 3, 0);
  wg->addWidget(lUrl, 3, 1, 1, 2);
  wg->addWidget(picture("imGlobe2", "globe"), 4, 0);
  wg->addWidget(lUrl2, 4, 1, 1, 2);
  v->addWidget(write);

  auto* thanks = Named(new QGroupBox(QStringLiteral("Thanks to:"), page), "gbThanks");
  auto* th = new QHBoxLayout(thanks);
  th->addWidget(Label(thanks, "lThanksName", QStringLiteral("Oskar Lindqvist")));
  lLexorThanks = Label(thanks, "lLexorThanks", QStringLiteral("Multi language support"));
  th->addWidget(lLexorThanks, 1);
  btLexorInfo = Named(new QPushButton(QStringLiteral("Info"), thanks), "btLexorInfo");
  th->addWidget(btLexorInfo);
  connect(btLexorInfo, &QPushButton::clicked, this, &TformOptions::btLexorInfoClick);
  v->addWidget(thanks);
  v->addStretch(1);
  return page;
}

void TformOptions::ApplyLanguageTexts() {
  // A designed reminder message still shown as it was follows the new language; what is stored
  // does not change, so Apply stays as it was.
  for (const auto& [property, shown] : shownDefaults_) {
    auto* edit = findChild<QLineEdit*>(property.section(u'.', 0, 0));
    if (!edit || edit->text() != shown) continue;
    const bool loading = std::exchange(loading_, true);
    edit->setText(ShownText(property, QString::fromUtf8(FindSetting(property)->defaultText)));
    edit->setCursorPosition(0);
    loading_ = loading;
  }
  RememberShownDefaults();
  // Where the tracker starts with the session: with Windows there, at the log-in elsewhere.
  cbAutoStart->setToolTip(LangString(OnWindows() ? kStrAutoStartHintWindows : kStrAutoStartHint));
  // Hints: the translator gives the tool tips; the status bar and screen readers follow them.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->statusTip().isEmpty() || w->toolTip().isEmpty()) continue;
    w->setStatusTip(w->toolTip());
    w->setAccessibleDescription(w->toolTip());
  }
  for (FileNameEdit* e : findChildren<FileNameEdit*>()) e->ApplyLanguageTexts();
  for (QToolButton* b : {btPlay, btStop, btPlay1, btStop1, btPlayScreenSaver, btStopScreenSaver})
    b->setAccessibleName(b->toolTip());

  // Controls named by the label beside them.
  for (QLabel* l : findChildren<QLabel*>())
    if (l->buddy()) l->buddy()->setAccessibleName(l->text());
  edRemindEvery->setAccessibleName(cbRemindEvery->text());
  edRemindDone->setAccessibleName(cbRemindDone->text());
  edRemindDoneAgain->setAccessibleName(cbRemindDoneAgain->text());
  if (auto* unit = findChild<QLabel*>(QStringLiteral("lPauseIdle")))
    edPauseIdle->setAccessibleName(cbPauseIdle->text().trimmed() + u' ' + unit->text().trimmed());
  if (auto* save = findChild<QLabel*>(QStringLiteral("lSaveTime")))
    edSaveTime->setAccessibleDescription(save->toolTip());
  ListView->setAccessibleName(LangString(kStrPages));
  imAnimIcon->setAccessibleName(LangString(kStrAnimatedIcon));
  imIcon->setAccessibleName(LangString(kStrStillIcon));
  if (auto* box = findChild<QGroupBox*>(QStringLiteral("gbTaskList")))
    grTasks->setAccessibleName(box->title());
  if (auto* box = findChild<QGroupBox*>(QStringLiteral("gbGroupList")))
    lvGroupList->setAccessibleName(box->title());

  // The groups: the drop-down tree, and the filter made from it (its checks stay).
  const QString group = LangString(kStrGroupTitle);
  Hint(cbSelectGroup, group, true);
  GroupList->setAccessibleName(group);
  for (int i = 0; i < GroupList->topLevelItemCount(); ++i) {
    QTreeWidgetItem* node = GroupList->topLevelItem(i);
    node->setText(0, GroupCaption(node->data(0, Qt::UserRole).toInt()));
    if (QListWidgetItem* item = lvGroupList->item(i)) {
      const QSignalBlocker block(lvGroupList);
      item->setText(node->text(0));
    }
  }
  int groupWidth = 0;
  for (int i = 0; i < GroupList->topLevelItemCount(); ++i)
    groupWidth =
        std::max(groupWidth,
                 GroupList->fontMetrics().horizontalAdvance(GroupList->topLevelItem(i)->text(0)));
  GroupList->setFixedWidth(std::max(groupWidth, GroupList->fontMetrics().horizontalAdvance(
                                                    QStringLiteral(".Restricted"))) +
                           60);

  // The grid's titles; the group column is as wide as its title.
  grid_->SetTitles({group, LangString(kStrApplicationTitle), LangString(kStrTaskTitle)});
  const QFontMetrics titles(grTasks->horizontalHeader()->font());
  grTasks->setColumnWidth(TaskGridModel::kGroupColumn,
                          std::max(34, titles.horizontalAdvance(group) + 16));

  // The page list and the status panel that names the page: as wide as their captions. A
  // caption may take two lines in the list, but a word is never broken, and an icon view's
  // caption keeps a few pixels to either side within its entry.
  const QFontMetrics pageFont = ListView->fontMetrics();
  int pageWidth = 0, wordWidth = 0;
  for (int i = 0; i < ListView->count(); ++i) {
    const QString caption = ListView->item(i)->text();
    pageWidth = std::max(pageWidth, pageFont.horizontalAdvance(caption));
    for (const QString& word : caption.split(u' ', Qt::SkipEmptyParts))
      wordWidth = std::max(wordWidth, pageFont.horizontalAdvance(word));
  }
  ListView->setFixedWidth(std::max({91, std::min(pageWidth, 160) + 16, wordWidth + 30}));
  for (int i = 0; i < ListView->count(); ++i)
    ListView->item(i)->setSizeHint(
        QSize(ListView->width() - 12, 32 + 2 * ListView->fontMetrics().height() + 4));
  int panelWidth = 0;
  for (int i = 0; i < ListView->count(); ++i)
    panelWidth = std::max(panelWidth,
                          StatusPanel0->fontMetrics().horizontalAdvance(ListView->item(i)->text()));
  StatusPanel0->setFixedWidth(std::max(90, panelWidth + 12));
  if (ListView->currentItem()) StatusPanel0->setText(ListView->currentItem()->text());

  // Texts of the numbered strings.
  const QString caption = LangString(kStrOptionsCaption);
  RxGradientCaption->setText(caption);
  setWindowTitle(caption);
  lVersion->setText(LangString(kStrVersion) + QStringLiteral(": ") + QString::fromLatin1(kVersion));

  // Longer texts widen the dialog: never smaller than designed, never smaller than its texts.
  // The pages not shown have not told their layouts of the new texts yet.
  for (QWidget* w : findChildren<QWidget*>()) w->updateGeometry();
  for (QLayout* l : findChildren<QLayout*>()) l->invalidate();
  // The size the pages need is measured with the scrolling area held open to it.
  setMinimumSize(0, 0);
  pagesScroll_->setMinimumSize(Notebook->minimumSizeHint());
  layout()->invalidate();
  layout()->activate();
  designedSize_ = QSize(679, 388).expandedTo(layout()->totalMinimumSize());
  pagesScroll_->setMinimumSize(0, 0);
  layout()->invalidate();
  layout()->activate();
  setMinimumSize(layout()->totalMinimumSize().expandedTo(QSize(200, 150)));
  if (isVisible())
    resize(size().expandedTo(designedSize_));
  else
    resize(designedSize_);
  if (isVisible())
    if (const QScreen* s = screen()) FitToScreen(s->availableGeometry());
}

void TformOptions::FitToScreen(const QRect& area) {
  const bool keepPlace = placed_;
  widgets::FitToScreen(*this, keepPlace ? size().expandedTo(designedSize_) : designedSize_, area,
                       keepPlace ? widgets::Placement::Kept : widgets::Placement::Centred);
  placed_ = true;
}

void TformOptions::ConnectChanges() {
  for (QCheckBox* c :
       {cbAutoStart, cbAutoStartTimer, cbAutoHide, cbPauseScreenSaver, cbPauseIdle, cbShowIcons,
        cbAnimatedIcon, cbSpy, cbRemindEvery, cbRemindDone, cbRemindDoneAgain})
    connect(c, &QCheckBox::toggled, this, &TformOptions::SettingChanged);
  for (QSpinBox* s : {edSaveTime, edPauseIdle, edRemindEvery, edRemindDone, edRemindDoneAgain})
    connect(s, &QSpinBox::valueChanged, this, &TformOptions::SettingChanged);
  for (QLineEdit* e : {static_cast<QLineEdit*>(edPlayScreenSaverActivate), edRemindEveryMessage,
                       static_cast<QLineEdit*>(edRemindEverySound), edRemindDoneMessage,
                       static_cast<QLineEdit*>(edRemindDoneSound)})
    connect(e, &QLineEdit::textChanged, this, &TformOptions::SettingChanged);
  connect(cbAnimatedIcon, &QCheckBox::clicked, this, &TformOptions::cbAnimatedIconClick);
}

void TformOptions::LoadControls() {
  loading_ = true;
  for (const SettingRow& s : OptionTable()) {
    const QString property = QString::fromLatin1(s.property);
    const QString name = property.section(u'.', 0, 0);
    switch (s.kind) {
      case SettingRow::Bool:
        if (auto* c = findChild<QCheckBox*>(name)) c->setChecked(settings_.Bool(property));
        break;
      case SettingRow::Int:
        if (auto* c = findChild<QSpinBox*>(name)) c->setValue(settings_.Int(property));
        break;
      case SettingRow::Text:
        if (auto* c = findChild<QLineEdit*>(name)) {
          c->setText(ShownText(property, settings_.Text(property)));
          c->setCursorPosition(0);  // a long text shows its beginning
        }
        break;
    }
  }
  // Whether the tracker starts with the session is what the desktop's own entry says, not
  // what was last applied here: the entry may be missing, or made or removed by the user.
  const bool autostart = desktop_.Autostart();
  cbAutoStart->setChecked(autostart);
  settings_.SetBool(QStringLiteral("cbAutoStart.Checked"), autostart);
  loading_ = false;
  RememberShownDefaults();
  UpdateEnabling();
  UpdateAnimPreview();
}

void TformOptions::RememberShownDefaults() {
  shownDefaults_.clear();
  for (const SettingRow& s : OptionTable()) {
    const QString property = QString::fromLatin1(s.property);
    if (s.kind != SettingRow::Text) continue;
    auto* edit = findChild<QLineEdit*>(property.section(u'.', 0, 0));
    if (edit && StoredText(property, edit->text()) == QString::fromUtf8(s.defaultText))
      shownDefaults_.emplace_back(property, edit->text());
  }
}

void TformOptions::StoreControls() {
  for (const SettingRow& s : OptionTable()) {
    const QString property = QString::fromLatin1(s.property);
    const QString name = property.section(u'.', 0, 0);
    switch (s.kind) {
      case SettingRow::Bool:
        if (auto* c = findChild<QCheckBox*>(name)) settings_.SetBool(property, c->isChecked());
        break;
      case SettingRow::Int:
        if (auto* c = findChild<QSpinBox*>(name)) settings_.SetInt(property, c->value());
        break;
      case SettingRow::Text:
        if (auto* c = findChild<QLineEdit*>(name))
          settings_.SetText(property, StoredText(property, c->text()));
        break;
    }
  }
}

void TformOptions::SettingChanged() {
  UpdateEnabling();
  if (loading_) return;
  btApply->setEnabled(true);
}

void TformOptions::UpdateEnabling() {
  const HealthEnabling e = HealthEnabling::From(
      cbRemindEvery->isChecked(), cbRemindDone->isChecked(), cbRemindDoneAgain->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{edRemindEvery, edRemindEveryMessage,
                                                    edRemindEverySound, btPlay, btStop})
    w->setEnabled(e.remindEvery);
  for (QWidget* w :
       std::initializer_list<QWidget*>{edRemindDone, cbRemindDoneAgain, edRemindDoneMessage,
                                       edRemindDoneSound, btPlay1, btStop1})
    w->setEnabled(e.remindDone);
  edRemindDoneAgain->setEnabled(e.remindDoneAgain);
  edPauseIdle->setEnabled(cbPauseIdle->isChecked());
}

void TformOptions::UpdateAnimPreview() {
  const bool animated = cbAnimatedIcon->isChecked();
  imAnimIcon->setVisible(animated);
  imIcon->setVisible(!animated);
  if (animated && isVisible())
    animTimer_->start();
  else
    animTimer_->stop();
}

void TformOptions::cbAnimatedIconClick() {
  animFrame_ = 0;
  imAnimIcon->setPixmap(ClockFrame(0));
  UpdateAnimPreview();
}

void TformOptions::ShowPage(int index) {
  if (index < 0 || index >= Notebook->count()) return;
  Notebook->setCurrentIndex(index);
  if (ListView->currentRow() != index) ListView->setCurrentRow(index);
  StatusPanel0->setText(ListView->item(index)->text());
}

bool TformOptions::CustomizeTasks() {
  OpenAtTaskList = true;
  Applied = false;
  exec();
  return Applied;
}

void TformOptions::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

void TformOptions::FormShow() {
  // What the user sees is what is applied: an edit cancelled before is gone.
  LoadControls();
  ShowPage(0);
  FillGroupList();
  if (cbShowIcons->isChecked()) global_.LoadAppIcons(catalogue_);

  // The steps of an activation. They run once per opening: coming back from the information
  // window must not throw away what the user changed and has not applied yet.
  GroupRow = -1;
  cbSelectGroup->hide();
  GroupList->hide();
  grid_->SetTitles({LangString(102), LangString(103), LangString(104)});
  FillTaskGrid();
  grid_->Sort(TaskGridModel::kNameColumn, grid_->sortOrder());
  FitTaskColumns();
  if (grid_->rowCount() > 0) grTasks->setCurrentIndex(grid_->index(0, 1));
  btApply->setEnabled(false);
  ShowPage(OpenAtTaskList ? 2 : 0);
  OpenAtTaskList = false;
  StatusPanel1->clear();
  lUrl->setText(QString::fromLatin1(kHomePage));
  lUrl2->setText(QString::fromLatin1(kHomePage2));
  lEmail->setText(QStringLiteral("mailto:") + QString::fromLatin1(kSupportMail));
  for (LinkLabel* l : {lUrl, lUrl2, lEmail}) l->setAccessibleName(l->text());
  lVersion->setText(LangString(100) + QStringLiteral(": ") + QString::fromLatin1(kVersion));
  UpdateAnimPreview();
  const QString caption = LangString(101);
  RxGradientCaption->setText(caption);
  setWindowTitle(caption);
  if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
    FitToScreen(s->availableGeometry());
  ListView->setFocus();
}

bool TformOptions::event(QEvent* event) {
  // The hint of the control under the mouse goes to the status bar.
  if (event->type() == QEvent::StatusTip) {
    StatusPanel1->setText(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QDialog::event(event);
}

bool TformOptions::eventFilter(QObject* watched, QEvent* event) {
  // An item view does not close itself as a pop-up: without this it would keep the pointer
  // grab until a group is picked.
  if (watched == GroupList && GroupList->isVisible()) {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_F4 ||
          (key->key() == Qt::Key_Up && (key->modifiers() & Qt::AltModifier))) {
        CloseGroupList();
        return true;
      }
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (!GroupList->rect().contains(mouse->position().toPoint())) {
        CloseGroupList();
        return true;
      }
    }
  }
  if (watched == grTasks->viewport() && event->type() == QEvent::Resize) FitTaskColumns();
  if (watched == grTasks && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QModelIndex current = grTasks->currentIndex();
    const bool opens = key->key() == Qt::Key_F4 || key->key() == Qt::Key_Space ||
                       (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
    if (current.isValid() && current.column() == TaskGridModel::kGroupColumn && opens) {
      OpenGroupList();
      return true;
    }
    // Esc in a group cell with its chooser shown ends that edit, as it does in a name cell:
    // it must not reach the dialog, which would close and drop every other change.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
        cbSelectGroup->isVisible()) {
      cbSelectGroup->hide();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TformOptions::reject() {
  // Cancel gives every control its applied value back: the program never sees an edit that
  // was cancelled, and the next Apply does not write it.
  LoadControls();
  GroupList->hide();
  QDialog::reject();
}

void TformOptions::btCancelClick() { reject(); }

void TformOptions::btOKClick() {
  if (btApply->isEnabled() && !btApplyClick()) return;
  accept();
}

bool TformOptions::btApplyClick() {
  try {
    grid_->ClearModified();
    SaveTaskGrid();
    Applied = true;
    StoreControls();
    if (onUpdateTrayIcon) onUpdateTrayIcon();
    core::FormStorage storage;
    const QScreen* s = screen();
    storage.WritePlacement(geometry(), s ? s->geometry().size() : QSize(), false);
    settings_.Save(storage);
    storage.Sync();
    desktop_.SetAutostart(settings_.Bool(QStringLiteral("cbAutoStart.Checked")), executablePath);
    if (!cbShowIcons->isChecked()) global_.ClearIcons();
    btApply->setEnabled(false);
    return true;
  } catch (const core::Error& e) {
    // What was applied stays applied; Apply can be pressed again once the cause is gone.
    btApply->setEnabled(true);
    ShowError(e.message());
    return false;
  }
}

void TformOptions::SaveTaskGrid() {
  grid_->SaveTo(catalogue_);
  catalogue_.Save(cataloguePath_);
  if (onBuildRestrictedList) onBuildRestrictedList();
}

void TformOptions::FillTaskGrid() { grid_->Fill(catalogue_, GroupMask()); }

void TformOptions::FillGroupList() {
  const QSignalBlocker block(lvGroupList);
  lvGroupList->clear();
  for (int i = 0; i < GroupList->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* node = GroupList->topLevelItem(i);
    auto* item = new QListWidgetItem(node->icon(0), node->text(0), lvGroupList);
    item->setData(Qt::UserRole, node->data(0, Qt::UserRole));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
  }
  GroupFilter = GroupMask();
}

quint32 TformOptions::GroupMask() const {
  quint32 mask = 0;
  for (int i = 0; i < 32 && i < lvGroupList->count(); ++i) {
    if (lvGroupList->item(i)->checkState() == Qt::Checked) mask |= 1u << i;
  }
  // Before the list is filled every group shows.
  return lvGroupList->count() == 0 ? 0x7f : mask;
}

void TformOptions::GroupFilterChanged() {
  const quint32 mask = GroupMask();
  if (mask == GroupFilter) return;
  const quint32 before = GroupFilter;
  GroupFilter = mask;
  // The edits so far are kept by applying them before the grid is filled again.
  if (!btApplyClick()) {
    const QSignalBlocker block(lvGroupList);
    for (int i = 0; i < lvGroupList->count(); ++i)
      lvGroupList->item(i)->setCheckState((before & (1u << i)) ? Qt::Checked : Qt::Unchecked);
    GroupFilter = before;
    return;
  }
  FillTaskGrid();
  grid_->Resort();
  FitTaskColumns();
}

void TformOptions::TaskCellSelected(const QModelIndex& current) {
  cbSelectGroup->hide();
  GroupList->hide();
  if (!current.isValid() || current.column() != TaskGridModel::kGroupColumn) return;
  GroupRow = current.row();
  const QRect cell = grTasks->visualRect(current);
  const int h = cell.height() + 1;
  const int w = std::min(h, 16);
  cbSelectGroup->setGeometry(cell.right() - w + 1, cell.top() + 2 - 2, w,
                             std::min(h, cell.height()));
  cbSelectGroup->show();
}

void TformOptions::OpenGroupList() {
  if (GroupRow < 0 || GroupRow >= grid_->rowCount()) return;
  {
    const QSignalBlocker block(GroupList);
    GroupList->setCurrentItem(GroupList->topLevelItem(GroupList->topLevelItemCount() - 1));
    const int group = grid_->GroupOf(GroupRow);
    for (int i = 0; i < GroupList->topLevelItemCount(); ++i) {
      if (GroupList->topLevelItem(i)->data(0, Qt::UserRole).toInt() == group) {
        GroupList->setCurrentItem(GroupList->topLevelItem(i));
        break;
      }
    }
  }
  const QRect cell = grTasks->visualRect(grid_->index(GroupRow, TaskGridModel::kGroupColumn));
  GroupList->move(grTasks->viewport()->mapToGlobal(cell.bottomRight()) - QPoint(4, 4));
  GroupList->show();
  GroupList->setFocus();
}

void TformOptions::CloseGroupList() {
  GroupList->hide();
  grTasks->setFocus();
}

void TformOptions::FitTaskColumns() {
  const QFontMetrics metrics(grTasks->font());
  // The cell's own margins and a little air.
  const int padding = 2 * grTasks->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
  int name = 158;
  for (int r = 0; r < grid_->rowCount(); ++r)
    name = std::max(name, metrics.horizontalAdvance(grid_->row(r).name) + padding);
  const int group = grTasks->columnWidth(TaskGridModel::kGroupColumn);
  const int room = grTasks->viewport()->width() - group;
  // The name never takes more than half, so the paths stay readable too.
  name = std::min(name, std::max(158, room / 2));
  grTasks->setColumnWidth(TaskGridModel::kApplicationColumn, std::max(150, room - name));
  grTasks->setColumnWidth(TaskGridModel::kNameColumn, name);
}

void TformOptions::GroupChosen(QTreeWidgetItem* item) {
  GroupList->hide();
  if (!item || GroupRow < 0 || GroupRow >= grid_->rowCount()) return;
  grid_->SetGroup(GroupRow, item->data(0, Qt::UserRole).toInt());
  btApply->setEnabled(true);
  grTasks->setFocus();
}

QString TformOptions::GetGroupName(int group) const {
  for (int i = 0; i < GroupList->topLevelItemCount(); ++i) {
    if (GroupList->topLevelItem(i)->data(0, Qt::UserRole).toInt() == group)
      return GroupList->topLevelItem(i)->text(0);
  }
  return {};
}

void TformOptions::PlaySoundFile(const QString& setting) {
  if (!options::PlaySoundFile(*player_, setting)) return;
  const SoundPlayer::State state = player_->state();
  if ((state == SoundPlayer::State::NoDevice || state == SoundPlayer::State::Failed) && isVisible())
    ShowError(player_->ErrorText());
}

void TformOptions::StopSound() {
  if (!player_->FileName().isEmpty()) player_->Stop();
}

void TformOptions::btLexorInfoClick() {
  TformLexorInfo info(this);
  info.exec();
}

void TformOptions::ShowError(const QString& message) {
  if (showError)
    showError(message);
  else
    QMessageBox::critical(this, windowTitle(), message);
}

}  // namespace options
