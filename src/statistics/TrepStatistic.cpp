#include "statistics/TrepStatistic.h"

#include "options/TaskCatalogue.h"

namespace statistics {

namespace {

QString L(const char* text) { return QString::fromLatin1(text); }

const QColor kSilver(0xc0, 0xc0, 0xc0);
const QColor kGrey(0x80, 0x80, 0x80);

constexpr double kColumnHeaderHeight = 7.0;
constexpr double kDetailHeight = 14.8;
constexpr double kLineHeight = kDetailHeight / 3;

}  // namespace

QRectF TrepStatistic::ColumnRect(int i, double top, double height) {
  if (i == 7) return QRectF(158.8, top, 29.4, height);
  return QRectF(1.3 + 22.5 * i, top, 22.5, height);
}

TrepStatistic::TrepStatistic(ReportTitleTexts title,
                             std::array<QString, StatisticModel::kColumns> dayTitles,
                             std::vector<StatisticModel::Row> rows)
    : title_(std::move(title)), dayTitles_(std::move(dayTitles)), rows_(std::move(rows)) {
  printIfEmpty = false;
  AddReportTitle(*this, true);

  reports::ReportBand& columns =
      AddBand(reports::BandKind::ColumnHeader, L("QRBand1"), kColumnHeaderHeight);
  for (int i = 0; i < StatisticModel::kColumns; ++i) {
    reports::ReportLabel& l = columns.AddLabel(L("lWeek%1").arg(i + 1), ColumnRect(i, 0.5, 6.0),
                                               Font(10), Qt::AlignCenter);
    l.frame = reports::ReportFrame::Box(Qt::black);
    l.shrinkToFit = true;
  }

  reports::ReportBand& detail = AddBand(reports::BandKind::Detail, L("bandDetail"), kDetailHeight);
  const QFont normal = Font(10);
  const QFont bold = Font(10, true);
  for (int i = 0; i < 7; ++i) {
    const QString n = QString::number(i + 1);
    reports::ReportLabel& day =
        detail.AddLabel(L("lDay") + n, ColumnRect(i, 0, kLineHeight).adjusted(0, 0, -0.8, 0),
                        Font(9), Qt::AlignRight | Qt::AlignVCenter);
    // A day without time for the main task prints its label in grey.
    day.beforePrint = [n](reports::ReportLabel& label, const reports::ReportBand& band) {
      const reports::ReportLabel* time = band.Label(L("lTime") + n);
      label.colour = time && !time->text.isEmpty() ? QColor(Qt::black) : kGrey;
    };
    detail.AddLabel(L("lTime") + n, ColumnRect(i, kLineHeight, kLineHeight), normal,
                    Qt::AlignCenter);
    detail.AddLabel(L("lTimeAdd") + n, ColumnRect(i, 2 * kLineHeight, kLineHeight), normal,
                    Qt::AlignCenter);
  }
  // The week cell has one TAB only, so its first field lands in the middle line.
  detail.AddLabel(L("lTime8"), ColumnRect(7, 0, kLineHeight), normal, Qt::AlignCenter);
  detail.AddLabel(L("lDay8"), ColumnRect(7, kLineHeight, kLineHeight), bold, Qt::AlignCenter);
  detail.AddLabel(L("lTimeAdd8"), ColumnRect(7, 2 * kLineHeight, kLineHeight), bold,
                  Qt::AlignCenter);
  // The silver grid: each column framed whole, the lines between touching.
  for (int i = 0; i < StatisticModel::kColumns; ++i) {
    reports::ReportLabel& frame =
        detail.AddLabel(L("shGrid%1").arg(i + 1), ColumnRect(i, 0, kDetailHeight), normal);
    frame.frame = reports::ReportFrame::Box(kSilver);
  }

  AddReportFooter(*this);
  LexorLang1 = ReportTranslator(*this, L("repStatistic"));
  beforePrint = [this](reports::BandedReport&) { repStatisticBeforePrint(); };
  needData = [this](reports::BandedReport&) { return QuickReport1NeedData(); };
}

void TrepStatistic::repStatisticBeforePrint() {
  row_ = 0;
  FillReportTitle(*this, title_);
  for (int i = 0; i < StatisticModel::kColumns; ++i)
    Label(L("lWeek%1").arg(i + 1))->text = dayTitles_[size_t(i)];
}

bool TrepStatistic::QuickReport1NeedData() {
  if (row_ >= rows_.size()) return false;
  const StatisticModel::Row& row = rows_[row_];
  for (int i = 0; i < StatisticModel::kColumns; ++i) {
    const options::TaskLine fields = options::SplitTaskLine(row[size_t(i)]);
    const QString n = QString::number(i + 1);
    Label(L("lDay") + n)->text = fields.application;
    Label(L("lTime") + n)->text = fields.name;
    Label(L("lTimeAdd") + n)->text = fields.group;
  }
  ++row_;
  return true;
}

}  // namespace statistics
