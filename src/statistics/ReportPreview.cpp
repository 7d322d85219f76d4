#include "statistics/ReportPreview.h"

#include "core/Error.h"
#include "localisation/LangString.h"
#include "statistics/StatisticControls.h"
#include "statistics/StatisticTexts.h"
#include "widgets/WindowFit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>

namespace statistics {

using localisation::LangString;

void PreviewReport(reports::BandedReport& report, QWidget& owner, const core::Clock& clock,
                   const std::function<void(QWidget* parent)>& savePdf) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(report.pageLayout);
  printer.setDocName(owner.windowTitle());
  QPrintPreviewDialog dialog(&printer, &owner);
  dialog.setObjectName(QStringLiteral("PreviewDialog"));
  dialog.setWindowTitle(owner.windowTitle());
  const QDateTime printedAt = clock.Now();
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &owner,
                   [&report, printedAt](QPrinter* target) { report.Print(*target, printedAt); });
  // Saving as a PDF should not need a trip through the printer dialog.
  QToolBar* bar = dialog.findChild<QToolBar*>();
  QAction* save = nullptr;
  if (bar) {
    bar->addSeparator();
    save = bar->addAction(owner.style()->standardIcon(QStyle::SP_DialogSaveButton),
                          LangString(sSaveAsPdf));
    save->setObjectName(QStringLiteral("acSavePdf"));
    QObject::connect(save, &QAction::triggered, &dialog, [&savePdf, &dialog] { savePdf(&dialog); });
  }
  // A page and a half at the normal scale; on a small or scaled screen no more than its work
  // area, so that the whole dialog stays on the screen.
  if (const QScreen* s = owner.screen())
    widgets::FitToScreen(dialog, QSize(760, 720), s->availableGeometry());
  else
    dialog.resize(760, 720);
  // A tool bar wider than the dialog hides its last buttons behind its overflow button: Print
  // and "Save as PDF..." then come first, where they stay in sight.
  if (bar) {
    const QMargins margins = dialog.layout() ? dialog.layout()->contentsMargins() : QMargins();
    if (bar->sizeHint().width() > dialog.width() - margins.left() - margins.right()) {
      const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
      QList<QAction*> first;
      for (QAction* action : bar->actions())
        if (action->text() == printText) first << action;
      first << save;
      QAction* front = bar->actions().value(0);
      for (QAction* action : first) bar->insertAction(front, action);
      bar->insertSeparator(front);
    }
  }
  dialog.exec();
}

void SaveReportPdf(reports::BandedReport& report, const QString& title, const core::Clock& clock,
                   const std::function<QString()>& choosePdfFile, QWidget* parent) {
  QString file;
  if (choosePdfFile) {
    file = choosePdfFile();
  } else {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString caption = LangString(sSaveAsPdf);
    while (caption.endsWith(u'.')) caption.chop(1);
    file = QFileDialog::getSaveFileName(parent, caption,
                                        QDir(folder).filePath(title + QStringLiteral(".pdf")),
                                        LangString(sPdfFiles));
  }
  if (file.isEmpty()) return;
  if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
  try {
    report.SavePdf(file, title, QStringLiteral("Horalog 2.0"), clock.Now());
  } catch (const core::Error& e) {
    QMessageBox::critical(parent, title, e.message());
  }
}

}  // namespace statistics
