#include "platform/linux/x11/XWindowPictures.h"

#include "platform/linux/x11/XReply.h"

#include <QPainter>
#include <QSysInfo>

#include <cstdlib>

namespace platform {
namespace {

// The picture format of a visual, or the standard 32-bit one with alpha (visual 0): bytes
// A, R, G, B from the high end, as QImage::Format_ARGB32_Premultiplied holds them.
xcb_render_pictformat_t FindFormat(const xcb_render_query_pict_formats_reply_t* formats,
                                   xcb_visualid_t visual) {
  if (visual == 0) {
    for (auto it = xcb_render_query_pict_formats_formats_iterator(formats); it.rem;
         xcb_render_pictforminfo_next(&it)) {
      const xcb_render_pictforminfo_t& f = *it.data;
      if (f.type == XCB_RENDER_PICT_TYPE_DIRECT && f.depth == 32 && f.direct.alpha_mask == 0xff &&
          f.direct.alpha_shift == 24 && f.direct.red_mask == 0xff && f.direct.red_shift == 16 &&
          f.direct.green_mask == 0xff && f.direct.green_shift == 8 && f.direct.blue_mask == 0xff &&
          f.direct.blue_shift == 0)
        return f.id;
    }
    return 0;
  }
  for (auto s = xcb_render_query_pict_formats_screens_iterator(formats); s.rem;
       xcb_render_pictscreen_next(&s)) {
    for (auto d = xcb_render_pictscreen_depths_iterator(s.data); d.rem;
         xcb_render_pictdepth_next(&d)) {
      for (auto v = xcb_render_pictdepth_visuals_iterator(d.data); v.rem;
           xcb_render_pictvisual_next(&v)) {
        if (v.data->visual == visual) return v.data->format;
      }
    }
  }
  return 0;
}

}  // namespace

std::unique_ptr<XWindowPictures> XWindowPictures::Create(xcb_connection_t* connection,
                                                         xcb_window_t window,
                                                         std::vector<QImage> pictures) {
  if (!connection || window == 0 || pictures.empty()) return nullptr;
  const xcb_query_extension_reply_t* render = xcb_get_extension_data(connection, &xcb_render_id);
  if (!render || !render->present) return nullptr;
  // The pixels go out as they lie in memory here.
  const bool serverLittle =
      xcb_get_setup(connection)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  if (serverLittle != (QSysInfo::ByteOrder == QSysInfo::LittleEndian)) return nullptr;

  // Asked together: one wait for the server.
  const auto attributesCookie = xcb_get_window_attributes(connection, window);
  const auto geometryCookie = xcb_get_geometry(connection, window);
  const auto formatsCookie = xcb_render_query_pict_formats(connection);
  auto attributes = Take(xcb_get_window_attributes_reply(connection, attributesCookie, nullptr));
  auto geometry = Take(xcb_get_geometry_reply(connection, geometryCookie, nullptr));
  auto formats = Take(xcb_render_query_pict_formats_reply(connection, formatsCookie, nullptr));
  if (!attributes || !geometry || !formats) return nullptr;
  const xcb_render_pictformat_t windowFormat = FindFormat(formats.get(), attributes->visual);
  const xcb_render_pictformat_t argb = FindFormat(formats.get(), 0);
  if (windowFormat == 0 || argb == 0) return nullptr;

  std::unique_ptr<XWindowPictures> result(
      new XWindowPictures(connection, window, std::move(pictures)));
  result->argb_ = argb;
  result->opaqueWindow_ = geometry->depth != 32;
  result->target_ = xcb_generate_id(connection);
  result->Quiet(xcb_render_create_picture_checked(connection, result->target_, window, windowFormat,
                                                  0, nullptr));
  return result;
}

XWindowPictures::XWindowPictures(xcb_connection_t* connection, xcb_window_t window,
                                 std::vector<QImage> pictures)
    : connection_(connection), window_(window), pictures_(std::move(pictures)) {}

XWindowPictures::~XWindowPictures() {
  Release();
  for (const xcb_render_picture_t p : natural_)
    if (p != 0) Quiet(xcb_render_free_picture_checked(connection_, p));
  // A window that is gone took its picture along: freeing it again fails, quietly.
  if (target_ != 0) Quiet(xcb_render_free_picture_checked(connection_, target_));
  xcb_flush(connection_);
}

void XWindowPictures::Quiet(xcb_void_cookie_t cookie) {
  xcb_discard_reply(connection_, cookie.sequence);
}

void XWindowPictures::Release() {
  for (const xcb_render_picture_t p : uploaded_)
    Quiet(xcb_render_free_picture_checked(connection_, p));
  uploaded_.clear();
  uploadedSize_ = QSize();
}

QImage XWindowPictures::Fitted(const QImage& picture, QSize size) {
  QImage out(size, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QImage scaled = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (scaled.width() > size.width() || scaled.height() > size.height())
    scaled = scaled.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPainter p(&out);
  p.drawImage(QPoint((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2),
              scaled);
  return out;
}

xcb_render_picture_t XWindowPictures::UploadOne(const QImage& image, xcb_gcontext_t& gc) {
  // One request carries a whole picture; a larger one is painted by the caller.
  const std::uint64_t bytes = std::uint64_t(image.width()) * image.height() * 4;
  if (image.isNull() || bytes + 64 > std::uint64_t(xcb_get_maximum_request_length(connection_)) * 4)
    return 0;
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
  Quiet(xcb_create_pixmap_checked(connection_, 32, pixmap, window_, uint16_t(pixels.width()),
                                  uint16_t(pixels.height())));
  if (gc == 0) {
    gc = xcb_generate_id(connection_);
    Quiet(xcb_create_gc_checked(connection_, gc, pixmap, 0, nullptr));
  }
  Quiet(xcb_put_image_checked(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc,
                              uint16_t(pixels.width()), uint16_t(pixels.height()), 0, 0, 0, 32,
                              uint32_t(pixels.sizeInBytes()), pixels.constBits()));
  const xcb_render_picture_t id = xcb_generate_id(connection_);
  Quiet(xcb_render_create_picture_checked(connection_, id, pixmap, argb_, 0, nullptr));
  // The picture keeps the pixels.
  Quiet(xcb_free_pixmap_checked(connection_, pixmap));
  return id;
}

bool XWindowPictures::Upload(QSize size) {
  Release();
  if (size.isEmpty()) return false;
  xcb_gcontext_t gc = 0;
  for (const QImage& picture : pictures_) {
    const xcb_render_picture_t id = UploadOne(Fitted(picture, size), gc);
    if (id == 0) break;
    uploaded_.push_back(id);
  }
  if (gc != 0) Quiet(xcb_free_gc_checked(connection_, gc));
  if (uploaded_.size() != pictures_.size()) {
    Release();
    return false;
  }
  uploadedSize_ = size;
  return true;
}

bool XWindowPictures::Place(std::size_t index, QPoint at) {
  if (index >= pictures_.size()) return false;
  if (natural_.empty()) {
    xcb_gcontext_t gc = 0;
    for (const QImage& picture : pictures_) natural_.push_back(UploadOne(picture, gc));
    if (gc != 0) Quiet(xcb_free_gc_checked(connection_, gc));
  }
  const xcb_render_picture_t picture = natural_[index];
  if (picture == 0) return false;
  const QSize size = pictures_[index].size();
  Quiet(xcb_render_composite_checked(connection_, XCB_RENDER_PICT_OP_SRC, picture, 0, target_, 0, 0,
                                     0, 0, int16_t(at.x()), int16_t(at.y()), uint16_t(size.width()),
                                     uint16_t(size.height())));
  return true;
}

bool XWindowPictures::Show(std::size_t index, QSize size) {
  if (index >= pictures_.size()) return false;
  if (size != uploadedSize_ && !Upload(size)) return false;
  const uint16_t w = uint16_t(size.width()), h = uint16_t(size.height());
  if (opaqueWindow_) {
    Quiet(xcb_clear_area_checked(connection_, 0, window_, 0, 0, 0, 0));
    Quiet(xcb_render_composite_checked(connection_, XCB_RENDER_PICT_OP_OVER, uploaded_[index], 0,
                                       target_, 0, 0, 0, 0, 0, 0, w, h));
  } else {
    Quiet(xcb_render_composite_checked(connection_, XCB_RENDER_PICT_OP_SRC, uploaded_[index], 0,
                                       target_, 0, 0, 0, 0, 0, 0, w, h));
  }
  return true;
}

// Nothing waiting: no call to the system.
void XWindowPictures::Send() { xcb_flush(connection_); }

}  // namespace platform
