#pragma once

#include "core/FormStorage.h"
#include "core/FormatSettings.h"
#include "options/TaskCatalogue.h"
#include "statistics/TformStatistic.h"

#include "../support/FakeClock.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <functional>
#include <memory>

// A file of the statistics window's fixtures (a store and a task list of anna's and bob's
// days in March 2024).
inline QString WindowFixtureFile(const char* name) {
  return qEnvironmentVariable("HORALOG_TEST_SOURCE") +
         QStringLiteral("/statistics/fixtures/window/") + QString::fromLatin1(name);
}

// The statistics window with the fixture's task list, today being Friday 15 March 2024, and
// empty stored settings before and after each test.
class StatisticWindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
    core::FormStorage::OpenSettings()->clear();
    catalogue_.Load(WindowFixtureFile("hg20task.txt"));
  }
  void TearDown() override {
    form_.reset();
    core::FormStorage::OpenSettings()->clear();
  }

  // Opens the window on `store` as the tracker does: made busy, its stored settings restored,
  // the users filled with anna current, then shown. `prepare` puts the tests' stand-ins in
  // place first.
  statistics::TformStatistic& OpenWindow(
      const QString& store, const QStringList& users,
      const std::function<void(statistics::TformStatistic&)>& prepare = {}) {
    form_ =
        std::make_unique<statistics::TformStatistic>(store, catalogue_.lines(), clock_, services_);
    if (prepare) prepare(*form_);
    form_->SetBusy(true);
    form_->RestoreFormStorage();
    form_->FillUsers(users, QStringLiteral("anna"));
    form_->show();
    QApplication::processEvents();
    return *form_;
  }
  // What a screen reader reads in a cell of the week table.
  QString Cell(int column, int row) const {
    return form_->pageGrid->RxDrawGrid->model()->index(row, column).data().toString();
  }

  options::TaskCatalogue catalogue_;
  testing_support::FakeClock clock_{QDateTime(QDate(2024, 3, 15), QTime(12, 0))};
  statistics::StatisticServices services_;
  std::unique_ptr<statistics::TformStatistic> form_;
};
