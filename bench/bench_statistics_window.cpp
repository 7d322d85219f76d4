// The statistics window on years of use (3 users x 3 years x 60 tasks a day, 300
// applications), as a user meets it: opening on a month until the week table is painted,
// widening the period to a whole year, and choosing another main task on that year.
// Runs on the offscreen platform; painting is forced with grab() so that it is counted.
#include "core/FormStorage.h"
#include "core/FormatSettings.h"
#include "options/TaskCatalogue.h"
#include "statistics/TformStatistic.h"

#include "GeneratedStore.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <chrono>
#include <memory>

namespace {

using bench::GeneratedStore;
using bench::TheStore;

// The tracker's opening steps, with "Month" as the stored period.
std::unique_ptr<statistics::TformStatistic> OpenOnMonth() {
  GeneratedStore& s = TheStore();
  auto form = std::make_unique<statistics::TformStatistic>(s.store, s.catalogue.lines(), s.clock);
  form->SetBusy(true);
  form->RestoreFormStorage();
  statistics::StatisticSettings settings = form->CurrentSettings();
  settings.presets = {false, false, false, true};
  form->ApplySettings(settings);
  form->FillUsers({QStringLiteral("user0"), QStringLiteral("user1"), QStringLiteral("user2")},
                  QStringLiteral("user1"));
  form->show();
  QApplication::processEvents();
  return form;
}

void PaintTable(statistics::TformStatistic& form) {
  QApplication::processEvents();
  benchmark::DoNotOptimize(form.pageGrid->RxDrawGrid->grab());
}

QTreeWidgetItem* Node(QTreeWidget* tree, const QString& text) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->text(0) == text) return *it;
  return nullptr;
}

// From the click to the first painted table: creation, stored settings, users, the show
// handler with its task trees and the reload of a month, and the painting of the window.
void BM_OpenOnMonth(benchmark::State& state) {
  TheStore();
  for (auto _ : state) {
    auto form = OpenOnMonth();
    benchmark::DoNotOptimize(form->grab());
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
  auto form = OpenOnMonth();
  state.counters["rows"] = form->pageGrid->RxDrawGrid->model()->rowCount();
  state.counters["total1_h"] = form->model().total1() * 24;
}
BENCHMARK(BM_OpenOnMonth)->Unit(benchmark::kMillisecond);

// The start date moved back to the first of January: one reload of a whole year and the
// painting of its 53 rows (those that fit on the page).
void BM_SwitchToYear(benchmark::State& state) {
  auto form = OpenOnMonth();
  for (auto _ : state) {
    state.PauseTiming();
    form->dateFrom->setDate(QDate(2025, 12, 1));
    QApplication::processEvents();
    state.ResumeTiming();
    form->dateFrom->setDate(QDate(2025, 1, 1));
    PaintTable(*form);
  }
  state.counters["rows"] = form->pageGrid->RxDrawGrid->model()->rowCount();
}
BENCHMARK(BM_SwitchToYear)->Unit(benchmark::kMillisecond);

// Another main task on a year's period: alternately a group and a single task.
void BM_SwitchMainTaskOnYear(benchmark::State& state) {
  auto form = OpenOnMonth();
  form->dateFrom->setDate(QDate(2025, 1, 1));
  QTreeWidgetItem* nodes[] = {Node(form->TreeViewTask1, QStringLiteral("Program 8")),
                              Node(form->TreeViewTask1, QStringLiteral("Work"))};
  if (!nodes[0] || !nodes[1]) {
    state.SkipWithError("the task trees lack the nodes");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    form->TreeViewTask1->setCurrentItem(nodes[i++ % 2]);
    PaintTable(*form);
  }
}
BENCHMARK(BM_SwitchMainTaskOnYear)->Unit(benchmark::kMillisecond);

// The same with a compare line: two keys read per day.
void BM_SwitchMainTaskOnYearCompared(benchmark::State& state) {
  auto form = OpenOnMonth();
  form->dateFrom->setDate(QDate(2025, 1, 1));
  form->btDownUpClick();
  form->TreeViewTask2->setCurrentItem(Node(form->TreeViewTask2, QStringLiteral("Internet")));
  QTreeWidgetItem* nodes[] = {Node(form->TreeViewTask1, QStringLiteral("Program 8")),
                              Node(form->TreeViewTask1, QStringLiteral("Work"))};
  int i = 0;
  for (auto _ : state) {
    form->TreeViewTask1->setCurrentItem(nodes[i++ % 2]);
    PaintTable(*form);
  }
}
BENCHMARK(BM_SwitchMainTaskOnYearCompared)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The benchmark's own settings, never the user's.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
