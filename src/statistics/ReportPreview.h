#pragma once

#include "core/Clock.h"
#include "reports/BandedReport.h"

#include <QString>
#include <QWidget>
#include <functional>

namespace statistics {

// Printing of the statistics window's reports: the print preview, with a button that saves
// the report as a PDF file. Both are titled after `owner`'s window title.
//
// Shows `report` in the print preview over `owner`; the pages carry the time of `clock`.
void PreviewReport(reports::BandedReport& report, QWidget& owner, const core::Clock& clock,
                   const std::function<void(QWidget* parent)>& savePdf);
// Writes `report` as a PDF file chosen by `choosePdfFile`, or by the user when it is empty;
// errors are told over `parent`.
void SaveReportPdf(reports::BandedReport& report, const QString& title, const core::Clock& clock,
                   const std::function<QString()>& choosePdfFile, QWidget* parent);

}  // namespace statistics
