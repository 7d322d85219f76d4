#include "PdfReport.h"

#include "core/Durations.h"
#include "core/Error.h"
#include "core/FormatSettings.h"
#include "localisation/LangString.h"
#include "options/TaskCatalogue.h"
#include "statistics/StatisticChartView.h"
#include "statistics/StatisticTexts.h"
#include "statistics/TaskLists.h"
#include "statistics/TrepChart.h"
#include "statistics/TrepDetail.h"
#include "statistics/TrepStatistic.h"

#include <QPdfWriter>
#include <QSaveFile>

#include <memory>

namespace report {

namespace {

QString L(const char* text) { return QString::fromLatin1(text); }

// The size of the graph page's chart in the statistics window.
const QSize kChartSize(555, 300);

// What the task picker shows for a key.
QString KeyText(const QString& key) {
  if (statistics::TaskLists::IsGroupKey(key) && key != L("total") && key != L("none"))
    return options::GroupName(key.toInt());
  return key;
}

statistics::ReportTitleTexts Title(const statistics::StatisticModel& model) {
  const core::FormatSettings& f = core::FormatSettings::Current();
  statistics::ReportTitleTexts t;
  t.user = L("User: ") + model.user();
  t.period =
      L("Period: ") + f.FormatDate(model.dateFrom()) + L(" - ") + f.FormatDate(model.dateTo());
  t.task1Caption = L("Task:");
  t.task1 = KeyText(model.Task1Key());
  t.total1 = model.lTotal();
  t.task2Caption = L("Compare:");
  t.task2 = KeyText(model.Task2Key());
  t.total2 = model.lTotal2();
  return t;
}

QImage ChartPicture(const statistics::StatisticModel& model) {
  statistics::BarChart chart;
  chart.SetTimeTitle(localisation::LangString(statistics::sTimeHours));
  chart.Fill(statistics::ChartBars(model), model.Task2Key() != L("none"));
  return chart.Picture(kChartSize);
}

void Write(reports::BandedReport& report, const QString& file) {
  report.SavePdf(file, L("Time spent statistics"), L("horalog-report"),
                 QDateTime::currentDateTime());
}

}  // namespace

void WriteWeekPdf(const statistics::StatisticModel& model, bool chart, const QString& file) {
  std::unique_ptr<reports::BandedReport> report;
  if (chart)
    report = std::make_unique<statistics::TrepChart>(Title(model), ChartPicture(model));
  else
    report = std::make_unique<statistics::TrepStatistic>(Title(model), model.DayTitles(),
                                                         model.sgData());
  Write(*report, file);
}

void WriteDetailPdf(const statistics::StatisticModel& model, double grandTotal, double unknownTask,
                    double hidden, const QString& file) {
  statistics::ReportTitleTexts title = Title(model);
  title.detailTotal = localisation::LangString(153) + L(": ") +
                      statistics::StatisticModel::PeriodTotalText(grandTotal);
  // The rows as the detail page lists them: a blank before the name, the long duration.
  std::vector<statistics::DetailRow> rows;
  for (const statistics::TaskTotal& t : model.taskTotals())
    rows.push_back({u' ' + t.name, core::FormatDuration(t.total)});
  statistics::DetailSummary summary;
  if (unknownTask > 0)
    summary.rows.push_back({L(" unknown_task"), core::FormatDuration(unknownTask)});
  if (hidden > 0)
    summary.rows.push_back({u' ' + options::GroupName(0), core::FormatDuration(hidden)});
  summary.total = localisation::LangString(148) + L(": ") +
                  statistics::StatisticModel::PeriodTotalText(model.total1());
  statistics::TrepDetail report(title, std::move(rows), std::move(summary));
  Write(report, file);
}

}  // namespace report
