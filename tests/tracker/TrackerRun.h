#pragma once

#include "core/FormatSettings.h"
#include "options/OptionSettings.h"
#include "options/TaskCatalogue.h"
#include "platform/fake/FakeDesktop.h"
#include "store/StatisticsStore.h"
#include "tracker/ActiveTask.h"
#include "tracker/CountingModel.h"

#include "../support/FakeClock.h"

#include <QDir>
#include <chrono>

namespace testing_support {

// One run of the tracker over a data folder: the catalogue as the program loads it, a desktop
// that tells an application but no process (a Wayland app id, an X11 window class).
struct TrackerRun {
  explicit TrackerRun(const QString& folder) : folder_(folder) {
    core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
    catalogue.Load(QDir(folder).filePath(QString::fromLatin1(options::TaskCatalogue::kFileName)));
    desktop.foreground = {0, QStringLiteral("A window")};
    model.SetStorePath(
        QDir(folder).filePath(QString::fromLatin1(store::StatisticsStore::kFileName)));
    model.SetUser(QStringLiteral("anna"));
  }
  void Count(const QString& program, int seconds) {
    using namespace std::chrono_literals;
    desktop.foregroundProgram = program;
    model.Start();
    for (int s = 0; s < 2 * seconds; ++s) {
      clock.Advance(500ms);
      model.Tick();
    }
    last = model.Stop();
  }

  QString folder_;
  testing_support::FakeClock clock;
  platform::FakeDesktop desktop;
  options::TaskCatalogue catalogue;
  options::OptionSettings options;
  tracker::ActiveTask spy{desktop};
  tracker::CountingModel model{clock, catalogue, spy, options, folder_};
  tracker::CountingModel::Step last;
};

}  // namespace testing_support
