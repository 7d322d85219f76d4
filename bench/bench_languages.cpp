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
#include "tracker/TformHoralog.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace {
std::atomic<long long> g_allocations{0};
}

// Every heap allocation of the process, Qt's included, counted by wrapping glibc's entry points.
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* malloc(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
}

namespace {

class BenchClock : public core::Clock {
 public:
  QDateTime Now() const override { return QDateTime(QDate(2025, 12, 31), QTime(17, 0)); }
  std::chrono::steady_clock::time_point Monotonic() const override {
    return std::chrono::steady_clock::now();
  }
};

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
  const long long before = g_allocations.load();
  for (auto _ : state) {
    for (int i = 0; i < 100000; ++i)
      benchmark::DoNotOptimize(localisation::LangString(idents[i % 14]));
  }
  state.counters["allocs_per_iter"] = double(g_allocations.load() - before) / double(state.iterations());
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
