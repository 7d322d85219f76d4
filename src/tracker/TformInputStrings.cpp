#include "tracker/TformInputStrings.h"

#include "localisation/LangString.h"
#include "tracker/AccessibleNames.h"
#include "tracker/Glyphs.h"
#include "tracker/TrackerTexts.h"
#include "tracker/WindowPlacer.h"
#include "tracker/WindowRules.h"
#include "tracker/YesNoBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>

namespace tracker {

namespace {

QToolButton* Button(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(text);
  b->setAutoRaise(true);
  b->setGeometry(geometry);
  return b;
}

}  // namespace

TformInputStrings::TformInputStrings(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("formInputStrings"));
  QFont f = font();
  f.setPixelSize(11);
  setFont(f);

  pCanEdit = new QFrame(this);
  pCanEdit->setObjectName(QStringLiteral("pCanEdit"));
  pCanEdit->setGeometry(0, 0, 185, 11);
  btDelete = Button(pCanEdit, "btDelete", QString(), QRect(172, 0, 11, 11));
  btDelete->setIcon(GlyphIcon(Glyph::Close, QColor(0xa0, 0x20, 0x20)));
  btDelete->setIconSize(QSize(9, 9));
  btDelete->setToolTip(QStringLiteral("Delete the selected entry"));

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setGeometry(0, 0, 185, 77);
  lbUsers = new QListWidget(Panel1);
  lbUsers->setAccessibleName(TrackerString(kChoicesName));  // the caption names it once shown
  lbUsers->setObjectName(QStringLiteral("lbUsers"));
  lbUsers->setGeometry(4, 3, 121, 56);
  Label1 = new QLabel(QStringLiteral("&New"), Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(4, 59, 26, 16);
  edUser = new QLineEdit(Panel1);
  edUser->setObjectName(QStringLiteral("edUser"));
  edUser->setGeometry(30, 59, 95, 16);
  Label1->setBuddy(edUser);
  btOk = Button(Panel1, "btOk", QStringLiteral("Ok"), QRect(129, 3, 52, 22));
  btCancel = Button(Panel1, "btCancel", QStringLiteral("Cancel"), QRect(129, 28, 52, 22));
  // Flat, they would read as labels until the mouse is over them.
  for (QToolButton* b : {btOk, btCancel}) b->setAutoRaise(false);
  setFixedWidth(185);
  lbUsers->installEventFilter(this);

  connect(btOk, &QToolButton::clicked, this, &TformInputStrings::btOkClick);
  connect(btCancel, &QToolButton::clicked, this, &QDialog::reject);
  connect(btDelete, &QToolButton::clicked, this, &TformInputStrings::btDeleteClick);
  connect(lbUsers, &QListWidget::itemClicked, this, &TformInputStrings::lbUsersClick);
  // A double click is Ok with the list in focus: the entry clicked is the choice.
  connect(lbUsers, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    edUser->setText(item->text());
    accept();
  });
  connect(edUser, &QLineEdit::returnPressed, this, &TformInputStrings::btOkClick);

  confirmDelete = [this](const QString& entry) {
    // The question is in the body, where it is not cut as a narrow box's title would be.
    return AskYesNo(this, QMessageBox::Question, localisation::LangString(35),
                    TrackerString(kDeleteEntry).arg(entry), QMessageBox::Yes);
  };

  LexorLang1 = new localisation::TLexorLang(this);
  // The caption is the caller's, the list and the field hold the user's own texts.
  LexorLang1->SetLocalRules({QStringLiteral("-TformInputStrings.Caption"),
                             QStringLiteral("-TEdit.Text"), QStringLiteral("-lbUsers")});
  LexorLang1->AfterTrans = [this](const QString&) {
    PlaceNewField();
    tracker::NameControls(this);
    if (windowTitle().isEmpty()) lbUsers->setAccessibleName(TrackerString(kChoicesName));
  };
  LexorLang1->Loaded();
}

void TformInputStrings::PlaceNewField() {
  // The label in front of the field takes what its text needs ("&Nouveau" is longer than
  // "&New"); the field keeps its right edge under the list's.
  Label1->resize(std::max(26, Label1->sizeHint().width() + 2), Label1->height());
  const int left = Label1->x() + Label1->width();
  edUser->setGeometry(left, edUser->y(), lbUsers->x() + lbUsers->width() - left, edUser->height());
}

std::optional<QString> TformInputStrings::ChooseString(const QString& caption,
                                                       const QStringList& items, bool canEdit,
                                                       const QRect& owner) {
  setWindowTitle(caption);
  lbUsers->setAccessibleName(caption);
  FitWidthToTitle(caption);
  pCanEdit->setVisible(canEdit);
  const int extra = canEdit ? pCanEdit->height() : 0;
  Panel1->move(0, extra);
  setFixedHeight(Panel1->height() + extra);
  if (placer) {
    const QRect frame = placer->FrameRect(this);
    placer->Place(this, ChoicePosition(owner, frame.size(), placer->WorkAreaFor(owner)),
                  Qt::BottomRightCorner);
  } else {
    const QScreen* s = QGuiApplication::screenAt(owner.center());
    const QRect area = s ? s->availableGeometry() : QRect(QPoint(0, 0), owner.bottomRight());
    move(ChoicePosition(owner, frameGeometry().size(), area));
  }
  edUser->clear();
  lbUsers->clear();
  lbUsers->addItems(items);
  SelectFirst();
  edUser->setFocus();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return edUser->text();
}

void TformInputStrings::FitWidthToTitle(const QString& caption) {
  // The window manager cuts a title that is wider than the window: the dialog grows for it,
  // and the list, the field and the buttons move with its right edge.
  // Title bars use a bold face, and the window manager's icon and buttons take their room.
  QFont font = QApplication::font();
  font.setBold(true);
  const int w = std::max(185, QFontMetrics(font).horizontalAdvance(caption) + 110);
  setFixedWidth(w);
  pCanEdit->resize(w, pCanEdit->height());
  Panel1->resize(w, Panel1->height());
  btDelete->move(w - 13, btDelete->y());
  for (QToolButton* b : {btOk, btCancel}) b->move(w - 56, b->y());
  lbUsers->resize(w - 64, lbUsers->height());
  PlaceNewField();
}

bool TformInputStrings::eventFilter(QObject* watched, QEvent* event) {
  // Return in the list chooses the entry, as Ok does.
  if (watched == lbUsers && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ChooseFromList();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

QStringList TformInputStrings::items() const {
  QStringList list;
  for (int i = 0; i < lbUsers->count(); ++i) list << lbUsers->item(i)->text();
  return list;
}

void TformInputStrings::SelectFirst() {
  if (lbUsers->count() == 0) return;
  lbUsers->setCurrentRow(0);
  lbUsersClick();
}

void TformInputStrings::btOkClick() {
  // Choosing a user, an empty field with an entry highlighted means that entry: the field
  // starts empty, and a click in the list only highlights.
  if (!lbUsers->hasFocus() && pCanEdit->isHidden() && edUser->text().isEmpty() &&
      lbUsers->currentItem() && lbUsers->currentItem()->isSelected()) {
    ChooseFromList();
    return;
  }
  if (!lbUsers->hasFocus()) {
    // A typed text joins the list; the caller's sorted list drops a repeat.
    lbUsers->addItem(edUser->text());
    accept();
    return;
  }
  ChooseFromList();
}

void TformInputStrings::ChooseFromList() {
  if (QListWidgetItem* item = lbUsers->currentItem(); item && item->isSelected()) {
    edUser->setText(item->text());
    accept();
  }
}

void TformInputStrings::lbUsersClick() {
  if (!pCanEdit->isHidden()) {
    if (QListWidgetItem* item = lbUsers->currentItem()) {
      edUser->setText(item->text());
      // Typing replaces the copied entry rather than adding to it.
      edUser->selectAll();
    }
  }
}

void TformInputStrings::btDeleteClick() {
  QListWidgetItem* item = lbUsers->currentItem();
  if (item && item->isSelected() && confirmDelete(item->text())) delete item;
  SelectFirst();
  // Back to the field, its text selected, so that what is typed next is the new text.
  edUser->setFocus(Qt::OtherFocusReason);
  edUser->selectAll();
}

}  // namespace tracker
