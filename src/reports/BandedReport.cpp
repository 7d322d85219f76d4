#include "reports/BandedReport.h"

#include "core/Error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>

#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace reports {

namespace {

constexpr double kMmPerInch = 25.4;
// Frame lines as thin as a printer draws them well.
constexpr double kLineWidthMm = 0.2;
// What a cut text keeps free at each end of its label.
constexpr double kElideGapMm = 0.4;

}  // namespace

ReportLabel& ReportBand::AddLabel(const QString& labelName, const QRectF& rect, const QFont& font,
                                  Qt::Alignment alignment) {
  ReportLabel label;
  label.name = labelName;
  label.rect = rect;
  label.font = font;
  label.alignment = alignment;
  labels.push_back(std::move(label));
  return labels.back();
}

ReportLabel* ReportBand::Label(const QString& labelName) {
  for (ReportLabel& l : labels)
    if (l.name == labelName) return &l;
  return nullptr;
}

const ReportLabel* ReportBand::Label(const QString& labelName) const {
  for (const ReportLabel& l : labels)
    if (l.name == labelName) return &l;
  return nullptr;
}

BandedReport::BandedReport()
    : pageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                 QPageLayout::Millimeter) {
  baseFont.setPointSizeF(10);
  dateTimeText = [](const QDateTime& when) {
    const QLocale locale;
    return locale.toString(when.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(when.time(), QLocale::LongFormat);
  };
}

ReportBand& BandedReport::AddBand(BandKind kind, const QString& name, double height) {
  ReportBand band;
  band.kind = kind;
  band.name = name;
  band.height = height;
  bands_.push_back(std::move(band));
  return bands_.back();
}

ReportBand* BandedReport::Band(const QString& name) {
  for (ReportBand& b : bands_)
    if (b.name == name) return &b;
  return nullptr;
}

const ReportBand* BandedReport::Band(const QString& name) const {
  for (const ReportBand& b : bands_)
    if (b.name == name) return &b;
  return nullptr;
}

ReportBand* BandedReport::BandOf(BandKind kind) {
  for (ReportBand& b : bands_)
    if (b.kind == kind) return &b;
  return nullptr;
}

ReportLabel* BandedReport::Label(const QString& name) {
  for (ReportBand& b : bands_)
    if (ReportLabel* l = b.Label(name)) return l;
  return nullptr;
}

QFont BandedReport::Font(double points, bool bold) const {
  QFont font = baseFont;
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

double BandedReport::PageHeight() const {
  return pageLayout.paintRect(QPageLayout::Millimeter).height();
}

double BandedReport::PageWidth() const {
  return pageLayout.paintRect(QPageLayout::Millimeter).width();
}

std::vector<ReportPage> BandedReport::Layout(const QDateTime& printedAt) {
  if (beforePrint) beforePrint(*this);

  ReportBand* header = BandOf(BandKind::PageHeader);
  ReportBand* columns = BandOf(BandKind::ColumnHeader);
  ReportBand* detail = BandOf(BandKind::Detail);
  ReportBand* footer = BandOf(BandKind::PageFooter);
  auto on = [](const ReportBand* b) { return b && b->enabled; };

  const double pageHeight = PageHeight();
  const double footerHeight = on(footer) ? footer->height : 0.0;
  std::vector<ReportPage> pages;
  double y = 0;

  // A copy of the band with each label's print hook and system field applied.
  auto snapshot = [&](const ReportBand& band) {
    ReportBand copy = band;
    for (ReportLabel& l : copy.labels) {
      if (l.system == SystemData::PageNumber) l.text = QString::number(pages.size());
      if (l.system == SystemData::PrintDateTime) l.text = dateTimeText(printedAt);
    }
    for (ReportLabel& l : copy.labels) {
      if (l.beforePrint) l.beforePrint(l, copy);
      l.beforePrint = nullptr;
    }
    return copy;
  };
  auto place = [&](const ReportBand& band) {
    pages.back().bands.push_back({snapshot(band), y});
    y += band.height;
  };
  auto finishPage = [&] {
    if (on(footer)) pages.back().bands.push_back({snapshot(*footer), pageHeight - footerHeight});
  };
  auto startPage = [&] {
    pages.emplace_back();
    y = 0;
    if (on(header)) place(*header);
    if (on(columns)) place(*columns);
  };

  std::vector<ReportBand> records;
  if (on(detail)) {
    if (needData) {
      while (needData(*this)) records.push_back(snapshot(*detail));
    } else {
      records.push_back(snapshot(*detail));
    }
  }
  if (records.empty() && !printIfEmpty) return pages;

  startPage();
  const double firstTop = y;
  for (ReportBand& record : records) {
    // A band taller than a whole page still goes on a page of its own rather than nowhere.
    if (y + record.height > pageHeight - footerHeight && y > firstTop) {
      finishPage();
      startPage();
    }
    pages.back().bands.push_back({std::move(record), y});
    y += pages.back().bands.back().band.height;
  }
  finishPage();
  return pages;
}

int BandedReport::Print(QPagedPaintDevice& device, const QDateTime& printedAt) {
  const std::vector<ReportPage> pages = Layout(printedAt);
  Paint(device, pages);
  return int(pages.size());
}

void BandedReport::Paint(QPagedPaintDevice& device, const std::vector<ReportPage>& pages) const {
  device.setPageLayout(pageLayout);
  if (pages.empty()) return;
  QPainter painter;
  if (!painter.begin(&device)) return;
  // Fonts are given in points and resolve at the device's own resolution; places are
  // millimetres, turned into device pixels here, so the preview and a 1200 dpi PDF agree.
  const double pixelsPerMm = device.logicalDpiY() / kMmPerInch;
  bool first = true;
  for (const ReportPage& page : pages) {
    if (!first) device.newPage();
    first = false;
    for (const PlacedBand& placed : page.bands) PaintBand(painter, placed, pixelsPerMm);
  }
  painter.end();
}

void BandedReport::PaintBand(QPainter& painter, const PlacedBand& placed,
                             double pixelsPerMm) const {
  const double width = PageWidth();
  auto px = [pixelsPerMm](const QRectF& mm) {
    return QRectF(mm.x() * pixelsPerMm, mm.y() * pixelsPerMm, mm.width() * pixelsPerMm,
                  mm.height() * pixelsPerMm);
  };
  const double top = placed.top;

  for (const ReportImage& image : placed.band.images) {
    if (image.image.isNull()) continue;
    QRectF rect = image.rect.translated(0, top);
    if (image.centred) rect.moveLeft((width - rect.width()) / 2);
    painter.drawImage(px(rect), image.image);
  }

  for (const ReportLabel& label : placed.band.labels) {
    const QRectF rect = px(label.rect.translated(0, top));
    if (!label.text.isEmpty()) {
      QFont font = label.font;
      if (label.shrinkToFit) {
        const double textWidth =
            QFontMetricsF(font, painter.device()).horizontalAdvance(label.text);
        if (textWidth > rect.width() && textWidth > 0)
          font.setPointSizeF(font.pointSizeF() * rect.width() / textWidth * 0.97);
      }
      QString text = label.text;
      if (label.elide != Qt::ElideNone) {
        // Clear of the frame's lines on both sides.
        const double room = rect.width() - 2 * kElideGapMm * pixelsPerMm;
        text = QFontMetricsF(font, painter.device()).elidedText(text, label.elide, room);
      }
      painter.setFont(font);
      painter.setPen(label.colour);
      // Other texts longer than their label run on, as they do on screen, rather than being cut.
      painter.drawText(rect, int(label.alignment) | Qt::TextSingleLine | Qt::TextDontClip, text);
    }
    const ReportFrame& f = label.frame;
    if (!f.Any()) continue;
    painter.setPen(QPen(f.colour, kLineWidthMm * pixelsPerMm));
    if (f.top) painter.drawLine(rect.topLeft(), rect.topRight());
    if (f.bottom) painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    if (f.left) painter.drawLine(rect.topLeft(), rect.bottomLeft());
    if (f.right) painter.drawLine(rect.topRight(), rect.bottomRight());
  }
}

void BandedReport::SavePdf(const QString& file, const QString& title, const QString& creator,
                           const QDateTime& printedAt) {
  // Through a temporary file: a report that fails half-way leaves no half a PDF behind.
  QSaveFile out(file);
  const auto fail = [&] {
    return core::Error(QCoreApplication::translate("SaveFile", "Cannot write \"%1\": %2")
                           .arg(QFileInfo(file).absoluteFilePath(), out.errorString()));
  };
  if (!out.open(QIODevice::WriteOnly)) throw fail();
  {
    QPdfWriter writer(&out);
    writer.setResolution(1200);
    writer.setTitle(title);
    writer.setCreator(creator);
    Print(writer, printedAt);
  }
  if (!out.commit()) throw fail();
}

}  // namespace reports
