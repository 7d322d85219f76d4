#pragma once

#include "core/Clock.h"
#include "core/SortedStrings.h"
#include "statistics/DetailPage.h"
#include "statistics/GraphPage.h"
#include "statistics/StatisticControls.h"
#include "statistics/StatisticModel.h"
#include "statistics/StatisticSettings.h"
#include "statistics/TaskPicker.h"
#include "statistics/TrepDetail.h"
#include "statistics/WeekTable.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <optional>

namespace localisation {
class TLexorLang;
}  // namespace localisation

namespace statistics {

class DetailPage;
class GraphPage;
class TaskPicker;
class TformWait;
class WeekTablePage;

// What the statistics window borrows from the rest of the program: the option that shows
// application icons, the group names and pictures, the icon cache, and the options dialog
// at its task list. Every hook may stay empty.
struct StatisticServices {
  // "Show in statistics icons from applications"
  std::function<bool()> showIcons = {};
  // GetGroupName; the designed names when empty.
  std::function<QString(int group)> groupName = {};
  // Brings the icon cache up to date (LoadAppIcons).
  std::function<void()> loadAppIcons = {};
  // The seven group pictures, by group number (ilGroups).
  std::function<QList<QIcon>()> groupPictures = {};
  // The icon cache: application paths each followed by a TAB (slIcons), and the icons at the
  // same positions (ilIcons).
  std::function<const core::SortedStrings*()> iconList = {};
  std::function<QList<QIcon>()> appIcons = {};
  // Opens the options dialog at its task list; true when the user applied changes.
  std::function<bool()> customizeTasks = {};
  // Prints the current page in place of the window's own reports and preview.
  std::function<void()> print = {};
  // Opens the help file at a topic number (F1).
  std::function<void(int topic)> help = {};
};

// The statistics window: one user's time for all work, a group or a task over a period,
// as a week table, a graph or the detail of the tasks, optionally compared with a second
// selection. The pages (WeekTablePage, GraphPage, DetailPage) and the two task pickers are
// widgets of their own; printing is in ReportPreview.
class TformStatistic : public QDialog {
  Q_OBJECT
 public:
  TformStatistic(QString storePath, const core::SortedStrings& catalogue, const core::Clock& clock,
                 StatisticServices services = {}, QWidget* parent = nullptr);
  ~TformStatistic() override;

  bool Busy() const { return model_.Busy(); }
  void SetBusy(bool busy) { model_.SetBusy(busy); }
  StatisticModel& model() { return model_; }
  const StatisticModel& model() const { return model_; }

  // The opener's steps: the stored properties, the users, and storing them again at the end.
  void RestoreFormStorage();
  void SaveFormStorage() const;
  void FillUsers(const QStringList& users, const QString& currentUser);
  // The store was written meanwhile: the table is painted again, nothing is reloaded.
  void RepaintTable();

  // What the settings hold, read from the controls.
  StatisticSettings CurrentSettings() const;
  void ApplySettings(const StatisticSettings& settings);

  // Handlers, public so that the program's pieces and the tests can drive them.
  void FormShow();
  void btPage0Click() { ShowPage(0); }
  void btPage1Click() { ShowPage(1); }
  void btPage2Click() { ShowPage(2); }
  void Notebook1PageChanged();
  void UpdatePanels();
  void btOptionsClick();
  // A mark's swatch was clicked (0 to 2): its colour is chosen.
  void lMark2Click(int mark);
  // The hours of a mark changed.
  void edMark2Change();
  void popDatesPopup();
  // A period preset of popDates was chosen.
  void mnMonthClick(PeriodPreset preset);
  // A date of the period changed.
  void dateToChange();
  // Reloads the table for the inputs shown (named after the user list, its first caller).
  void cbUserChange();
  void BuildTaskLists();
  QString GetSelectedKey(const QTreeWidget* tree) const;
  QString GetSelectedText(const QTreeWidget* tree) const;
  // Either picker: a new selection, a node chosen in the drop-down, a key released in the
  // edit (Up and Down step through the tree).
  void TreeViewTask1Change();
  void TreeViewTask1AfterSelect();
  void cbTask1KeyUp(ComboTreeEdit* edit, int key);
  void btDownUpClick();
  void btCustomizeTasksClick();

  // Painting of the two grids of the table page, cell by cell.
  void RxDrawGridDrawCell(QPainter& painter, const QRect& rect, int column, int row) const;
  void gridWeekDrawCell(QPainter& painter, const QRect& rect, int column) const;
  const std::array<QString, StatisticModel::kColumns>& DayTitles() const { return dayTitles_; }

  // The graph and detail pages fill themselves from the model when they are shown.
  void FillChart() { pageGraph->FillChart(); }
  void FillDetail() { pageDetail->FillDetail(); }
  int detailPage() const { return pageDetail->detailPage(); }

  // Copy: the figures of the week table or of the detail list on the clipboard, as a
  // spreadsheet pastes them.
  QString CopyText(QWidget* view) const;
  void CopyFigures(QWidget* view);
  QAction* acCopyTable;   // Ctrl+C in the week table
  QAction* acCopyDetail;  // Ctrl+C in the detail list
  QAction* acCopyLegend;  // Ctrl+C in the pie's legend

  // Printing: the report of the current page, shown in the print preview.
  void btPrintClick();
  ReportTitleTexts ReportTitle() const;
  std::unique_ptr<reports::BandedReport> CreateReport();
  std::vector<DetailRow> DetailRows() const { return pageDetail->DetailRows(); }
  // Stand-ins for tests: the information box and the print preview.
  std::function<void(const QString& title, const QString& text)> showMessage;
  std::function<void(reports::BandedReport& report)> preview;
  // The file a report is saved to as a PDF; empty for none. Asks the user unless a test
  // answers.
  std::function<QString()> choosePdfFile;
  // Writes the report as a PDF file chosen by the user, straight from the preview.
  void SaveReportPdf(reports::BandedReport& report, QWidget* parent);

  // Tells the user what failed; a message box unless a test replaces it.
  std::function<void(const QString&)> showError;
  // Fits the window into a screen's work area (at most the designed size), centred.
  void FitToScreen(const QRect& area);

  QColor MarkColour(int mark) const;
  // The colour dialog; tests put a choice of their own here.
  std::function<std::optional<QColor>(const QColor& current)> chooseColour;

  // Components, under the names the program uses everywhere.
  QFrame* pHeader;       // the top row: pages, user and period
  QToolButton* btPage0;  // shows the week table
  QToolButton* btPage1;  // shows the graph
  QToolButton* btPage2;  // shows the detail page
  QButtonGroup* pageButtons;
  QLabel* lUser;
  QComboBox* cbUser;  // the user whose time is shown
  QLabel* lPeriod;
  QToolButton* btSelectPeriod;  // drops down popDates
  QLabel* lFrom;
  DateField* dateFrom;
  QLabel* lTo;
  DateField* dateTo;
  QMenu* popDates;  // the period presets
  QActionGroup* presetGroup;
  QAction* mnDay;       // today
  QAction* mnWeek;      // the seven days ending today
  QAction* mnTwoWeeks;  // the fourteen days ending today
  QAction* mnMonth;     // the month ending today

  QFrame* pHeaderTask;      // the task row: the task and, opened, the task compared with it
  QToolButton* btDownUp;    // opens and closes the compare line
  TaskPicker* taskPicker1;  // the task whose time is shown
  TaskPicker* taskPicker2;  // the task it is compared with
  // The pickers' parts, under their own names.
  QLabel* lSelectTask;  // the pickers' captions, lTaskCompare the second's
  QTreeWidget* TreeViewTask1;
  ComboTreeEdit* cbTask1;
  QLabel* lTotal;  // the task's total over the period
  QLabel* lTaskCompare;
  QTreeWidget* TreeViewTask2;
  ComboTreeEdit* cbTask2;
  QLabel* lTotal2;  // the compared task's total and its share
  QFrame* pDetail;  // the detail page's header, shown in place of the task row

  QStackedWidget* Notebook1;  // the pages: table, graph, detail
  WeekTablePage* pageGrid;    // the week table ("Grid")
  GraphPage* pageGraph;       // the bars of the days ("Graph")
  DetailPage* pageDetail;     // the tasks' totals as a list or a pie ("Detail")
  TformWait* formWait;        // the progress of the detail page's gathering

  QFrame* pOptions;               // the options panel under the pages
  QGroupBox* gbFormat;            // the week's first day
  QRadioButton* rbAmer;           // Sunday to Saturday
  QRadioButton* rbEuro;           // Monday to Sunday
  QGroupBox* gbMarkDays;          // the colours of the day labels
  QLabel* lMark1 = nullptr;       // the colour of days not worked
  QLabel* lMark2 = nullptr;       // the colour of days with more than edMark2 hours
  QLabel* lMark3 = nullptr;       // the colour of days with more than edMark3 hours
  QSpinBox* edMark2;              // the hours above which a day gets lMark2's colour
  QSpinBox* edMark3;              // the hours above which a day gets lMark3's colour
  QPushButton* btCustomizeTasks;  // opens the options dialog at its task list
  QLabel* lSmallFont;             // never shown: holds the font of the day labels
  QLabel* lNormalFont;            // never shown: holds the font of the times

  // The marks' captions.
  QLabel* lNotWorked;
  QLabel* lMoreThan2;
  QLabel* lHours2;
  QLabel* lMoreThan3;
  QLabel* lHours3;

  QPushButton* btOptions;  // shows and hides pOptions
  QPushButton* btPrint;
  QPushButton* btClose;

  localisation::TLexorLang* LexorLang1;  // the window's translator
  // After a language change: the texts that code sets, the names screen readers say, the
  // dates in the language's format and everything the table, chart and detail page show.
  void ApplyLanguageTexts();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The designed size of the window.
  static constexpr int kWindowWidth = 571;
  static constexpr int kWindowHeight = 405;
  // Building the window (in TformStatisticLayout.cpp).
  void CreateComponents();
  void FormCreate();
  void CreateHeader();
  void FitHeaderRow();
  void NameSharedCaptions();
  void CreateTaskRow();
  void CreatePages();
  void CreateOptions();
  void ShowMessage(const QString& text);
  void Preview(reports::BandedReport& report);
  void ShowPage(int page);
  void CloseDropDowns();
  void SetTaskRowHeight(int height);
  // Hands the window's inputs to the model: user, dates, week style, the pickers' keys.
  // False when a picker has no selection.
  bool TakeInputs();
  // Runs a step of the model with the wait cursor; a store that cannot be read is shown.
  bool Run(const std::function<void()>& step);
  void ShowError(const QString& message);
  // After a reload: the totals of what was read, or, when the store could not be read, the
  // inputs of what the window still shows.
  void Reloaded(bool ok);
  struct LoadedInputs {
    int user = -1;
    QDate from, to;
    PeriodPreset preset = PeriodPreset::None;
  } loaded_;
  void ShowPeriod();
  void ShowTotals();
  void SetMarkColour(int mark, const QColor& colour);

  const core::SortedStrings& catalogue_;
  const core::Clock& clock_;
  StatisticServices services_;
  StatisticModel model_;
  mutable std::array<QString, StatisticModel::kColumns> dayTitles_;
  std::array<QColor, 3> markColours_;
  bool firstShow_ = true;
};

}  // namespace statistics
