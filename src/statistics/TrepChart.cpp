#include "statistics/TrepChart.h"

#include <algorithm>

namespace statistics {

namespace {

QString L(const char* text) { return QString::fromLatin1(text); }

constexpr double kImageBandHeight = 18.5;
// QImage's own default: 96 dots per inch.
constexpr double kDefaultDotsPerMm = 3780.0 / 1000.0;

}  // namespace

TrepChart::TrepChart(ReportTitleTexts title, QImage picture) : title_(std::move(title)) {
  AddReportTitle(*this, true);
  reports::ReportBand& band = AddBand(reports::BandKind::Detail, L("bandImage"), kImageBandHeight);
  if (!picture.isNull()) {
    // The picture prints at its own size, made smaller only when it is wider than the page.
    const double dotsPerMm =
        picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() / 1000.0 : kDefaultDotsPerMm;
    double width = picture.width() / dotsPerMm;
    double height = picture.height() / dotsPerMm;
    const double scale = std::min(1.0, PageWidth() / width);
    width *= scale;
    height *= scale;
    band.images.push_back({L("QRImage"), QRectF(0, 2, width, height), std::move(picture), true});
    band.height = std::max(kImageBandHeight, height + 4);
  }
  AddReportFooter(*this);
  LexorLang1 = ReportTranslator(*this, L("repChart"));
  beforePrint = [this](reports::BandedReport&) { repChartBeforePrint(); };
}

void TrepChart::repChartBeforePrint() { FillReportTitle(*this, title_); }

}  // namespace statistics
