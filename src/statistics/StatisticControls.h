#pragma once

#include <QDate>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

class QToolButton;

namespace statistics {

// The small pictures of the statistics window, drawn so that they are sharp at any scale.
enum class StatisticGlyph { Table, Graph, Detail, DropDown, ArrowDown, ArrowUp, None, Total };
QIcon StatisticIcon(StatisticGlyph glyph);

// A date with a calendar: the date can be typed (taken on Return or when the field loses the
// focus; a text that is no date gives the shown date back), and the calendar opens from the
// button, Alt+Down or F4. An empty field reads as no date.
class DateField : public QWidget {
  Q_OBJECT
 public:
  DateField(QWidget* parent, bool markWeekends);

  QDate date() const;
  void setDate(const QDate& date);
  QString text() const;
  // Restoring a stored text; one that is no date leaves the field empty.
  void setText(const QString& text);
  void OpenCalendar();
  // The button's hint in the current language, and the date in its date format.
  void ApplyLanguageTexts();

  QLineEdit* edit() const { return edit_; }
  // Takes the typed text as the date, or shows the date again when the text is no date.
  void TakeTypedDate();
  QToolButton* button() const { return button_; }
  // Tests and scripts choose a date as the calendar would.
  std::function<std::optional<QDate>(const QDate& current)> chooseDate;

 signals:
  void dateChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::optional<QDate> RunCalendar(const QDate& current);

  QLineEdit* edit_;
  QToolButton* button_;
  QDate date_;
  bool markWeekends_;
};

// A read-only edit that drops down a tree and shows the text of the selected node.
class ComboTreeEdit : public QLineEdit {
  Q_OBJECT
 public:
  ComboTreeEdit(QWidget* parent, QTreeWidget* tree);

  QTreeWidget* tree() const { return tree_; }
  void DropDown();
  void CloseUp();
  bool droppedDown() const;
  // The drop-down button's hint in the current language.
  void ApplyLanguageTexts();
  // The drop-down button's own name for screen readers (each picker has one).
  void SetDropDownName(const QString& name);
  QToolButton* dropDownButton() const { return dropButton_; }

 signals:
  // A node was chosen in the drop-down (click, Return).
  void afterSelect();
  // A key was released in the edit.
  void keyUp(int key);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose();

  QTreeWidget* tree_;
  QAction* drop_;
  QToolButton* dropButton_ = nullptr;
};

// A colour swatch of the day marks: a label that acts as a button (click, Space, Return and a
// screen reader's Press) and shows where the keyboard focus is.
class MarkSwatch : public QLabel {
  Q_OBJECT
 public:
  MarkSwatch(const QString& text, QWidget* parent);
  void click() { emit clicked(); }

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

// Selects the next (or previous) node in tree order, whether or not its group is expanded;
// false when there is none.
bool StepTreeSelection(QTreeWidget* tree, bool down);

}  // namespace statistics
