// The graph and detail pages and the printed reports on years of use (3 users x 3 years x
// 60 tasks a day, 300 applications): the detail page of a whole year with its progress
// window, the bar chart of a year, and the week table of twelve months laid out into pages
// and painted into a PDF. Runs on the offscreen platform.
#include "core/FormStorage.h"
#include "core/FormatSettings.h"
#include "options/TaskCatalogue.h"
#include "statistics/TformStatistic.h"
#include "statistics/TformWait.h"
#include "statistics/TrepStatistic.h"

#include "GeneratedStore.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <chrono>
#include <ctime>
#include <memory>

namespace {

using bench::GeneratedStore;
using bench::TheStore;

// The window on the year 2025 of user1, on the table page.
std::unique_ptr<statistics::TformStatistic> OpenOnYear(const core::Clock* clock = nullptr) {
  GeneratedStore& s = TheStore();
  auto form = std::make_unique<statistics::TformStatistic>(s.store, s.catalogue.lines(),
                                                           clock ? *clock : s.clock);
  form->SetBusy(true);
  form->RestoreFormStorage();
  statistics::StatisticSettings settings = form->CurrentSettings();
  settings.presets = {false, false, false, false};
  settings.page = 0;
  form->ApplySettings(settings);
  form->FillUsers({QStringLiteral("user0"), QStringLiteral("user1"), QStringLiteral("user2")},
                  QStringLiteral("user1"));
  form->dateTo->setDate(QDate(2025, 12, 31));
  form->dateFrom->setDate(QDate(2025, 1, 1));
  form->show();
  QApplication::processEvents();
  form->dateFrom->setDate(QDate(2025, 1, 1));
  QApplication::processEvents();
  return form;
}

// Showing the detail page on a year: the progress window, the gathering of every task's
// total, the list and the pie, and the painting of the list.
void BM_DetailPageYear(benchmark::State& state) {
  auto form = OpenOnYear();
  int progressSteps = 0;
  QObject::connect(form->formWait->ProgressBar1, &QProgressBar::valueChanged, form.get(),
                   [&progressSteps] { ++progressSteps; });
  for (auto _ : state) {
    state.PauseTiming();
    form->btPage0Click();
    QApplication::processEvents();
    progressSteps = 0;
    state.ResumeTiming();
    form->btPage2Click();
    benchmark::DoNotOptimize(form->pageDetail->ListView->grab());
  }
  state.counters["tasks"] = form->pageDetail->ListView->topLevelItemCount();
  state.counters["progress_steps"] = progressSteps;
  state.counters["days"] = form->model().PeriodDays();
}
BENCHMARK(BM_DetailPageYear)->Unit(benchmark::kMillisecond);

// The bar chart of a year: one bar per day, filled and painted.
void BM_ChartPageYear(benchmark::State& state) {
  auto form = OpenOnYear();
  for (auto _ : state) {
    state.PauseTiming();
    form->btPage0Click();
    QApplication::processEvents();
    state.ResumeTiming();
    form->btPage1Click();
    benchmark::DoNotOptimize(form->pageGraph->Chart1->grab());
  }
}
BENCHMARK(BM_ChartPageYear)->Unit(benchmark::kMillisecond);

// The share of a core that the process uses while the event loop runs for `seconds`.
double CorePercent(double seconds) {
  const auto cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
  };
  const double before = cpu();
  QElapsedTimer wall;
  wall.start();
  QEventLoop loop;
  QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
  loop.exec();
  return (cpu() - before) / (double(wall.elapsed()) / 1000) * 100;
}

// A turning pie of a year's tasks, drawn as the screen sees it, then the list view with the
// pie's button still down: the share of a core each takes. Not timed per iteration.
void BM_TurningPieCpu(benchmark::State& state) {
  const core::SystemClock clock;
  auto form = OpenOnYear(&clock);
  // the year, or its last days only (fewer tasks, fewer slices)
  form->dateFrom->setDate(QDate(2025, 12, 31).addDays(1 - state.range(0)));
  QApplication::processEvents();
  form->btPage2Click();
  form->pageDetail->btDetailPage1Click();
  form->pageDetail->btRotate->setChecked(true);
  form->pageDetail->btRotateClick();
  QApplication::processEvents();
  double turning = 0, listed = 0;
  for (auto _ : state) {
    turning = CorePercent(3);
    form->pageDetail->btDetailPage0Click();
    listed = CorePercent(2);
    form->pageDetail->btDetailPage1Click();
  }
  state.counters["slices"] = form->pageDetail->Series3->count();
  state.counters["turning_core_pct"] = turning;
  state.counters["list_core_pct"] = listed;
  state.counters["frame_ms"] = form->pageDetail->Timer1->interval();
}
BENCHMARK(BM_TurningPieCpu)->Arg(365)->Arg(7)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

// The week table report of twelve months: built from the window, laid out into pages.
void BM_WeekReportYearLayout(benchmark::State& state) {
  auto form = OpenOnYear();
  size_t pages = 0;
  for (auto _ : state) {
    std::unique_ptr<reports::BandedReport> report = form->CreateReport();
    pages = report->Layout(QDateTime(QDate(2025, 12, 31), QTime(17, 0))).size();
  }
  state.counters["rows"] = form->model().rows();
  state.counters["pages"] = double(pages);
}
BENCHMARK(BM_WeekReportYearLayout)->Unit(benchmark::kMillisecond);

// The same report laid out and painted into a PDF at 1200 dpi, as a print does.
void BM_WeekReportYearPdf(benchmark::State& state) {
  auto form = OpenOnYear();
  qint64 bytes = 0;
  for (auto _ : state) {
    std::unique_ptr<reports::BandedReport> report = form->CreateReport();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter writer(&buffer);
      writer.setResolution(1200);
      report->Print(writer, QDateTime(QDate(2025, 12, 31), QTime(17, 0)));
    }
    bytes = buffer.size();
  }
  state.counters["pdf_kB"] = double(bytes) / 1024;
}
BENCHMARK(BM_WeekReportYearPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
