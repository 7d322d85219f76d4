#include "options/TformOptions.h"

#include "core/Error.h"
#include "core/FormStorage.h"
#include "localisation/LangString.h"
#include "localisation/LexorLang.h"
#include "options/FileNameEdit.h"
#include "options/HealthAlarm.h"
#include "options/OptionsStrings.h"
#include "options/QtSoundPlayer.h"
#include "options/TformGlobal.h"
#include "options/TformLexorInfo.h"
#include "widgets/Named.h"
#include "widgets/WindowFit.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QVBoxLayout>

namespace options {

using localisation::LangString;
using widgets::Named;

TformOptions::TformOptions(OptionSettings& settings, TaskCatalogue& catalogue,
                           QString cataloguePath, platform::Desktop& desktop, TformGlobal& global,
                           std::unique_ptr<SoundPlayer> player, QWidget* parent)
    : QDialog(parent),
      executablePath(QCoreApplication::applicationFilePath()),
      settings_(settings),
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
  CreatePages(catalogue, std::move(cataloguePath));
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

void TformOptions::CreatePages(TaskCatalogue& catalogue, QString cataloguePath) {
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
  Notebook->addWidget(horalogPage_ = new OptionsHoralogPage(desktop_));
  Notebook->addWidget(healthPage_ = new OptionsHealthPage);
  Notebook->addWidget(taskPage_ = new OptionsTaskPage(catalogue, std::move(cataloguePath), global_,
                                                      horalogPage_->cbShowIcons));
  Notebook->addWidget(aboutPage_ = new OptionsAboutPage);
  pages_ = {horalogPage_, healthPage_, taskPage_, aboutPage_};
  // The pages' controls are the dialog's, under the same names; what the pages ask for, the
  // dialog does: Apply, the sound player, the information window.
  static_cast<HoralogControls&>(*this) = *horalogPage_;
  static_cast<HealthControls&>(*this) = *healthPage_;
  static_cast<TaskListControls&>(*this) = *taskPage_;
  static_cast<AboutControls&>(*this) = *aboutPage_;
  for (OptionsPage* page : pages_) {
    connect(page, &OptionsPage::changed, this, &TformOptions::SettingChanged);
    connect(page, &OptionsPage::playRequested, this, &TformOptions::PlaySoundFile);
    connect(page, &OptionsPage::stopRequested, this, &TformOptions::StopSound);
  }
  taskPage_->apply = [this] { return btApplyClick(); };
  connect(btLexorInfo, &QPushButton::clicked, this, &TformOptions::btLexorInfoClick);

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

void TformOptions::ApplyLanguageTexts() {
  // What each page fills itself: the designed reminder messages, the names that come from
  // captions, the groups and the grid's titles.
  for (OptionsPage* page : pages_) page->ApplyLanguageTexts();
  // Hints: the translator gives the tool tips; the status bar and screen readers follow them.
  for (QWidget* w : findChildren<QWidget*>()) {
    if (w->statusTip().isEmpty() || w->toolTip().isEmpty()) continue;
    w->setStatusTip(w->toolTip());
    w->setAccessibleDescription(w->toolTip());
  }
  for (FileNameEdit* e : findChildren<FileNameEdit*>()) e->ApplyLanguageTexts();
  // Controls named by the label beside them.
  for (QLabel* l : findChildren<QLabel*>())
    if (l->buddy()) l->buddy()->setAccessibleName(l->text());
  ListView->setAccessibleName(LangString(kStrPages));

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

void TformOptions::LoadControls() {
  for (OptionsPage* page : pages_) page->Load(settings_);
}

void TformOptions::StoreControls() {
  for (OptionsPage* page : pages_) page->Store(settings_);
}

void TformOptions::SettingChanged() { btApply->setEnabled(true); }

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
  taskPage_->Opening();
  btApply->setEnabled(false);
  ShowPage(OpenAtTaskList ? 2 : 0);
  OpenAtTaskList = false;
  StatusPanel1->clear();
  aboutPage_->Opening();
  horalogPage_->UpdateAnimPreview();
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
    taskPage_->SaveTasks();
    if (onBuildRestrictedList) onBuildRestrictedList();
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
