// libFuzzer target for the readers of the tracker's own text files: the INI store, a day of
// the store and the task catalogue, read from memory. Whatever the bytes, reading must not
// crash, and every key a section lists must read as it was listed.
#include "core/Error.h"
#include "core/ProfileFile.h"
#include "options/TaskCatalogue.h"
#include "tracker/StatisticsStore.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The fuzzer's own buffer, not a copy: a read past its end is caught.
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  // Both ways of splitting key lines: the classic one and the store's.
  for (const auto split :
       {core::ProfileFile::KeySplit::FirstEquals, core::ProfileFile::KeySplit::LastEquals}) {
    const core::ProfileFile file = core::ProfileFile::FromBytes(bytes, split);
    const QStringList sections = file.Sections();
    for (const QString& section : sections) {
      if (!file.HasSection(section)) std::abort();
      for (const QString& key : file.Keys(section))
        if (!file.Value(section, key)) std::abort();
    }
    if (split != core::ProfileFile::KeySplit::LastEquals) continue;
    for (const QString& section : sections.mid(0, 16)) {
      try {
        (void)tracker::StatisticsStore::ReadDay(file, section);
      } catch (const core::Error&) {
      }
    }
  }

  options::TaskCatalogue catalogue;
  catalogue.LoadBytes(bytes);
  catalogue.BuildRestrictedList();
  for (const QString& line : catalogue.lines().lines().mid(0, 16))
    (void)catalogue.Contains(options::SplitTaskLine(line).application);
  return 0;
}
