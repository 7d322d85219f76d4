// The statistics window as a person uses it: pages after a cancelled gathering, long names,
// a store that cannot be read, typed dates, screen readers and small screens.
#include "ProgramOutput.h"
#include "StatisticWindowFixture.h"
#include "TestText.h"
#include "statistics/StatisticControls.h"
#include "statistics/TformWait.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>

namespace {

using statistics::TformStatistic;

QString Fixture(const char* name) { return WindowFixtureFile(name); }

class StatisticWindowUseTest : public StatisticWindowFixture {
 protected:
  void SetUp() override {
    StatisticWindowFixture::SetUp();
    store_ = dir_.filePath(S("hg20work.txt"));
    QFile::copy(Fixture("hg20work.txt"), store_);
  }

  // Opens the window on a copy of the store, today being Friday 15 March 2024; errors are
  // kept in errors_.
  TformStatistic& Open() {
    return OpenWindow(store_, {S("anna"), S("bob")}, [this](TformStatistic& w) {
      w.showError = [this](const QString& message) { errors_ << message; };
    });
  }

  QTemporaryDir dir_;
  QString store_;
  QStringList errors_;
};

// While the totals are gathered the detail page shows its own header; after Cancel the table
// shows and so does its button, whichever way the page was asked for.
TEST_F(StatisticWindowUseTest, PageButtonsFollowACancelledGathering) {
  TformStatistic& w = Open();
  bool detailHeader = false, taskRow = true;
  QTimer::singleShot(0, &w, [&] {
    detailHeader = w.pDetail->isVisibleTo(&w);
    taskRow = w.pHeaderTask->isVisibleTo(&w);
    QTest::mouseClick(w.formWait->btCancel, Qt::LeftButton);
  });
  QTest::mouseClick(w.btPage2, Qt::LeftButton);
  EXPECT_TRUE(detailHeader);
  EXPECT_FALSE(taskRow);
  EXPECT_EQ(w.Notebook1->currentIndex(), 0);
  EXPECT_TRUE(w.btPage0->isChecked());
  EXPECT_FALSE(w.btPage2->isChecked());
  EXPECT_TRUE(w.pHeaderTask->isVisibleTo(&w));
  // Esc in the progress window cancels the same way.
  QTimer::singleShot(0, &w, [&] { QTest::keyClick(w.formWait, Qt::Key_Escape); });
  w.btPage2->click();
  EXPECT_EQ(w.Notebook1->currentIndex(), 0);
  EXPECT_TRUE(w.btPage0->isChecked());
  // Not cancelled, the detail list gives each name whole as its tooltip.
  w.btPage2->click();
  ASSERT_EQ(w.Notebook1->currentIndex(), 2);
  ASSERT_GT(w.pageDetail->ListView->topLevelItemCount(), 0);
  const QTreeWidgetItem* first = w.pageDetail->ListView->topLevelItem(0);
  EXPECT_EQ(first->toolTip(0), first->text(0).trimmed());
}

// The week table has the period's rows whenever it shows: after the window opened again on the
// detail page where it was closed, and after the period grew while the detail page showed.
TEST_F(StatisticWindowUseTest, TableAfterTheDetailPageHasThePeriodsRows) {
  {
    TformStatistic& w = Open();
    QTest::mouseClick(w.btPage2, Qt::LeftButton);
    ASSERT_EQ(w.Notebook1->currentIndex(), 2);
    w.SaveFormStorage();
    form_.reset();
  }
  TformStatistic& w = Open();
  ASSERT_EQ(w.Notebook1->currentIndex(), 2);
  QTest::mouseClick(w.btPage0, Qt::LeftButton);
  ASSERT_EQ(w.Notebook1->currentIndex(), 0);
  const int rows = w.model().rows();
  ASSERT_GT(rows, 0);
  EXPECT_EQ(w.pageGrid->RxDrawGrid->verticalHeader()->count(), rows);

  QTest::mouseClick(w.btPage2, Qt::LeftButton);
  w.dateFrom->setDate(QDate(2024, 2, 15));
  QApplication::processEvents();
  ASSERT_GT(w.model().rows(), rows);
  QTest::mouseClick(w.btPage0, Qt::LeftButton);
  EXPECT_EQ(w.pageGrid->RxDrawGrid->verticalHeader()->count(), w.model().rows());
}

// A long task name is shown from its start in the Task field.
TEST_F(StatisticWindowUseTest, LongTaskNameShowsItsStart) {
  catalogue_.Add(S("/usr/bin/gimp\tGNU image manipulation program with a very long name\t1"));
  TformStatistic& w = Open();
  const QList<QTreeWidgetItem*> found =
      w.TreeViewTask1->findItems(S("GNU image"), Qt::MatchStartsWith | Qt::MatchRecursive);
  ASSERT_EQ(found.size(), 1);
  w.TreeViewTask1->setCurrentItem(found.first());
  EXPECT_TRUE(w.cbTask1->text().startsWith(S("GNU image")));
  EXPECT_EQ(w.cbTask1->cursorPosition(), 0);
}

// A store that cannot be read is reported, and the window goes on showing one period: the
// dates, the preset, the table and the totals of what was read before.
TEST_F(StatisticWindowUseTest, FailedLoadKeepsOneConsistentState) {
  TformStatistic& w = Open();
  const QString total = w.lTotal->text();
  const QString cell = Cell(0, 1);
  ASSERT_TRUE(QFile::remove(store_));
  ASSERT_TRUE(QDir().mkdir(store_));
  w.dateFrom->setDate(QDate(2024, 2, 1));
  ASSERT_EQ(errors_.size(), 1);
  EXPECT_EQ(w.dateFrom->date(), QDate(2024, 3, 9));
  EXPECT_EQ(w.dateTo->date(), QDate(2024, 3, 15));
  EXPECT_TRUE(w.mnWeek->isChecked());
  EXPECT_EQ(w.lTotal->text(), total);
  EXPECT_EQ(Cell(0, 1), cell);
  w.mnMonth->trigger();
  EXPECT_EQ(errors_.size(), 2);
  EXPECT_EQ(w.dateFrom->date(), QDate(2024, 3, 9));
  EXPECT_TRUE(w.mnWeek->isChecked());
  EXPECT_FALSE(w.mnMonth->isChecked());
  w.cbUser->setCurrentText(S("bob"));
  EXPECT_EQ(errors_.size(), 3);
  EXPECT_EQ(w.cbUser->currentText(), S("anna"));
  EXPECT_EQ(w.lTotal->text(), total);
  // Once the store reads again, the next change loads it.
  ASSERT_TRUE(QDir().rmdir(store_));
  ASSERT_TRUE(QFile::copy(Fixture("hg20work.txt"), store_));
  w.dateFrom->setDate(QDate(2024, 3, 11));
  EXPECT_EQ(errors_.size(), 3);
  EXPECT_EQ(w.dateFrom->date(), QDate(2024, 3, 11));
  EXPECT_FALSE(w.mnWeek->isChecked());
}

// A date can be typed; a text that is no date gives the shown date back.
TEST_F(StatisticWindowUseTest, DatesCanBeTyped) {
  TformStatistic& w = Open();
  QLineEdit* edit = w.dateFrom->edit();
  EXPECT_FALSE(edit->isReadOnly());
  const QString typed = core::FormatSettings::Current().FormatDate(QDate(2023, 3, 13));
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, typed);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(w.dateFrom->date(), QDate(2023, 3, 13));
  EXPECT_EQ(w.model().dateFrom(), QDate(2023, 3, 13));
  EXPECT_FALSE(w.mnWeek->isChecked());
  for (const char* wrong : {"not a date", "31/02/2024", "01/01/0024"}) {
    edit->selectAll();
    QTest::keyClicks(edit, S(wrong));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(w.dateFrom->date(), QDate(2023, 3, 13)) << wrong;
  }
  edit->selectAll();
  QTest::keyClicks(edit, S("not a date"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(w.dateFrom->date(), QDate(2023, 3, 13));
  EXPECT_EQ(edit->text(), typed);
}

// Types each key where the keyboard focus is at that moment, then Return, as a person does.
void Type(QWidget* dialog, const QString& text) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->isAncestorOf(QApplication::focusWidget()); }));
  for (const QChar c : text) QTest::keyClicks(QApplication::focusWidget(), QString(c));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Runs `act` on the modal dialog that the call after it opens, once that dialog is there, and
// closes the dialog if it is still open afterwards: a case that fails then fails instead of
// leaving the dialog's loop waiting for ever (the dialog may come a moment late under Wine).
void OnDialog(QWidget* context, std::function<void(QWidget*)> act) {
  // A timer of the system rather than a zero timer: on Windows it fires in the dialog's loop also
  // when posted events wait.
  QTimer::singleShot(20, context, [act = std::move(act)] {
    QWidget* dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = QApplication::activeModalWidget()) != nullptr; })) {
      ADD_FAILURE() << "no dialog opened";
      return;
    }
    QPointer<QWidget> open(dialog);
    act(dialog);
    if (open && open->isVisible()) static_cast<QDialog*>(open.data())->reject();
  });
}

// A date typed into the calendar that a double-click opens is the date typed, in the
// window's date format, with its four-digit year.
TEST_F(StatisticWindowUseTest, CalendarTakesATypedDate) {
  TformStatistic& w = Open();
  w.dateTo->setDate(QDate(2026, 12, 31));
  struct C {
    const char* typed;
    QDate expected;
  } cases[] = {{"01/01/2026", QDate(2026, 1, 1)},
               {"29/02/2024", QDate(2024, 2, 29)},
               {"31/12/1999", QDate(1999, 12, 31)},
               {"1/3/24", QDate(2024, 3, 1)}};
  for (const C& c : cases) {
    SCOPED_TRACE(c.typed);
    QString title;
    OnDialog(&w, [&](QWidget* dialog) {
      title = dialog->windowTitle();
      Type(dialog, S(c.typed));
    });
    QTest::mouseDClick(w.dateFrom->edit(), Qt::LeftButton);
    EXPECT_EQ(title, S("Choose date"));
    EXPECT_EQ(w.dateFrom->date(), c.expected);
    EXPECT_EQ(w.dateFrom->text(), core::FormatSettings::Current().FormatDate(c.expected));
    EXPECT_EQ(w.model().dateFrom(), c.expected);
  }
  // A text that is no date keeps the calendar open; Escape then leaves the date as it was.
  const QDate before = w.dateFrom->date();
  bool stayed = false;
  OnDialog(&w, [&](QWidget* dialog) {
    Type(dialog, S("31/02/2024"));
    stayed = dialog->isVisible();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  QTest::mouseDClick(w.dateFrom->edit(), Qt::LeftButton);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(w.dateFrom->date(), before);
}

// Typing an end before the start moves the start, as the calendar would; the start typed
// next is taken as typed.
TEST_F(StatisticWindowUseTest, TypedEndBeforeStartThenStart) {
  TformStatistic& w = Open();
  const auto type = [&](statistics::DateField* field, const char* text) {
    QLineEdit* edit = field->edit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, S(text));
    QTest::keyClick(edit, Qt::Key_Return);
  };
  type(w.dateTo, "01/03/2024");
  EXPECT_EQ(w.dateTo->date(), QDate(2024, 3, 1));
  EXPECT_EQ(w.dateFrom->date(), QDate(2024, 3, 1));
  type(w.dateFrom, "26/02/2024");
  EXPECT_EQ(w.dateFrom->date(), QDate(2024, 2, 26));
  EXPECT_EQ(w.dateFrom->text(), S("26/02/2024"));
  EXPECT_EQ(w.dateTo->date(), QDate(2024, 3, 1));
}

// Every control has a name of its own; the swatches are buttons that a screen reader presses
// and that show the focus; the page buttons' Toggle turns the page as a click does.
TEST_F(StatisticWindowUseTest, ScreenReadersTellTheControlsApart) {
  TformStatistic& w = Open();
  QTest::mouseClick(w.btOptions, Qt::LeftButton);
  QTest::mouseClick(w.btDownUp, Qt::LeftButton);
  const QList<QWidget*> controls{w.cbTask1->dropDownButton(),
                                 w.cbTask2->dropDownButton(),
                                 w.dateFrom->button(),
                                 w.dateTo->button(),
                                 w.lMark1,
                                 w.lMark2,
                                 w.lMark3,
                                 w.edMark2,
                                 w.edMark3};
  std::set<QString> names;
  for (QWidget* control : controls) {
    ASSERT_NE(control, nullptr);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(a, nullptr);
    const QString name = a->text(QAccessible::Name);
    EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
    names.insert(name);
  }
  EXPECT_EQ(names.size(), size_t(controls.size()));

  int asked = -1;
  w.chooseColour = [&](const QColor&) {
    asked = 1;
    return std::optional<QColor>(QColor(0, 0x80, 0));
  };
  QAccessibleInterface* swatch = QAccessible::queryAccessibleInterface(w.lMark2);
  EXPECT_EQ(swatch->role(), QAccessible::Button);
  ASSERT_NE(swatch->actionInterface(), nullptr);
  EXPECT_TRUE(
      swatch->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
  swatch->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QApplication::processEvents();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(w.MarkColour(1), QColor(0, 0x80, 0));
  // The focus shows: the swatch looks different with it.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.lMark3->clearFocus();
  const QImage before = w.lMark3->grab().toImage();
  w.lMark3->setFocus();
  QApplication::processEvents();
  EXPECT_NE(w.lMark3->grab().toImage(), before);

  QAccessibleInterface* page = QAccessible::queryAccessibleInterface(w.btPage1);
  ASSERT_NE(page->actionInterface(), nullptr);
  page->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  QApplication::processEvents();
  EXPECT_EQ(w.Notebook1->currentIndex(), 1);
  EXPECT_TRUE(w.btPage1->isChecked());
  // So do the view buttons of the detail page.
  w.btPage2->click();
  ASSERT_EQ(w.Notebook1->currentIndex(), 2);
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(w.pageDetail->btDetailPage1);
  ASSERT_NE(view->actionInterface(), nullptr);
  view->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(w.detailPage(), 1);
  EXPECT_EQ(w.pageDetail->Notebook2->currentIndex(), 1);
  EXPECT_TRUE(w.pageDetail->btRotate->isVisible());
}

// Where the keyboard focus is in a date field, every object a screen reader finds focused
// there says the field's caption, not nothing.
TEST_F(StatisticWindowUseTest, DateFieldsAreNamedByTheirCaptions) {
  TformStatistic& w = Open();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  struct C {
    statistics::DateField* field;
    QLabel* caption;
  } cases[] = {{w.dateFrom, w.lFrom}, {w.dateTo, w.lTo}};
  for (const C& c : cases) {
    SCOPED_TRACE(c.caption->text().toStdString());
    c.field->edit()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(c.field->edit()->hasFocus());
    int focused = 0;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* a) {
      if (a->state().focused) {
        ++focused;
        EXPECT_EQ(a->text(QAccessible::Name), c.caption->text())
            << a->role() << " " << (a->object() ? a->object()->objectName().toStdString() : "");
      }
      for (int i = 0; i < a->childCount(); ++i)
        if (QAccessibleInterface* child = a->child(i)) walk(child);
    };
    walk(QAccessible::queryAccessibleInterface(&w));
    EXPECT_GE(focused, 1);
  }
}

// The window and horalog-report agree on the totals of a week with time of no known
// application and of the group .Hidden: the detail page's grand total is the report's grand
// total, the table's total (all the time of the period) is the report's total.
TEST_F(StatisticWindowUseTest, TotalsAgreeWithTheReport) {
  const QString data =
      qEnvironmentVariable("HORALOG_TEST_SOURCE") + S("/statistics/fixtures/totals");
  options::TaskCatalogue catalogue;
  catalogue.Load(data + S("/hg20task.txt"));
  form_ = std::make_unique<TformStatistic>(data + S("/hg20work.txt"), catalogue.lines(), clock_);
  TformStatistic& w = *form_;
  w.SetBusy(true);
  w.RestoreFormStorage();
  w.FillUsers({S("anna")}, S("anna"));
  w.show();
  QApplication::processEvents();
  ASSERT_EQ(w.model().dateFrom(), QDate(2024, 3, 9));
  const QString total = w.lTotal->text();
  QTest::mouseClick(w.btPage2, Qt::LeftButton);
  const QString grandTotal = w.pageDetail->lTotal_->text();
  EXPECT_EQ(grandTotal, S("Grand total: 15:00"));
  EXPECT_EQ(total, S("Total: 1 day 01:30"));

  QProcess report;
  report.start(qEnvironmentVariable("HORALOG_BIN") + S("/horalog-report"),
               {S("detail"), S("--user"), S("anna"), S("--from"), S("2024-03-09"), S("--to"),
                S("2024-03-15"), S("--data"), data});
  ASSERT_TRUE(report.waitForFinished(30000));
  const QStringList lines = ProgramOutput(report.readAllStandardOutput()).split(u'\n');
  EXPECT_TRUE(lines.contains(grandTotal)) << lines.join(u'\n').toStdString();
  EXPECT_TRUE(lines.contains(total)) << lines.join(u'\n').toStdString();
}

// The table's picture is a table: coloured and ruled, not a blank box like an empty check box.
TEST_F(StatisticWindowUseTest, TablePictureIsNoBlankBox) {
  for (int size : {16, 32}) {
    const QImage image = statistics::StatisticIcon(statistics::StatisticGlyph::Table)
                             .pixmap(QSize(size, size))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    int opaque = 0, white = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.alpha() < 128) continue;
        ++opaque;
        if (c.lightness() > 235) ++white;
      }
    }
    ASSERT_GT(opaque, 0);
    EXPECT_LT(white * 100 / opaque, 35) << size;
  }
}

// The progress window is a dialog with a title and a close button, and no minimise or
// maximise button.
TEST_F(StatisticWindowUseTest, ProgressWindowIsAPlainDialog) {
  TformStatistic& w = Open();
  const Qt::WindowFlags flags = w.formWait->windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
  // Its close button cancels like the Cancel button.
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  bool cancelled = false;
  QTimer::singleShot(0, &w, [&] {
    w.formWait->close();
    cancelled = w.formWait->Cancelled();
  });
  w.btPage2->click();
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(w.Notebook1->currentIndex(), 0);
}

// The window fits a work area of 1280x720, and at twice the scale on 1280x800 (640x400 and a
// panel) it shrinks: its pages scroll, Print and Close stay in reach.
TEST_F(StatisticWindowUseTest, FitsSmallAndScaledScreens) {
  TformStatistic& w = Open();
  w.FitToScreen(QRect(0, 0, 1280, 720));
  EXPECT_EQ(w.size(), QSize(571, 405));
  const QRect small(0, 24, 640, 376);
  w.FitToScreen(small);
  QApplication::processEvents();
  EXPECT_TRUE(small.contains(w.frameGeometry()));
  EXPECT_LT(w.height(), 405);
  for (QWidget* b : std::initializer_list<QWidget*>{w.btPrint, w.btClose, w.btOptions}) {
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(w.rect().contains(QRect(b->mapTo(&w, QPoint()), b->size())))
        << b->objectName().toStdString();
  }
}

}  // namespace
