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

// What may follow the list: rows of the time that no listed task holds, boxed like the tasks,
// and a line with the period's whole total.
struct DetailSummary {
  std::vector<DetailRow> rows;
  QString total;
};

// The printed detail list: the header with the grand total and the column headings, then a
// boxed band per task, then the summary when there is one.
class TrepDetail : public reports::BandedReport {
 public:
  TrepDetail(ReportTitleTexts title, std::vector<DetailRow> rows, DetailSummary summary = {});
  TrepDetail(const TrepDetail&) = delete;
  TrepDetail& operator=(const TrepDetail&) = delete;

  std::unique_ptr<localisation::FormTranslator> LexorLang1;

 private:
  void repChartBeforePrint();
  bool repChartNeedData();

  // A band of the list: a task or a summary row, a blank, or a line of text across it.
  struct Record {
    enum class Kind { Row, Gap, Line } kind = Kind::Row;
    DetailRow row;
  };

  ReportTitleTexts title_;
  std::vector<Record> records_;
  size_t row_ = 0;
};

}  // namespace statistics
