#include "statistics/ReportTitle.h"

#include "core/FormatSettings.h"

namespace statistics {

namespace {

QString L(const char* text) { return QString::fromLatin1(text); }

const QColor kSilver(0xc0, 0xc0, 0xc0);

// The lines of the header, top edges in millimetres.
constexpr double kLine2 = 9.0;
constexpr double kLine3 = 16.5;
constexpr double kLine4 = 24.0;
constexpr double kLineHeight = 5.5;

}  // namespace

reports::ReportBand& AddReportTitle(reports::BandedReport& report, bool taskLines) {
  const double width = report.PageWidth();
  reports::ReportBand& band = report.AddBand(reports::BandKind::PageHeader, L("bandTitle"),
                                             taskLines ? kTitleHeightCompare : 31.0);
  const QFont bold = report.Font(10, true);
  band.AddLabel(L("QRLabel1"), QRectF(0, 1, width, 7), report.Font(12, true), Qt::AlignCenter)
      .text = L("Time spent statistics");
  band.AddLabel(L("lUser"), QRectF(0, kLine2, width / 2, kLineHeight), bold);
  band.AddLabel(L("lPeriod"), QRectF(width / 2, kLine2, width / 2, kLineHeight), bold,
                Qt::AlignRight | Qt::AlignVCenter);
  if (!taskLines) {
    band.AddLabel(L("lTotal"), QRectF(0, kLine3, width, kLineHeight), bold);
    return band;
  }
  const double lines[] = {kLine3, kLine4};
  for (int i = 0; i < 2; ++i) {
    const QString n = QString::number(i + 1);
    const double y = lines[i];
    band.AddLabel(L("lT") + n + L("Caption"), QRectF(0, y, 18.0, kLineHeight), bold).shrinkToFit =
        true;
    reports::ReportLabel& task =
        band.AddLabel(L("lT") + n + L("Task"), QRectF(18.3, y, 75.9, kLineHeight), bold);
    task.frame = reports::ReportFrame::Below(kSilver);
    task.elide = Qt::ElideRight;
    band.AddLabel(L("lT") + n + L("Total"), QRectF(96.3, y, width - 96.3, kLineHeight), bold);
  }
  return band;
}

void FillReportTitle(reports::BandedReport& report, const ReportTitleTexts& t) {
  auto set = [&report](const char* name, const QString& text) {
    if (reports::ReportLabel* l = report.Label(L(name))) l->text = text;
  };
  set("lUser", t.user);
  set("lPeriod", t.period);
  set("lTotal", t.detailTotal);
  set("lT1Caption", t.task1Caption);
  set("lT1Task", t.task1);
  set("lT1Total", t.total1);
  set("lT2Caption", t.task2Caption);
  set("lT2Task", t.task2);
  set("lT2Total", t.total2);
  if (report.Label(L("lT2Task"))) {
    reports::ReportBand* band = report.Band(L("bandTitle"));
    // Without a comparison the compare line falls outside the band and is not printed.
    band->height = t.total2.isEmpty() ? kTitleHeight : kTitleHeightCompare;
    for (const char* name : {"lT2Caption", "lT2Task", "lT2Total"}) {
      reports::ReportLabel* l = band->Label(L(name));
      if (t.total2.isEmpty()) {
        l->text.clear();
        l->frame = {};
      } else if (QByteArrayView(name) == "lT2Task") {
        l->frame = reports::ReportFrame::Below(kSilver);
      }
    }
  }
}

std::unique_ptr<localisation::FormTranslator> ReportTranslator(reports::BandedReport& report,
                                                               const QString& formName) {
  auto steps = [&report] {
    localisation::TransSteps steps;
    for (reports::ReportBand& band : report.Bands()) {
      for (reports::ReportLabel& label : band.labels) {
        reports::ReportLabel* l = &label;
        localisation::TransStep object;
        object.className = L("TQRLabel");
        object.path = label.name;
        object.component = true;
        // Every label has a font; Qt fonts need no character set.
        object.setCharset = [](quint8) {};
        object.setFont = [l](const QString& name, int size, quint8 style) {
          l->font.setFamily(name);
          if (size > 0) l->font.setPointSize(size);
          l->font.setBold(style & 1);
          l->font.setItalic(style & 2);
          l->font.setUnderline(style & 4);
          l->font.setStrikeOut(style & 8);
        };
        steps.push_back(std::move(object));
        localisation::TransStep text;
        text.kind = localisation::TransStep::Kind::Text;
        text.className = L("TQRLabel");
        text.path = label.name;
        text.property = L("Caption");
        text.get = [l] { return l->text; };
        text.set = [l](const QString& value) { l->text = value; };
        steps.push_back(std::move(text));
      }
    }
    return steps;
  };
  auto translator = std::make_unique<localisation::FormTranslator>(formName, steps);
  translator->Loaded();
  return translator;
}

void AddReportFooter(reports::BandedReport& report) {
  reports::ReportBand& band = report.AddBand(reports::BandKind::PageFooter, L("QRBand3"), 6.0);
  const QFont small = report.Font(8);
  band.AddLabel(L("QRSysData1"), QRectF(0, 1, 70, 4.5), small).system =
      reports::SystemData::PrintDateTime;
  band.AddLabel(L("QRSysData2"), QRectF(85, 1, 20, 4.5), small, Qt::AlignCenter).system =
      reports::SystemData::PageNumber;
  report.dateTimeText = [](const QDateTime& when) {
    const core::FormatSettings& f = core::FormatSettings::Current();
    return f.FormatDate(when.date()) + u' ' + f.FormatTime(when.time());
  };
}

}  // namespace statistics
