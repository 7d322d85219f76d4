#include "statistics/StatisticControls.h"

#include "core/FormatSettings.h"
#include "localisation/AppLanguage.h"
#include "localisation/LangString.h"
#include "localisation/MessageTranslator.h"
#include "statistics/StatisticTexts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QSignalBlocker>
#include <QTextCharFormat>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace statistics {

namespace {

QPixmap Draw(StatisticGlyph glyph, int size, qreal ratio) {
  QPixmap pixmap(QSize(size, size) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 16.0, size / 16.0);
  const QColor ink(0x20, 0x20, 0x20);
  p.setPen(QPen(ink, 1.0));
  switch (glyph) {
    case StatisticGlyph::Table: {
      // A small spreadsheet: a pink title row, blue cells and dark rules, so that it never
      // reads as an empty check box.
      const QRectF frame(1.5, 2.5, 13, 11);
      p.fillRect(frame, QColor(0x9c, 0xc4, 0xf0));
      p.fillRect(QRectF(1.5, 2.5, 13, 3.5), QColor(0xff, 0x60, 0xb0));
      p.fillRect(QRectF(1.5, 6, 3.5, 7.5), QColor(0xff, 0xc8, 0x60));
      p.setPen(QPen(ink, 1.0));
      for (double x : {5.0, 8.5, 11.5}) p.drawLine(QPointF(x, 2.5), QPointF(x, 13.5));
      for (double y : {6.0, 9.5}) p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
      p.setBrush(Qt::NoBrush);
      p.drawRect(frame);
      break;
    }
    case StatisticGlyph::Graph:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x30, 0x60, 0xc0));
      p.drawRect(QRectF(2, 8, 3, 6));
      p.setBrush(QColor(0xd0, 0x30, 0x30));
      p.drawRect(QRectF(6.5, 3, 3, 11));
      p.setBrush(QColor(0x30, 0xa0, 0x40));
      p.drawRect(QRectF(11, 6, 3, 8));
      p.setPen(QPen(ink, 1.0));
      p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
      break;
    case StatisticGlyph::Detail:
      p.setBrush(QColor(0xf0, 0xc0, 0x30));
      p.drawPie(QRectF(1.5, 3.5, 9, 9), 90 * 16, 120 * 16);
      p.setBrush(QColor(0x30, 0x60, 0xc0));
      p.drawPie(QRectF(1.5, 3.5, 9, 9), 210 * 16, 240 * 16);
      for (double y : {4.5, 8.0, 11.5}) p.drawLine(QPointF(12, y), QPointF(15, y));
      break;
    case StatisticGlyph::DropDown:
    case StatisticGlyph::ArrowDown: {
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      QPainterPath path;
      path.moveTo(3.5, 5.5);
      path.lineTo(12.5, 5.5);
      path.lineTo(8, 11);
      path.closeSubpath();
      p.drawPath(path);
      break;
    }
    case StatisticGlyph::ArrowUp: {
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      QPainterPath path;
      path.moveTo(3.5, 10.5);
      path.lineTo(12.5, 10.5);
      path.lineTo(8, 5);
      path.closeSubpath();
      p.drawPath(path);
      break;
    }
    case StatisticGlyph::None:
      p.setPen(QPen(QColor(0xa0, 0x20, 0x20), 1.6));
      p.drawEllipse(QRectF(3, 3, 10, 10));
      p.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 4.5));
      break;
    case StatisticGlyph::Total:
      p.setBrush(QColor(0xff, 0xf0, 0xa0));
      p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      p.drawLine(QPointF(8, 8), QPointF(8, 4));
      p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
      break;
  }
  return pixmap;
}

// A date typed in the window's date format. Years before the store can hold anything would
// make a period of centuries to read, and are no date here.
std::optional<QDate> TypedDate(const QString& text) {
  const std::optional<QDate> typed =
      core::FormatSettings::Current().ParseDate(text.trimmed(), QDate::currentDate());
  if (!typed || !typed->isValid() || typed->year() < 1900) return std::nullopt;
  return typed;
}

// Passes what is typed on the calendar's days to the date edit above them, so that a date
// typed there reads in the window's own date format.
class TypeIntoEdit : public QObject {
 public:
  TypeIntoEdit(QObject* parent, QLineEdit* edit) : QObject(parent), edit_(edit) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.isEmpty() || !text.front().isPrint() || text.front().isSpace() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
      return QObject::eventFilter(watched, event);
    // The first key starts a new date, as typing over a selected field does.
    if (!edit_->hasFocus()) {
      edit_->setFocus();
      edit_->selectAll();
    }
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), text);
    QCoreApplication::sendEvent(edit_, &copy);
    return true;
  }

 private:
  QLineEdit* edit_;
};

}  // namespace

QIcon StatisticIcon(StatisticGlyph glyph) {
  QIcon icon;
  for (qreal ratio : {1.0, 2.0}) icon.addPixmap(Draw(glyph, 16, ratio));
  return icon;
}

DateField::DateField(QWidget* parent, bool markWeekends)
    : QWidget(parent), markWeekends_(markWeekends) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  edit_ = new QLineEdit(this);
  edit_->setTextMargins(0, 0, 0, 0);
  connect(edit_, &QLineEdit::editingFinished, this, &DateField::TakeTypedDate);
  button_ = new QToolButton(this);
  button_->setIcon(StatisticIcon(StatisticGlyph::DropDown));
  button_->setFocusPolicy(Qt::NoFocus);
  ApplyLanguageTexts();
  layout->addWidget(edit_, 1);
  layout->addWidget(button_);
  setFocusProxy(edit_);
  edit_->installEventFilter(this);
  connect(button_, &QToolButton::clicked, this, &DateField::OpenCalendar);
}

void DateField::ApplyLanguageTexts() {
  const QString hint = localisation::LangString(sChooseDate);
  button_->setToolTip(hint);
  button_->setAccessibleName(hint);
  // The date stays; only how it reads follows the language's date format.
  const QSignalBlocker block(this);
  edit_->setText(date_.isValid() ? core::FormatSettings::Current().FormatDate(date_) : QString());
}

QDate DateField::date() const { return date_; }

void DateField::TakeTypedDate() {
  const QString shown =
      date_.isValid() ? core::FormatSettings::Current().FormatDate(date_) : QString();
  if (edit_->text() == shown) return;
  const std::optional<QDate> typed = TypedDate(edit_->text());
  if (typed) {
    setDate(*typed);
    // The date reads in the format of the language, whatever the user typed.
    edit_->setText(core::FormatSettings::Current().FormatDate(date_));
    return;
  }
  QApplication::beep();
  edit_->setText(shown);
}

QString DateField::text() const { return edit_->text(); }

void DateField::setDate(const QDate& date) {
  const QString text =
      date.isValid() ? core::FormatSettings::Current().FormatDate(date) : QString();
  const bool changed = date.isValid() != date_.isValid() || date != date_;
  date_ = date.isValid() ? date : QDate();
  if (text != edit_->text()) edit_->setText(text);
  if (!changed) return;
  emit dateChanged();
}

void DateField::setText(const QString& text) {
  const core::FormatSettings& formats = core::FormatSettings::Current();
  std::optional<QDate> d = formats.ParseDate(text.trimmed(), QDate::currentDate());
  if (!d) {
    // A period stored under another language may be written with its date separator.
    QString same = text.trimmed();
    for (const QChar c : {u'.', u'/', u'-'}) same.replace(c, formats.dateSeparator);
    d = formats.ParseDate(same, QDate::currentDate());
  }
  setDate(d ? *d : QDate());
}

bool DateField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Space is typed: dates may be written with blanks.
    if (key->key() == Qt::Key_F4 ||
        (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
      OpenCalendar();
      return true;
    }
  }
  if (watched == edit_ && event->type() == QEvent::MouseButtonDblClick) {
    OpenCalendar();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void DateField::OpenCalendar() {
  const QDate current = date().isValid() ? date() : QDate::currentDate();
  const std::optional<QDate> chosen = chooseDate ? chooseDate(current) : RunCalendar(current);
  if (chosen) setDate(*chosen);
}

std::optional<QDate> DateField::RunCalendar(const QDate& current) {
  QDialog dialog(this);
  dialog.setWindowTitle(localisation::LangString(sChooseDate));
  auto* layout = new QVBoxLayout(&dialog);
  // The date as text, in the same format as the field that opened the calendar. The
  // calendar's own typing reads its locale's short format, where 01/01/2026 is a month, a day
  // and a two-digit year that ended in 1900.
  auto* typed = new QLineEdit(&dialog);
  typed->setObjectName(QStringLiteral("CalendarDate"));
  typed->setAccessibleName(localisation::LangString(sChooseDate));
  layout->addWidget(typed);
  auto* calendar = new QCalendarWidget(&dialog);
  calendar->setObjectName(QStringLiteral("Calendar"));
  calendar->setGridVisible(true);
  calendar->setMinimumDate(QDate(1900, 1, 1));
  calendar->setDateEditEnabled(false);
  // Month and day names in the chosen language, where Qt knows it.
  const QString language = localisation::QtLanguageCode(localisation::AppLanguage().LangFileName());
  if (!language.isEmpty()) calendar->setLocale(QLocale(language));
  calendar->setSelectedDate(current);
  calendar->setFirstDayOfWeek(Qt::Monday);
  QTextCharFormat weekend;
  if (markWeekends_) {
    weekend.setForeground(QColor(0xc0, 0x00, 0x00));
    weekend.setBackground(QColor(0xe8, 0xe8, 0xe8));
  } else {
    weekend.setForeground(calendar->palette().color(QPalette::Text));
  }
  calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
  calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
  layout->addWidget(calendar);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(buttons);

  const core::FormatSettings& formats = core::FormatSettings::Current();
  typed->setText(formats.FormatDate(calendar->selectedDate()));
  // The calendar follows a date as soon as it reads as one; the text stays as typed.
  bool typing = false;
  connect(typed, &QLineEdit::textEdited, &dialog, [&](const QString& text) {
    if (const std::optional<QDate> d = TypedDate(text)) {
      typing = true;
      calendar->setSelectedDate(*d);
      typing = false;
    }
  });
  connect(calendar, &QCalendarWidget::selectionChanged, &dialog, [&] {
    if (!typing) typed->setText(formats.FormatDate(calendar->selectedDate()));
  });
  if (auto* days = calendar->findChild<QAbstractItemView*>())
    days->installEventFilter(new TypeIntoEdit(&dialog, typed));
  // OK, Return (OK is the default button) and a chosen day take the date typed; a text that
  // is no date is not taken.
  const auto take = [&] {
    if (typed->text().trimmed() == formats.FormatDate(calendar->selectedDate()) ||
        TypedDate(typed->text())) {
      dialog.accept();
      return;
    }
    QApplication::beep();
    typed->setFocus();
    typed->selectAll();
  };
  connect(buttons, &QDialogButtonBox::accepted, &dialog, take);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  connect(calendar, &QCalendarWidget::activated, &dialog, take);
  calendar->setFocus();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  if (const std::optional<QDate> d = TypedDate(typed->text())) return d;
  return calendar->selectedDate();
}

ComboTreeEdit::ComboTreeEdit(QWidget* parent, QTreeWidget* tree) : QLineEdit(parent), tree_(tree) {
  setReadOnly(true);
  drop_ = addAction(StatisticIcon(StatisticGlyph::DropDown), QLineEdit::TrailingPosition);
  for (QToolButton* b : findChildren<QToolButton*>())
    if (b->defaultAction() == drop_) dropButton_ = b;
  // A long name is read from its start, like any other field.
  connect(this, &QLineEdit::textChanged, this, [this] { setCursorPosition(0); });
  ApplyLanguageTexts();
  connect(drop_, &QAction::triggered, this, [this] { droppedDown() ? CloseUp() : DropDown(); });
  tree_->setParent(this, Qt::Popup);
  tree_->setHeaderHidden(true);
  tree_->setIndentation(19);
  tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setFixedSize(304, 162);
  tree_->installEventFilter(this);
  tree_->viewport()->installEventFilter(this);
  connect(tree_, &QTreeWidget::itemClicked, this, [this] { Choose(); });
}

void ComboTreeEdit::ApplyLanguageTexts() { drop_->setToolTip(localisation::LangString(sOpenList)); }

void ComboTreeEdit::SetDropDownName(const QString& name) {
  drop_->setText(name);
  if (dropButton_) dropButton_->setAccessibleName(name);
}

bool ComboTreeEdit::droppedDown() const { return tree_->isVisible(); }

void ComboTreeEdit::DropDown() {
  QPoint below = mapToGlobal(QPoint(0, height()));
  if (const QScreen* s = screen()) {
    const QRect area = s->availableGeometry();
    if (below.y() + tree_->height() > area.bottom())
      below.setY(mapToGlobal(QPoint(0, 0)).y() - tree_->height());
    below.setX(std::clamp(below.x(), area.left(), std::max(area.left(), area.right() - 304)));
  }
  tree_->move(below);
  tree_->show();
  tree_->setFocus();
  if (QTreeWidgetItem* item = tree_->currentItem()) tree_->scrollToItem(item);
}

void ComboTreeEdit::CloseUp() {
  if (tree_->isVisible()) tree_->hide();
}

void ComboTreeEdit::Choose() {
  CloseUp();
  setFocus();
  emit afterSelect();
}

void ComboTreeEdit::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier) ||
      event->key() == Qt::Key_F4) {
    DropDown();
    return;
  }
  // Up and Down step the selection when the key is released.
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) return;
  QLineEdit::keyPressEvent(event);
}

void ComboTreeEdit::keyReleaseEvent(QKeyEvent* event) {
  QLineEdit::keyReleaseEvent(event);
  if (!(event->modifiers() & Qt::AltModifier)) emit keyUp(event->key());
}

void ComboTreeEdit::mousePressEvent(QMouseEvent* event) {
  QLineEdit::mousePressEvent(event);
  if (!droppedDown()) DropDown();
}

bool ComboTreeEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tree_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Choose();
        return true;
      case Qt::Key_Escape:
      case Qt::Key_F4:
        CloseUp();
        setFocus();
        return true;
      default:
        break;
    }
  }
  return QLineEdit::eventFilter(watched, event);
}

namespace {

// A swatch reads as a button with the Press action of a button.
class MarkSwatchAccessible : public QAccessibleWidget {
 public:
  explicit MarkSwatchAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& action) override {
    if (action == pressAction() && widget()->isEnabled())
      QMetaObject::invokeMethod(
          widget(), [w = widget()] { static_cast<MarkSwatch*>(w)->click(); }, Qt::QueuedConnection);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return widget()->accessibleName();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* SwatchFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("statistics::MarkSwatch") && object && object->isWidgetType())
    return new MarkSwatchAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

MarkSwatch::MarkSwatch(const QString& text, QWidget* parent) : QLabel(text, parent) {
  static const bool installed = [] {
    QAccessible::installFactory(SwatchFactory);
    return true;
  }();
  Q_UNUSED(installed);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void MarkSwatch::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}

void MarkSwatch::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
      event->key() == Qt::Key_Enter) {
    click();
    return;
  }
  QLabel::keyPressEvent(event);
}

void MarkSwatch::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  QPainter p(this);
  p.setPen(QPen(palette().color(QPalette::Highlight), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(1, 1, -1, -1));
}

void MarkSwatch::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  update();
}

void MarkSwatch::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  update();
}

bool StepTreeSelection(QTreeWidget* tree, bool down) {
  QTreeWidgetItem* current = tree->currentItem();
  if (!current) return false;
  QTreeWidgetItemIterator it(current);
  down ? ++it : --it;
  if (!*it) return false;
  tree->setCurrentItem(*it);
  return true;
}

}  // namespace statistics
