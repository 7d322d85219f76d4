// The task list page with a catalogue of 5,000 applications: filling the grid, sorting it by a
// click on a column title, and changing the group filter (which applies, writes the catalogue
// and the settings, and fills the grid again). Runs on the offscreen platform.
#include "options/OptionSettings.h"
#include "options/TformGlobal.h"
#include "options/TformOptions.h"
#include "platform/fake/FakeDesktop.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QHeaderView>
#include <QTemporaryDir>

namespace {

constexpr int kEntries = 5000;

struct Page {
  QTemporaryDir dir;
  platform::FakeDesktop desktop;
  options::OptionSettings settings;
  options::TaskCatalogue catalogue;
  options::TformGlobal global{desktop};
  std::unique_ptr<options::TformOptions> dialog;

  Page() {
    for (int i = 0; i < kEntries; ++i) {
      const int group = (i * 7) / kEntries;
      catalogue.Add(QStringLiteral("/opt/vendor%1/bin/program%2\tTask %3 of group %4\t%4")
                        .arg(i % 97)
                        .arg(i)
                        .arg((i * 7919) % kEntries)
                        .arg(group));
    }
    settings.SetBool(QStringLiteral("cbShowIcons.Checked"), false);
    dialog = std::make_unique<options::TformOptions>(
        settings, catalogue, dir.filePath(QStringLiteral("hg20task.txt")), desktop, global);
    dialog->OpenAtTaskList = true;
    dialog->show();
    QCoreApplication::processEvents();
  }
};

Page& ThePage() {
  static Page page;
  return page;
}

// Filling the grid from the catalogue and painting its first screen.
void BM_FillGrid(benchmark::State& state) {
  Page& page = ThePage();
  for (auto _ : state) {
    page.dialog->taskGrid().Fill(page.catalogue, 0x7f);
    page.dialog->taskGrid().Resort();
    benchmark::DoNotOptimize(page.dialog->grTasks->grab());
  }
  state.counters["rows"] = page.dialog->taskGrid().rowCount();
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);

// A click on the application column's title, which sorts all rows and repaints.
void BM_SortGrid(benchmark::State& state) {
  Page& page = ThePage();
  page.dialog->taskGrid().Fill(page.catalogue, 0x7f);
  for (auto _ : state) {
    page.dialog->taskGrid().TitleClicked(1, false);
    benchmark::DoNotOptimize(page.dialog->grTasks->grab());
  }
}
BENCHMARK(BM_SortGrid)->Unit(benchmark::kMillisecond);

// Unchecking and checking a group in the filter: each change applies (catalogue and settings
// written), fills the grid and sorts it again.
void BM_FilterGrid(benchmark::State& state) {
  Page& page = ThePage();
  bool checked = true;
  for (auto _ : state) {
    checked = !checked;
    page.dialog->lvGroupList->item(1)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    benchmark::DoNotOptimize(page.dialog->grTasks->grab());
  }
  state.counters["rows"] = page.dialog->taskGrid().rowCount();
}
BENCHMARK(BM_FilterGrid)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
