#pragma once

#include <QByteArray>
#include <QStandardPaths>
#include <QString>

// What a program printed, with the lines ended as on Linux: a Windows console program ends its
// lines with CR LF.
inline QString ProgramOutput(const QByteArray& bytes) {
  QString text = QString::fromUtf8(bytes);
#ifdef Q_OS_WIN
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
  return text;
}

// The PDF tests read the files with poppler's tools, which a Windows build under Wine does not
// have: they are skipped there rather than passed on nothing.
#define SKIP_WITHOUT_POPPLER()                                               \
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) \
  GTEST_SKIP() << "pdftotext (poppler-utils) is not there to read the PDF file"
