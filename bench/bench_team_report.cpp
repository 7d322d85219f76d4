// Merging the data folders of a team before a report: two and four computers, each with a
// store of 3 users x 3 years x 60 tasks a day.
#include "StoreGenerator.h"
#include "statistics/MergedStores.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace {

struct Team {
  QTemporaryDir dir;
  QStringList folders;
  explicit Team(int computers) {
    for (int i = 0; i < computers; ++i) {
      const QString folder = dir.filePath(QStringLiteral("pc%1").arg(i));
      QDir().mkpath(folder);
      bench::GenerateStore(folder + QStringLiteral("/hg20work.txt"),
                           folder + QStringLiteral("/hg20task.txt"), 3, 3, 60, 300,
                           QDate(2024, 1, 1));
      folders << folder;
    }
  }
};

Team& TheTeam(int computers) {
  static std::vector<std::unique_ptr<Team>> teams(8);
  if (!teams[std::size_t(computers)])
    teams[std::size_t(computers)] = std::make_unique<Team>(computers);
  return *teams[std::size_t(computers)];
}

void BM_MergeDataFolders(benchmark::State& state) {
  Team& team = TheTeam(int(state.range(0)));
  qint64 bytes = 0;
  for (const QString& f : team.folders) bytes += QFile(f + QStringLiteral("/hg20work.txt")).size();
  for (auto _ : state) {
    QTemporaryDir out;
    statistics::MergeDataFolders(team.folders, out.path());
  }
  state.counters["MB in"] = double(bytes) / 1e6;
}
BENCHMARK(BM_MergeDataFolders)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
