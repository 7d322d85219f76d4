#pragma once

#include "reports/BandedReport.h"
#include "statistics/ReportTitle.h"

#include <memory>

#include <utility>
#include <vector>

namespace statistics {

// One row of the detail list as the window shows it: the caption (a space and the task
// name) and the long duration text.
struct DetailRow {
  QString caption;
  QString time;
};

// The printed detail list: the header with the grand total and the column headings, then a
// boxed band per task.
class TrepDetail : public reports::BandedReport {
 public:
  TrepDetail(ReportTitleTexts title, std::vector<DetailRow> rows);
  TrepDetail(const TrepDetail&) = delete;
  TrepDetail& operator=(const TrepDetail&) = delete;

  std::unique_ptr<localisation::FormTranslator> LexorLang1;

 private:
  void repChartBeforePrint();
  bool repChartNeedData();

  ReportTitleTexts title_;
  std::vector<DetailRow> rows_;
  size_t row_ = 0;
};

}  // namespace statistics
