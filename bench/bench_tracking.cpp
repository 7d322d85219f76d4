// The per-second step of counting: the foreground query, the process walk and the catalogue
// look-up, with the real desktop of this machine (also with 300 extra sleeping processes, also
// each under a shell) and with synthetic lists of 300 and 2,000 processes, each with and without
// restricted programs to look for.
#include "core/Clock.h"
#include "platform/Desktop.h"
#include "platform/fake/FakeDesktop.h"
#include "tracker/ActiveTask.h"
#include "tracker/CountingModel.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace {

void Step(benchmark::State& state, platform::Desktop& desktop, bool restricted) {
  QTemporaryDir dir;
  core::SystemClock clock;
  options::TaskCatalogue catalogue;
  for (int i = 0; i < 300; ++i)
    catalogue.Add(QStringLiteral("/opt/app%1/bin/app\tApp %1\t%2").arg(i).arg(i % 7));
  options::OptionSettings options;
  options.SetInt(QStringLiteral("edSaveTime.Value"), 10000);
  tracker::ActiveTask spy(desktop);
  if (restricted) spy.SetRestrictedList(QStringLiteral("/opt/app6/bin/app;/opt/app13/bin/app;"));
  spy.ArmSaverSearch();
  tracker::CountingModel model(clock, catalogue, spy, options, dir.path());
  model.SetStorePath(dir.filePath(QStringLiteral("hg20work.txt")));
  model.SetUser(QStringLiteral("bench"));
  model.Start();
  for (auto _ : state) benchmark::DoNotOptimize(model.TrackAndSave(false));
}

// Sleeping child processes, for a /proc as full as a desktop session's; with `shells`, each
// sleeps under a shell that waits for it, an interpreter whose command line the walk reads.
class Sleepers {
 public:
  explicit Sleepers(int count, bool shells = false) {
    for (int i = 0; i < count; ++i) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        if (shells)
          ::execlp("sh", "sh", "-c", "sleep 1000; :", static_cast<char*>(nullptr));
        else
          ::execlp("sleep", "sleep", "1000", static_cast<char*>(nullptr));
        ::_exit(127);
      }
      if (pid > 0) pids_.push_back(pid);
    }
  }
  ~Sleepers() {
    for (pid_t pid : pids_) ::kill(pid, SIGKILL);
    for (pid_t pid : pids_) ::waitpid(pid, nullptr, 0);
  }

 private:
  std::vector<pid_t> pids_;
};

// Arguments: extra sleeping processes, restricted programs to look for (0 or 1), whether
// each sleeps under a shell (0 or 1).
void BM_PerSecondStepLinux(benchmark::State& state) {
  auto desktop = platform::CreateDesktop();
  if (!desktop->CanSpy()) {
    state.SkipWithError("no X display (run under Xvfb)");
    return;
  }
  const Sleepers sleepers(int(state.range(0)), state.range(2) != 0);
  Step(state, *desktop, state.range(1) != 0);
}
BENCHMARK(BM_PerSecondStepLinux)
    ->Args({0, 0, 0})
    ->Args({0, 1, 0})
    ->Args({300, 0, 0})
    ->Args({300, 1, 0})
    ->Args({300, 1, 1})
    ->Unit(benchmark::kMicrosecond);

// Arguments: processes, restricted programs to look for (0 or 1).
void BM_PerSecondStepSynthetic(benchmark::State& state) {
  platform::FakeDesktop desktop;
  desktop.saverProgramsInstalled = false;
  for (int i = 0; i < state.range(0); ++i)
    desktop.processes.push_back(
        {i + 2, QStringLiteral("/usr/lib/x86_64-linux-gnu/pkg%1/bin/prog%1").arg(i)});
  desktop.foreground = {state.range(0) / 2, QStringLiteral("a window")};
  Step(state, desktop, state.range(1) != 0);
}
BENCHMARK(BM_PerSecondStepSynthetic)
    ->Args({300, 0})
    ->Args({300, 1})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
