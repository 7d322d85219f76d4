// The program of a Wayland app id, asked once a second while its window is in front, among
// 2,000 desktop entries: an id that no entry names (the entries are read once, then nothing),
// and one that its own entry names.
#include "platform/linux/proc/AppIdTask.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/time.h>

namespace {

// Arguments: desktop entries, whether the id has an entry of its own (0 or 1).
void BM_AppIdEachSecond(benchmark::State& state) {
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("applications"));
  QDir().mkpath(folder);
  for (int i = 0; i < state.range(0); ++i) {
    QFile f(folder + QStringLiteral("/app%1.desktop").arg(i));
    if (!f.open(QIODevice::WriteOnly)) {
      state.SkipWithError("cannot write the entries");
      return;
    }
    f.write(QStringLiteral("[Desktop Entry]\nName=App %1\nExec=true %U\nStartupWMClass=App%1\n")
                .arg(i)
                .toUtf8());
  }
  // Changed long ago, as an installed system's folders are.
  const timeval old[2] = {{1600000000, 0}, {1600000000, 0}};
  ::utimes(QFile::encodeName(folder).constData(), old);
  platform::AppIdLookup lookup;
  lookup.applicationFolders = {folder};
  lookup.path = qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
  int walks = 0;
  lookup.runningPrograms = [&walks] {
    ++walks;
    return std::vector<QString>();
  };
  platform::AppIdTasks tasks(lookup);
  const QString id = state.range(1) ? QStringLiteral("app7") : QStringLiteral("org.example.None");
  tasks.TaskOf(id);  // the first second reads what it needs
  const int first = tasks.EntriesRead();
  for (auto _ : state) benchmark::DoNotOptimize(tasks.TaskOf(id));
  state.counters["entries read first"] = first;
  state.counters["entries read later"] = tasks.EntriesRead() - first;
  state.counters["process walks"] = walks;
}
BENCHMARK(BM_AppIdEachSecond)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
