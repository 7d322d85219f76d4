#include "core/Error.h"
#include "options/TformGlobal.h"
#include "options/TformOptions.h"
#include "statistics/TformStatistic.h"
#include "tracker/TformHoralog.h"
#include "tracker/TrackerHelp.h"
#include "tracker/WindowPlacer.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>

namespace tracker {

void TformHoralog::btStatisticClick() {
  if (formStatistic) return;
  // The store must hold today's times before the window reads it, also those that an earlier
  // save could not write while counting is off.
  SaveWhatCan();
  statistics::StatisticServices services;
  services.showIcons = [this] { return options_.Bool(QStringLiteral("cbShowIcons.Checked")); };
  services.help = [this](int topic) { help_->ShowHelp(topic); };
  services.groupName = [this](int group) { return formOptions->GetGroupName(group); };
  services.loadAppIcons = [this] { formGlobal->LoadAppIcons(slTaskDesc); };
  services.groupPictures = [this] { return formGlobal->ilGroups; };
  services.iconList = [this] { return &formGlobal->slIcons; };
  services.appIcons = [this] { return formGlobal->ilIcons; };
  services.customizeTasks = [this] { return formOptions->CustomizeTasks(); };
  statistics::TformStatistic form(StorePath, slTaskDesc.lines(), clock_, std::move(services), this);
  formStatistic = &form;
  // The save routine repaints the window's table while it exists, and only then.
  const auto clear = qScopeGuard([this] { formStatistic = nullptr; });
  form.SetBusy(true);
  form.RestoreFormStorage();
  form.FillUsers(slUsers.lines(), UserName());
  // Made anew at each opening: it opens centred the first time, then where it was left.
  if (statisticPlace_) {
    placer_->Place(&form, *statisticPlace_);
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = placer_->FrameRect(&form);
    frame.moveCenter(placer_->WorkArea(screen).center());
    placer_->Place(&form, frame.topLeft());
  }
  form.exec();
  statisticPlace_ = form.pos();
  try {
    form.SaveFormStorage();
  } catch (const core::Error& e) {
    ShowError(e.message());
  }
}

void TformHoralog::RepaintStatistic() {
  if (formStatistic) formStatistic->RepaintTable();
}

}  // namespace tracker
