#pragma once

#include "core/FormStorage.h"
#include "options/OptionSettings.h"
#include "options/TformGlobal.h"
#include "options/TformOptions.h"
#include "platform/fake/FakeDesktopWithPictures.h"

#include "TestText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

// A player that remembers what it was asked.
class FakePlayer : public options::SoundPlayer {
 public:
  QStringList played;
  int stops = 0;
  void Play(const QString& file) override {
    played << file;
    file_ = file;
  }
  void Stop() override { ++stops; }
  State state() const override { return State::Idle; }
  QString FileName() const override { return file_; }

 private:
  QString file_;
};

// The options dialog over a catalogue in a temporary folder, the fake desktop, a fake player
// and empty settings.
class OptionsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    core::FormStorage::OpenSettings()->clear();
    cataloguePath_ = dir_.filePath(S("hg20task.txt"));
  }

  void TearDown() override { core::FormStorage::OpenSettings()->clear(); }

  void WriteCatalogue(const QByteArray& text) {
    QFile f(cataloguePath_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    catalogue_.Load(cataloguePath_);
  }

  options::TformOptions& Dialog() {
    if (!dialog_) {
      auto player = std::make_unique<FakePlayer>();
      player_ = player.get();
      dialog_ = std::make_unique<options::TformOptions>(settings_, catalogue_, cataloguePath_,
                                                        desktop_, global_, std::move(player));
      dialog_->executablePath = S("/opt/horalog/horalog");
      dialog_->showError = [this](const QString& message) { errors_ << message; };
      dialog_->onUpdateTrayIcon = [this] {
        ++trayUpdates_;
        saveTimeAtTrayUpdate_ = settings_.Int(S("edSaveTime.Value"));
      };
      dialog_->onBuildRestrictedList = [this] { ++restrictedBuilds_; };
    }
    return *dialog_;
  }

  // The stored settings as the file holds them.
  static QStringList StoredKeys() {
    auto settings = core::FormStorage::OpenSettings();
    settings->beginGroup(S("Options"));
    return settings->childKeys();
  }

  QTemporaryDir dir_;
  QString cataloguePath_;
  platform::FakeDesktopWithPictures desktop_;
  options::OptionSettings settings_;
  options::TaskCatalogue catalogue_;
  options::TformGlobal global_{desktop_};
  FakePlayer* player_ = nullptr;
  std::unique_ptr<options::TformOptions> dialog_;
  QStringList errors_;
  int trayUpdates_ = 0;
  int saveTimeAtTrayUpdate_ = 0;
  int restrictedBuilds_ = 0;
};
