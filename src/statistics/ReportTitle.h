#pragma once

#include "localisation/FormTranslator.h"
#include "reports/BandedReport.h"

#include <QString>
#include <memory>

namespace statistics {

// What the page header of the three reports shows, taken from the statistics window (or
// from the same model on the command line) when the report is built.
struct ReportTitleTexts {
  QString user;    // "User: anna"
  QString period;  // "Period: 01/03/2024 - 15/03/2024"
  // The task lines of the table and chart reports.
  QString task1Caption, task1, total1;
  QString task2Caption, task2, total2;  // total2 empty: no comparison
  // The grand total line of the detail report.
  QString detailTotal;
};

// Builds the page header `bandTitle` with its title, user and period lines; `taskLines` adds
// the main and compared task lines of the table and chart reports.
reports::ReportBand& AddReportTitle(reports::BandedReport& report, bool taskLines);
// Fills the header's labels; with task lines the band is high enough for the compare line
// only when there is a compared total.
void FillReportTitle(reports::BandedReport& report, const ReportTitleTexts& texts);
// The page footer `QRBand3`: print date and time at the left, page number near the middle.
void AddReportFooter(reports::BandedReport& report);

// The translator of a report filed under `formName`: every label is a component under its own
// name whose text is its Caption. A report made while a language other than the native one
// is current is translated at once; call it when the report's bands are complete.
std::unique_ptr<localisation::FormTranslator> ReportTranslator(reports::BandedReport& report,
                                                               const QString& formName);

// The header band's heights in millimetres: with and without the compare line.
inline constexpr double kTitleHeightCompare = 32.5;
inline constexpr double kTitleHeight = 25.9;

}  // namespace statistics
