#include "statistics/MergedStores.h"

#include "core/Durations.h"
#include "core/Error.h"
#include "core/ProfileFile.h"
#include "core/SaveFile.h"
#include "options/TaskCatalogue.h"
#include "store/StatisticsStore.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <cmath>
#include <vector>

namespace statistics {

namespace {

const QString kTotal = QStringLiteral("total");

// Stored values are whole seconds; adding them as seconds keeps a sum of many days exact.
std::optional<qint64> Seconds(const QString& text) {
  const std::optional<double> days = core::ParseDuration(text);
  if (!days) return std::nullopt;
  return qint64(std::llround(*days * 86400));
}

struct Day {
  QString section;
  std::vector<std::pair<QString, qint64>> keys;  // "total" first, then tasks as first met
  QHash<QString, std::size_t> index;             // case-folded key -> position in keys
  void Add(const QString& key, qint64 seconds) {
    const QString folded = key.toCaseFolded();
    const auto it = index.constFind(folded);
    if (it != index.cend()) {
      keys[*it].second += seconds;
      return;
    }
    index.insert(folded, keys.size());
    keys.emplace_back(key, seconds);
  }
};

}  // namespace

void MergeDataFolders(const QStringList& folders, const QString& target) {
  QHash<QString, QString> spelling;  // case-folded user -> the name used
  std::vector<Day> days;
  QHash<QString, std::size_t> dayIndex;  // case-folded section -> position in days
  options::TaskCatalogue catalogue;
  QSet<QString> applications;

  for (const QString& folder : folders) {
    const QDir dir(folder);
    const QString storePath =
        dir.absoluteFilePath(QString::fromLatin1(store::StatisticsStore::kFileName));
    const core::ProfileFile store = store::StatisticsStore::OpenFile(storePath);
    for (const QString& section : store.Sections()) {
      const qsizetype tab = section.indexOf(u'\t');
      if (tab <= 0) continue;  // not a user's day
      const QString user = section.left(tab);
      const QString folded = user.toCaseFolded();
      const QString name = spelling.value(folded, user);
      spelling.insert(folded, name);
      const QString merged = name + section.mid(tab);
      const QString key = merged.toCaseFolded();
      auto it = dayIndex.constFind(key);
      if (it == dayIndex.cend()) {
        it = dayIndex.insert(key, days.size());
        days.push_back({merged, {}, {}});
        days.back().Add(kTotal, 0);
      }
      Day& day = days[*it];
      const QString totalText = store.ReadString(section, kTotal, QStringLiteral("0"));
      const std::optional<qint64> total = Seconds(totalText);
      if (!total) {
        QString shown = section;
        shown.replace(u'\t', u' ');
        throw core::Error(QStringLiteral("The day \"%1\" in \"%2\" cannot be read: its total "
                                         "\"%3\" is not a time.")
                              .arg(shown, storePath, totalText));
      }
      day.Add(kTotal, *total);
      for (const QString& task : store.Keys(section)) {
        if (task.compare(kTotal, Qt::CaseInsensitive) == 0) continue;
        day.Add(task, Seconds(store.ReadString(section, task, QString())).value_or(0));
      }
    }

    options::TaskCatalogue tasks;
    tasks.Load(dir.absoluteFilePath(QString::fromLatin1(options::TaskCatalogue::kFileName)));
    for (const QString& line : tasks.lines().lines()) {
      const QString application = options::SplitTaskLine(line).application;
      if (applications.contains(application)) continue;
      applications.insert(application);
      catalogue.Add(line);
    }
  }

  // The merged store is new and written in one go: a section per day, as the tracker writes
  // them, without the key-by-key bookkeeping of an INI file that is edited in place.
  const QDir out(target);
  core::SaveWhole(out.absoluteFilePath(QString::fromLatin1(store::StatisticsStore::kFileName)),
                  [&days](const core::Sink& sink) {
                    QByteArray text;
                    for (const Day& day : days) {
                      text += '[' + day.section.toUtf8() + "]\r\n";
                      for (const auto& [key, seconds] : day.keys) {
                        text += key.toUtf8() + '=' +
                                core::FormatDuration(double(seconds) / 86400).toUtf8() + "\r\n";
                      }
                      if (text.size() > (1 << 20)) {
                        sink(text.constData(), text.size());
                        text.clear();
                      }
                    }
                    sink(text.constData(), text.size());
                  });
  catalogue.Save(out.absoluteFilePath(QString::fromLatin1(options::TaskCatalogue::kFileName)));
}

}  // namespace statistics
