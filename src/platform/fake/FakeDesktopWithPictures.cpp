#include "platform/fake/FakeDesktopWithPictures.h"

namespace platform {

QIcon FakeDesktopWithPictures::ApplicationIcon(const QString& path) const {
  ++iconQuestions;
  const auto it = icons.find(path);
  return it == icons.end() ? QIcon() : it->second;
}

namespace {
class FakePictures : public WindowPictures {
 public:
  explicit FakePictures(std::shared_ptr<FakeDesktopWithPictures::KeptPictures> record)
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
  std::shared_ptr<FakeDesktopWithPictures::KeptPictures> record_;
};
}  // namespace

std::unique_ptr<WindowPictures> FakeDesktopWithPictures::KeepPictures(
    quintptr window, std::vector<QImage> pictures) {
  if (!keepsPictures) return nullptr;
  auto record = std::make_shared<KeptPictures>();
  record->window = window;
  record->count = pictures.size();
  record->pictures = std::move(pictures);
  kept.push_back(record);
  return std::make_unique<FakePictures>(record);
}

}  // namespace platform
