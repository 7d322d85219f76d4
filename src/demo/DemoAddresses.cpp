#include "demo/DemoAddresses.h"

#include <QDir>

namespace demo {

DemoAddresses DemoAddresses::Beside(const QString& programFolder) {
  return In(programFolder, QDir(programFolder).filePath(QStringLiteral("doc")));
}

DemoAddresses DemoAddresses::In(const QString& resourceFolder, const QString& docFolder) {
  const auto at = [](const QString& folder, const char* name) {
    return QDir::toNativeSeparators(QDir(folder).filePath(QString::fromLatin1(name)));
  };
  return {at(docFolder, "README.md"), at(resourceFolder, "help/horalog.html"),
          at(docFolder, "languages.md"), at(docFolder, "languages.md")};
}

}  // namespace demo
