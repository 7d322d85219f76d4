#include "statistics/TrepDetail.h"

namespace statistics {

namespace {

QString L(const char* text) { return QString::fromLatin1(text); }

const QColor kSilver(0xc0, 0xc0, 0xc0);

constexpr double kHeaderHeight = 31.0;
constexpr double kRowHeight = 4.2;
const QRectF kName(39.7, 0, 75.7, kRowHeight);
const QRectF kTime(115.1, 0, 25.4, kRowHeight);

}  // namespace

TrepDetail::TrepDetail(ReportTitleTexts title, std::vector<DetailRow> rows, DetailSummary summary)
    : title_(std::move(title)) {
  using Kind = Record::Kind;
  for (DetailRow& row : rows) records_.push_back({Kind::Row, std::move(row)});
  if (!summary.rows.empty()) {
    records_.push_back({Kind::Gap, {}});
    for (DetailRow& row : summary.rows) records_.push_back({Kind::Row, std::move(row)});
  }
  if (!summary.total.isEmpty()) {
    records_.push_back({Kind::Gap, {}});
    records_.push_back({Kind::Line, {summary.total, QString()}});
  }
  reports::ReportBand& header = AddReportTitle(*this, false);
  header.height = kHeaderHeight;
  const QFont bold = Font(10, true);
  const double headingTop = kHeaderHeight - 5.5;
  reports::ReportLabel& name =
      header.AddLabel(L("lNameHeader"), kName.translated(0, headingTop).adjusted(0, 0, 0, 1.3),
                      bold, Qt::AlignCenter);
  name.text = L("Application Name");
  name.frame = reports::ReportFrame::Box(Qt::black);
  reports::ReportLabel& time =
      header.AddLabel(L("lTimeHeader"), kTime.translated(0, headingTop).adjusted(0, 0, 0, 1.3),
                      bold, Qt::AlignCenter);
  time.text = L("Worked Time");
  time.shrinkToFit = true;
  name.shrinkToFit = true;
  time.frame = reports::ReportFrame::Box(Qt::black);

  reports::ReportBand& band = AddBand(reports::BandKind::Detail, L("bandTable"), kRowHeight);
  reports::ReportLabel& rowName = band.AddLabel(L("lName"), kName, Font(10));
  rowName.frame = reports::ReportFrame::Box(kSilver);
  // A long name ends in "…" inside its column, as in the list on the screen, and never runs
  // over its time.
  rowName.elide = Qt::ElideRight;
  band.AddLabel(L("lTime"), kTime, Font(10), Qt::AlignCenter).frame =
      reports::ReportFrame::Box(kSilver);

  AddReportFooter(*this);
  LexorLang1 = ReportTranslator(*this, L("repDetail"));
  beforePrint = [this](reports::BandedReport&) { repChartBeforePrint(); };
  needData = [this](reports::BandedReport&) { return repChartNeedData(); };
}

void TrepDetail::repChartBeforePrint() {
  row_ = 0;
  FillReportTitle(*this, title_);
}

// Each row prints once; an empty list prints no band at all.
bool TrepDetail::repChartNeedData() {
  if (row_ >= records_.size()) return false;
  const Record& record = records_[row_];
  reports::ReportLabel* name = Label(L("lName"));
  reports::ReportLabel* time = Label(L("lTime"));
  name->text = record.row.caption;
  time->text = record.row.time;
  const bool boxed = record.kind == Record::Kind::Row;
  name->frame = boxed ? reports::ReportFrame::Box(kSilver) : reports::ReportFrame();
  time->frame = name->frame;
  // A line across the list is as wide as both columns.
  name->rect = record.kind == Record::Kind::Line ? kName.united(kTime) : kName;
  name->font.setBold(record.kind == Record::Kind::Line);
  ++row_;
  return true;
}

}  // namespace statistics
