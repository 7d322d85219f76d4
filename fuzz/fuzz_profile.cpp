// libFuzzer target for the readers of the tracker's own text files: the INI store, a day of
// the store and the task catalogue, read from memory. Whatever the bytes, reading must not
// crash, and every key a section lists must read as it was listed.
#include "core/Error.h"
#include "core/ProfileFile.h"
#include "options/TaskCatalogue.h"
#include "store/StatisticsStore.h"

#include <QByteArray>
#include <QStringDecoder>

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
        (void)store::StatisticsStore::ReadDay(file, section);
      } catch (const core::Error&) {
      }
    }
  }

  // The same bytes as the name of an application that a window picked: its key is one key of
  // one section of the store, one line of the catalogue, and gives the name back.
  using options::TaskCatalogue;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  const QString name = utf8(bytes.left(4096));
  const QString key = TaskCatalogue::TaskKey(name);
  if (!name.isEmpty() && !TaskCatalogue::IsPath(name)) {
    if (TaskCatalogue::ApplicationName(key) != name || TaskCatalogue::IsPath(key)) std::abort();
    if (key.contains(u'=') || key.compare(u"total", Qt::CaseInsensitive) == 0 ||
        key.compare(u"unknown_task", Qt::CaseInsensitive) == 0)
      std::abort();
  }
  if (!key.isEmpty()) {
    for (const auto split :
         {core::ProfileFile::KeySplit::FirstEquals, core::ProfileFile::KeySplit::LastEquals}) {
      if (split == core::ProfileFile::KeySplit::FirstEquals && key.contains(u'=')) continue;
      const core::ProfileFile day = core::ProfileFile::FromBytes(
          "[anna\t2001_3_7]\r\ntotal=00:00:02\r\n" + key.toUtf8() + "=00:00:01\r\n", split);
      if (day.Sections() != QStringList{QStringLiteral("anna\t2001_3_7")}) std::abort();
      const QStringList keys = day.Keys(QStringLiteral("anna\t2001_3_7"));
      // A path keeps its old key, blanks around it and all, which the store always trimmed.
      if (keys.size() != 2 || keys.at(1) != (TaskCatalogue::IsPath(name) ? key.trimmed() : key))
        std::abort();
    }
    TaskCatalogue one;
    one.LoadBytes(TaskCatalogue::NewEntry(key, name).toUtf8());
    if (one.lines().size() != 1 || options::SplitTaskLine(one.lines().at(0)).application != key)
      std::abort();
  }

  options::TaskCatalogue catalogue;
  catalogue.LoadBytes(bytes);
  catalogue.BuildRestrictedList();
  for (const QString& line : catalogue.lines().lines().mid(0, 16))
    (void)catalogue.Contains(options::SplitTaskLine(line).application);
  return 0;
}
