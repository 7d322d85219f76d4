#include "demo/DemoAddresses.h"

#include <QDir>

namespace demo {

DemoAddresses DemoAddresses::Beside(const QString& programFolder) {
  const QDir dir(programFolder);
  const auto at = [&](const char* relative) {
    return QDir::toNativeSeparators(dir.filePath(QString::fromLatin1(relative)));
  };
  return {at("doc/README.md"), at("help/horalog.html"), at("doc/languages.md"),
          at("doc/languages.md")};
}

}  // namespace demo
