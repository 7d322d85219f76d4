#pragma once

#include "reports/BandedReport.h"
#include "statistics/ReportTitle.h"

#include <memory>
#include "statistics/StatisticModel.h"

#include <array>
#include <vector>

namespace statistics {

// The printed week table: the header, the column titles and one band of three lines per row
// of the week table.
class TrepStatistic : public reports::BandedReport {
 public:
  TrepStatistic(ReportTitleTexts title, std::array<QString, StatisticModel::kColumns> dayTitles,
                std::vector<StatisticModel::Row> rows);
  TrepStatistic(const TrepStatistic&) = delete;
  TrepStatistic& operator=(const TrepStatistic&) = delete;

  std::unique_ptr<localisation::FormTranslator> LexorLang1;

  // Column i's left edge and width in millimetres, i from 0 to 7.
  static QRectF ColumnRect(int i, double top, double height);

 private:
  void repStatisticBeforePrint();
  bool QuickReport1NeedData();

  ReportTitleTexts title_;
  std::array<QString, StatisticModel::kColumns> dayTitles_;
  std::vector<StatisticModel::Row> rows_;
  size_t row_ = 0;
};

}  // namespace statistics
