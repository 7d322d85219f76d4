#pragma once

#include "platform/DesktopPictures.h"

#include <xcb/render.h>
#include <xcb/xcb.h>

#include <memory>
#include <vector>

namespace platform {

// Pictures kept by the X server as RENDER pictures for one window. Showing one clears the
// window to its background and lays the picture over it: two requests of a few bytes, no
// reply waited for, nothing painted or sent pixel by pixel. The requests go over the
// toolkit's own connection, so that they leave with its painting. A window that is gone
// meanwhile makes them fail on the server; those errors are dropped here, not reported.
class XWindowPictures : public WindowPictures {
 public:
  // Null when the server cannot do it: no RENDER, a window that is gone, a visual without a
  // picture format, pixels in another byte order than ours.
  static std::unique_ptr<XWindowPictures> Create(xcb_connection_t* connection, xcb_window_t window,
                                                 std::vector<QImage> pictures);
  ~XWindowPictures() override;

  bool Show(std::size_t index, QSize size) override;
  bool Place(std::size_t index, QPoint at) override;
  void Send() override;

  // A picture as an icon of `size` would be painted: centred, scaled down when larger.
  static QImage Fitted(const QImage& picture, QSize size);

 private:
  XWindowPictures(xcb_connection_t* connection, xcb_window_t window, std::vector<QImage> pictures);
  bool Upload(QSize size);
  void Release();
  // A request whose failure (a window gone) is of no interest.
  void Quiet(xcb_void_cookie_t cookie);

  xcb_connection_t* connection_;
  xcb_window_t window_;
  std::vector<QImage> pictures_;
  xcb_render_picture_t target_ = 0;
  xcb_render_pictformat_t argb_ = 0;
  // A window without an alpha channel shows its parent through (the tray's background): it is
  // cleared and the picture laid over. One with alpha is replaced, transparency and all.
  bool opaqueWindow_ = true;
  std::vector<xcb_render_picture_t> uploaded_;
  QSize uploadedSize_;
  // The pictures as large as they are, for Place; uploaded at the first one.
  std::vector<xcb_render_picture_t> natural_;
  // One picture on the server; 0 when it could not be.
  xcb_render_picture_t UploadOne(const QImage& image, xcb_gcontext_t& gc);
};

}  // namespace platform
