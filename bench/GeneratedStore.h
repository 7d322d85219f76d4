#pragma once

// The store the statistics benchmarks read: three users over three years with 60 tasks a day
// and 300 applications, its catalogue loaded, and a clock stopped at its end. Made once per
// program.

#include "BenchSupport.h"
#include "StoreGenerator.h"
#include "core/FormatSettings.h"
#include "options/TaskCatalogue.h"

#include <QTemporaryDir>

namespace bench {

struct GeneratedStore {
  QTemporaryDir dir;
  QString store = dir.filePath(QStringLiteral("hg20work.txt"));
  QString cataloguePath = dir.filePath(QStringLiteral("hg20task.txt"));
  options::TaskCatalogue catalogue;
  BenchClock clock;
  GeneratedStore() {
    core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
    GenerateStore(store, cataloguePath, 3, 3, 60, 300, QDate(2024, 1, 1));
    catalogue.Load(cataloguePath);
  }
};

inline GeneratedStore& TheStore() {
  static GeneratedStore store;
  return store;
}

}  // namespace bench
