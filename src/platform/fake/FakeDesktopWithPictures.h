#pragma once

#include "platform/DesktopPictures.h"
#include "platform/fake/FakeDesktop.h"

#include <QIcon>
#include <QImage>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// A scripted desktop that also answers the windows' questions about pictures: the icons of
// programs and the pictures kept for a window.
class FakeDesktopWithPictures : public FakeDesktop, public DesktopPictures {
 public:
  std::map<QString, QIcon> icons;  // what ApplicationIcon answers
  mutable int iconQuestions = 0;
  // Pictures kept for a window: what KeepPictures was given and what the window was told to
  // show since. With `keepsPictures` off there is no such server.
  struct KeptPictures {
    quintptr window = 0;
    std::size_t count = 0;
    std::vector<std::pair<std::size_t, QSize>> shown;
    std::vector<std::pair<std::size_t, QPoint>> placed;
    std::vector<QImage> pictures;
    int sends = 0;
    bool showFails = false;  // Show and Place answer false (a window too large)
  };
  bool keepsPictures = false;
  std::vector<std::shared_ptr<KeptPictures>> kept;  // one per KeepPictures call

  DesktopPictures* Pictures() override { return this; }
  QIcon ApplicationIcon(const QString& path) const override;
  std::unique_ptr<WindowPictures> KeepPictures(quintptr window,
                                               std::vector<QImage> pictures) override;
};

}  // namespace platform
