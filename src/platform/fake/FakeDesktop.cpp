#include "platform/fake/FakeDesktop.h"

#include "core/Error.h"

#include <algorithm>

namespace platform {

bool FakeDesktop::Terminate(std::int64_t pid) {
  // As the system's: never the tracker itself, only a process that the walk lists.
  if (terminateFails || pid == ownPid) return false;
  if (std::erase_if(processes, [pid](const Process& p) { return p.pid == pid; }) == 0) return false;
  terminated.push_back(pid);
  return true;
}

Desktop::HelperInstall FakeDesktop::InstallForegroundHelper() {
  ++helperInstalls;
  if (!helperInstallError.isEmpty()) throw core::Error(helperInstallError);
  return helperInstall;
}

Desktop::OpenResult FakeDesktop::ShellOpen(const QString& path) {
  opened.push_back(path);
  return openResult;
}

void FakeDesktop::SetAutostart(bool on, const QString& executable) {
  if (autostartFails) throw core::Error(QStringLiteral("Access denied"));
  autostart = on;
  autostartExecutable = on ? executable : QString();
}

QIcon FakeDesktop::ApplicationIcon(const QString& path) const {
  ++iconQuestions;
  const auto it = icons.find(path);
  return it == icons.end() ? QIcon() : it->second;
}

namespace {
class FakePictures : public Desktop::WindowPictures {
 public:
  explicit FakePictures(std::shared_ptr<FakeDesktop::KeptPictures> record)
      : record_(std::move(record)) {}
  bool Show(std::size_t index, QSize size) override {
    if (record_->showFails || index >= record_->count) return false;
    record_->shown.emplace_back(index, size);
    return true;
  }
  bool Place(std::size_t index, QPoint at) override {
    if (record_->showFails || index >= record_->count) return false;
    record_->placed.emplace_back(index, at);
    return true;
  }
  void Send() override { ++record_->sends; }

 private:
  std::shared_ptr<FakeDesktop::KeptPictures> record_;
};
}  // namespace

std::unique_ptr<Desktop::WindowPictures> FakeDesktop::KeepPictures(quintptr window,
                                                                   std::vector<QImage> pictures) {
  if (!keepsPictures) return nullptr;
  auto record = std::make_shared<KeptPictures>();
  record->window = window;
  record->count = pictures.size();
  record->pictures = std::move(pictures);
  kept.push_back(record);
  return std::make_unique<FakePictures>(record);
}

}  // namespace platform
