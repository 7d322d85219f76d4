#pragma once

#include "core/Clock.h"
#include "core/SortedStrings.h"
#include "statistics/StatisticControls.h"
#include "statistics/StatisticModel.h"
#include "statistics/StatisticSettings.h"
#include "statistics/TrepDetail.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QPieSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <optional>

namespace localisation {
class TLexorLang;
}  // namespace localisation

namespace statistics {

class WeekTableModel;
class WeekHeaderModel;
class BarChart;
class TformWait;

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
// as a week table, optionally compared with a second selection.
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
  void lMark2Click(int mark);
  void edMark2Change();
  void popDatesPopup();
  void mnMonthClick(PeriodPreset preset);
  void dateToChange();
  void cbUserChange();
  void BuildTaskLists();
  QString GetSelectedKey(const QTreeWidget* tree) const;
  QString GetSelectedText(const QTreeWidget* tree) const;
  void TreeViewTask1Change();
  void TreeViewTask1AfterSelect();
  void cbTask1KeyUp(ComboTreeEdit* edit, int key);
  void btDownUpClick();
  void btCustomizeTasksClick();

  // Painting of the two grids, cell by cell.
  void RxDrawGridDrawCell(QPainter& painter, const QRect& rect, int column, int row) const;
  void gridWeekDrawCell(QPainter& painter, const QRect& rect, int column) const;
  const std::array<QString, StatisticModel::kColumns>& DayTitles() const { return dayTitles_; }

  // The graph page.
  void FillChart();
  // Tells bar `index`'s day and times and marks the bar; -1 for none.
  void ShowBar(int index);
  QLabel* lBarValue;
  void Chart1ClickSeries(int series, int index);
  // The detail page.
  void FillDetail();
  void Chart2ClickSeries(int index);
  // The slice under the mouse, -1 for none.
  void Chart2MouseMove(int slice);
  void btDetailPage0Click();
  void btDetailPage1Click();
  void btRotateClick();
  void Timer1Timer();
  int detailPage() const { return detailPage_; }

  // Copy: the figures of the week table or of the detail list on the clipboard, as a
  // spreadsheet pastes them.
  QString CopyText(QWidget* view) const;
  void CopyFigures(QWidget* view);
  QAction* acCopyTable;
  QAction* acCopyDetail;
  QAction* acCopyLegend;

  // Printing: the report of the current page, shown in the print preview.
  void btPrintClick();
  ReportTitleTexts ReportTitle() const;
  std::unique_ptr<reports::BandedReport> CreateReport();
  std::vector<DetailRow> DetailRows() const;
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
  QFrame* pHeader;
  QToolButton* btPage0;
  QToolButton* btPage1;
  QToolButton* btPage2;
  QButtonGroup* pageButtons;
  QLabel* lUser;
  QComboBox* cbUser;
  QLabel* lPeriod;
  QToolButton* btSelectPeriod;
  QLabel* lFrom;
  DateField* dateFrom;
  QLabel* lTo;
  DateField* dateTo;
  QMenu* popDates;
  QActionGroup* presetGroup;
  QAction* mnDay;
  QAction* mnWeek;
  QAction* mnTwoWeeks;
  QAction* mnMonth;

  QFrame* pHeaderTask;
  QToolButton* btDownUp;
  QLabel* lSelectTask;
  QTreeWidget* TreeViewTask1;
  ComboTreeEdit* cbTask1;
  QLabel* lTotal;
  QLabel* lTaskCompare;
  QTreeWidget* TreeViewTask2;
  ComboTreeEdit* cbTask2;
  QLabel* lTotal2;
  QFrame* pDetail;

  QStackedWidget* Notebook1;
  QWidget* pageGrid;
  QWidget* pageGraph;
  QWidget* pageDetail;
  QTableView* gridWeek;
  QTableView* RxDrawGrid;
  QChartView* Chart1;
  QToolButton* btDetailPage0;
  QToolButton* btDetailPage1;
  QToolButton* btRotate;
  QLabel* lTotal_;
  QStackedWidget* Notebook2;
  QTreeWidget* ListView;
  QChartView* Chart2;
  // The pie's legend: every slice whole, with its colour, time and share; it scrolls.
  QTreeWidget* lvLegend;
  QPieSeries* Series3;
  QFrame* Shape1;
  QTimer* Timer1;
  TformWait* formWait;

  QFrame* pOptions;
  QGroupBox* gbFormat;
  QRadioButton* rbAmer;
  QRadioButton* rbEuro;
  QGroupBox* gbMarkDays;
  QLabel* lMark1 = nullptr;
  QLabel* lMark2 = nullptr;
  QLabel* lMark3 = nullptr;
  QSpinBox* edMark2;
  QSpinBox* edMark3;
  QPushButton* btCustomizeTasks;
  QLabel* lSmallFont;
  QLabel* lNormalFont;

  QLabel* lNotWorked;
  QLabel* lMoreThan2;
  QLabel* lHours2;
  QLabel* lMoreThan3;
  QLabel* lHours3;

  QPushButton* btOptions;
  QPushButton* btPrint;
  QPushButton* btClose;

  localisation::TLexorLang* LexorLang1;
  // After a language change: the texts that code sets, the names screen readers say, the
  // dates in the language's format and everything the table, chart and detail page show.
  void ApplyLanguageTexts();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateComponents();
  void FormCreate();
  void CreateHeader();
  void FitHeaderRow();
  void NameSharedCaptions();
  void CreateTaskRow();
  void CreatePages();
  void CreateOptions();
  void CreateGraphPage();
  void CreateDetailPage();
  void ShowDetailView(int view);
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
  // The pie turns only while it can be seen and its button is down.
  void UpdateTurning();
  // A slice's name, time and share, as the hover and the legend tell it.
  QString SliceText(int index) const;

  const core::SortedStrings& catalogue_;
  const core::Clock& clock_;
  StatisticServices services_;
  StatisticModel model_;
  WeekTableModel* tableModel_;
  WeekHeaderModel* headerModel_;
  mutable std::array<QString, StatisticModel::kColumns> dayTitles_;
  std::array<QColor, 3> markColours_;
  std::unique_ptr<BarChart> chart1_;
  int detailPage_ = 0;
  int currentBar_ = -1;  // chosen with the arrow keys
  // Where the turning pie started, and when.
  double turnStartAngle_ = 0;
  std::chrono::steady_clock::time_point turnStart_{};
  bool fillingDetail_ = false;
  bool firstShow_ = true;
};

}  // namespace statistics
