#pragma once

#include "statistics/StatisticModel.h"

#include <QString>

namespace report {

// The statistics window's printed reports, written as PDF files without a window. They need
// a QApplication (the chart report draws the bar chart). Throw core::Error when the file
// cannot be written.
void WriteWeekPdf(const statistics::StatisticModel& model, bool chart, const QString& file);
// The detail report of the window, followed by the times the window's list leaves out and the
// period's whole total, as the text report prints them.
void WriteDetailPdf(const statistics::StatisticModel& model, double grandTotal, double unknownTask,
                    double hidden, const QString& file);

}  // namespace report
