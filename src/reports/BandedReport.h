#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace reports {

struct ReportBand;

// Which edges of a label get a line.
struct ReportFrame {
  bool left = false, top = false, right = false, bottom = false;
  QColor colour = Qt::black;

  static ReportFrame Box(const QColor& colour) { return {true, true, true, true, colour}; }
  static ReportFrame Below(const QColor& colour) { return {false, false, false, true, colour}; }
  bool Any() const { return left || top || right || bottom; }
};

// Texts the engine fills in itself when the band is placed.
enum class SystemData { None, PageNumber, PrintDateTime };

// A text in a band. Places are millimetres from the band's top left corner.
struct ReportLabel {
  QString name;
  QRectF rect;
  QString text;
  QFont font;
  QColor colour = Qt::black;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  ReportFrame frame;
  SystemData system = SystemData::None;
  // A text wider than the label prints in a smaller size instead of running over its
  // neighbour; fonts differ in width from desktop to desktop.
  bool shrinkToFit = false;
  // A text wider than the label is cut to fit inside it, with "…" where it was cut; for names
  // of any length in a column of their own.
  Qt::TextElideMode elide = Qt::ElideNone;
  // Runs before each printing of the label, with the band as it will print, and may change
  // the label's text or colour.
  std::function<void(ReportLabel&, const ReportBand&)> beforePrint;
};

// A picture in a band, drawn at its own size in millimetres, centred across the band when
// `centred` is set.
struct ReportImage {
  QString name;
  QRectF rect;
  QImage image;
  bool centred = true;
};

enum class BandKind { PageHeader, ColumnHeader, Detail, PageFooter };

struct ReportBand {
  QString name;
  BandKind kind = BandKind::Detail;
  double height = 0;  // millimetres
  bool enabled = true;
  std::vector<ReportLabel> labels;
  std::vector<ReportImage> images;

  ReportLabel& AddLabel(const QString& name, const QRectF& rect, const QFont& font,
                        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
  // Null when there is no label of that name.
  ReportLabel* Label(const QString& name);
  const ReportLabel* Label(const QString& name) const;
};

// A band as it lands on a page: a copy with the texts of that moment, and its top edge in
// millimetres from the top margin.
struct PlacedBand {
  ReportBand band;
  double top = 0;
};

struct ReportPage {
  std::vector<PlacedBand> bands;
};

// A report made of bands: a page header on every page, a column header below it, the detail
// band once per record the data callback hands over (or once, without a callback), and a
// page footer kept at the bottom of every page. A detail band that does not fit above the
// footer starts the next page.
class BandedReport {
 public:
  BandedReport();
  // Reports are declared as classes of their own and held by this base.
  virtual ~BandedReport() = default;
  BandedReport(const BandedReport&) = default;
  BandedReport& operator=(const BandedReport&) = default;

  // A4 portrait with 10 mm margins unless changed.
  QPageLayout pageLayout;
  // The font labels start with.
  QFont baseFont;
  // Without any detail band the report has no page at all when this is false.
  bool printIfEmpty = true;

  // Runs once before the layout starts.
  std::function<void(BandedReport&)> beforePrint;
  // Runs before each detail band: fills its labels and says whether there is a record to
  // print. Without it the detail band prints once.
  std::function<bool(BandedReport&)> needData;

  ReportBand& AddBand(BandKind kind, const QString& name, double height);
  ReportBand* Band(const QString& name);
  const ReportBand* Band(const QString& name) const;
  ReportBand* BandOf(BandKind kind);
  // Every band, in the order they were added.
  std::deque<ReportBand>& Bands() { return bands_; }
  // The first label of that name in any band.
  ReportLabel* Label(const QString& name);

  // A font of the base family at `points`.
  QFont Font(double points, bool bold = false) const;

  // The printable height and width in millimetres.
  double PageHeight() const;
  double PageWidth() const;

  // Runs the callbacks and lays the bands out into pages.
  std::vector<ReportPage> Layout(const QDateTime& printedAt);
  // Lays out and paints onto the device, one device page per report page. Returns the
  // number of pages.
  int Print(QPagedPaintDevice& device, const QDateTime& printedAt);
  // Paints laid-out pages.
  void Paint(QPagedPaintDevice& device, const std::vector<ReportPage>& pages) const;
  // Writes the report as a PDF file, whole or not at all. Throws core::Error naming the file
  // and the reason.
  void SavePdf(const QString& file, const QString& title, const QString& creator,
               const QDateTime& printedAt);

  // How the print date and time read; the locale's short date and long time by default.
  std::function<QString(const QDateTime&)> dateTimeText;

 private:
  void PaintBand(QPainter& painter, const PlacedBand& placed, double pixelsPerMm) const;

  // A deque, so that references handed out by AddBand stay valid.
  std::deque<ReportBand> bands_;
};

}  // namespace reports
