// A language change as the user makes it: the main window with its dialogs and an open
// statistics window, all translated into Deutsch and back. And numbered strings as the code
// asks for them, which must not allocate. Runs on the offscreen platform with the shipped
// languages from the programs' folder (HORALOG_BIN, else ./bin).
#include "core/FormStorage.h"
#include "core/FormatSettings.h"
#include "localisation/AppLanguage.h"
#include "localisation/LangString.h"
#include "options/OptionSettings.h"
#include "platform/fake/FakeDesktop.h"
#include "statistics/TformStatistic.h"
#include "tracker/TformHoralog.h"

#include "BenchSupport.h"

#include "CountAllocations.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

using bench::BenchClock;

struct Program {
  QTemporaryDir dir;
  platform::FakeDesktop desktop;
  BenchClock clock;
  options::OptionSettings options;
  std::unique_ptr<tracker::TformHoralog> window;
  std::unique_ptr<statistics::TformStatistic> statistic;
  core::SortedStrings catalogue;

  Program() {
    core::FormStorage::OpenSettings()->clear();
    QString bin = qEnvironmentVariable("HORALOG_BIN");
    if (bin.isEmpty()) bin = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    for (const char* name : {"native.lng", "Deutsch.lng", "Francais.lng"})
      QFile::copy(QDir(bin).filePath(QString::fromLatin1(name)),
                  dir.filePath(QString::fromLatin1(name)));
    desktop.logOnName = QStringLiteral("anna");
    window = std::make_unique<tracker::TformHoralog>(desktop, clock, options, dir.path(), dir.path());
    window->show();
    QApplication::processEvents();
    statistic = std::make_unique<statistics::TformStatistic>(
        dir.filePath(QStringLiteral("hg20work.txt")), catalogue, clock);
    statistic->show();
    QApplication::processEvents();
  }
};

Program& TheProgram() {
  static Program program;
  return program;
}

// One language change: the file is read, the formats applied and every registered window
// translated. Alternates between Deutsch and the native language.
void BM_ChooseLanguage(benchmark::State& state) {
  Program& p = TheProgram();
  if (localisation::AppLanguage().Languages().size() < 2) {
    state.SkipWithError("no languages beside the programs");
    return;
  }
  int i = 0;
  for (auto _ : state)
    localisation::AppLanguage().SetLangFileName(i++ % 2 ? QStringLiteral("native")
                                                        : QStringLiteral("Deutsch"));
  state.counters["windows"] = double(localisation::AppLanguage().Clients().size());
  (void)p;
}
BENCHMARK(BM_ChooseLanguage)->Unit(benchmark::kMillisecond);

// 100,000 numbered strings from the current language, the native fallback and the program.
void BM_LangString(benchmark::State& state) {
  TheProgram();
  localisation::AppLanguage().SetLangFileName(QStringLiteral("Deutsch"));
  const int idents[] = {25, 26, 27, 28, 29, 30, 31, 35, 100, 101, 146, 150, 156, 9999};
  for (int i = 0; i < 100000; ++i) benchmark::DoNotOptimize(localisation::LangString(idents[i % 14]));
  const long long before = bench::g_allocations.load();
  for (auto _ : state) {
    for (int i = 0; i < 100000; ++i)
      benchmark::DoNotOptimize(localisation::LangString(idents[i % 14]));
  }
  state.counters["allocs_per_iter"] = double(bench::g_allocations.load() - before) / double(state.iterations());
}
BENCHMARK(BM_LangString)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  TheProgram().statistic.reset();
  TheProgram().window.reset();
  benchmark::Shutdown();
  return 0;
}
