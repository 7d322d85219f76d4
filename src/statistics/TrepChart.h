#pragma once

#include "reports/BandedReport.h"
#include "statistics/ReportTitle.h"

#include <memory>

#include <QImage>

namespace statistics {

// The printed bar chart: the header with the task lines and the chart's picture, centred.
class TrepChart : public reports::BandedReport {
 public:
  TrepChart(ReportTitleTexts title, QImage picture);
  TrepChart(const TrepChart&) = delete;
  TrepChart& operator=(const TrepChart&) = delete;

  std::unique_ptr<localisation::FormTranslator> LexorLang1;

 private:
  void repChartBeforePrint();
  ReportTitleTexts title_;
};

}  // namespace statistics
