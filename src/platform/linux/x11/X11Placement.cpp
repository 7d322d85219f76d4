#include "platform/linux/x11/X11Placement.h"

#include <QGuiApplication>

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

bool ToolkitOnX() {
  const auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 && x11->connection() && QGuiApplication::platformName() == QLatin1String("xcb");
}

Desktop::ReservedEdges X11Placement::Reserved() {
  Desktop::ReservedEdges result;
  xcb_connection_t* c = x_.get();
  if (!strutPartial_) {
    strutPartial_ = x_.Atom("_NET_WM_STRUT_PARTIAL");
    strut_ = x_.Atom("_NET_WM_STRUT");
    workArea_ = x_.Atom("_NET_WORKAREA");
    currentDesktop_ = x_.Atom("_NET_CURRENT_DESKTOP");
  }
  const auto rootGeometry = xcb_get_geometry(c, x_.Root());
  const auto area = xcb_get_property(c, 0, x_.Root(), workArea_, XCB_ATOM_CARDINAL, 0, 256);
  const auto current = xcb_get_property(c, 0, x_.Root(), currentDesktop_, XCB_ATOM_CARDINAL, 0, 1);
  if (auto g = Take(xcb_get_geometry_reply(c, rootGeometry, nullptr)))
    result.desktop = QSize(g->width, g->height);
  const QByteArray areas = x_.PropertyReply(area);
  const QByteArray index = x_.PropertyReply(current);
  const auto* values = reinterpret_cast<const std::uint32_t*>(areas.constData());
  const qsizetype count = areas.size() / qsizetype(sizeof(std::uint32_t));
  const qsizetype desktop =
      index.size() >= 4 ? *reinterpret_cast<const std::uint32_t*>(index.constData()) : 0;
  if (count >= 4 * (desktop + 1)) {
    const std::uint32_t* v = values + 4 * desktop;
    result.workArea = QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
  }

  // Panels and docks are top-level windows, some of them inside a frame of the window manager
  // (i3 keeps its bar in a dock area of its own): two levels of the tree are looked at.
  std::vector<xcb_window_t> windows;
  auto children = [&](xcb_window_t parent) {
    std::vector<xcb_window_t> found;
    if (auto tree = Take(xcb_query_tree_reply(c, xcb_query_tree(c, parent), nullptr))) {
      const xcb_window_t* w = xcb_query_tree_children(tree.get());
      found.assign(w, w + xcb_query_tree_children_length(tree.get()));
    }
    return found;
  };
  const std::vector<xcb_window_t> top = children(x_.Root());
  std::vector<xcb_query_tree_cookie_t> below;
  below.reserve(top.size());
  for (xcb_window_t w : top) below.push_back(xcb_query_tree(c, w));
  windows = top;
  for (auto cookie : below) {
    if (auto tree = Take(xcb_query_tree_reply(c, cookie, nullptr))) {
      const xcb_window_t* w = xcb_query_tree_children(tree.get());
      windows.insert(windows.end(), w, w + xcb_query_tree_children_length(tree.get()));
    }
  }
  struct Asked {
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t partial, whole;
  };
  std::vector<Asked> asked;
  asked.reserve(windows.size());
  for (xcb_window_t w : windows) {
    asked.push_back({xcb_get_window_attributes(c, w),
                     xcb_get_property(c, 0, w, strutPartial_, XCB_ATOM_CARDINAL, 0, 12),
                     xcb_get_property(c, 0, w, strut_, XCB_ATOM_CARDINAL, 0, 4)});
  }
  for (const Asked& a : asked) {
    auto attributes = Take(xcb_get_window_attributes_reply(c, a.attributes, nullptr));
    const QByteArray partial = x_.PropertyReply(a.partial);
    const QByteArray whole = x_.PropertyReply(a.whole);
    // A hidden panel keeps nothing.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) continue;
    std::array<int, 12> strut{};
    const auto* v = reinterpret_cast<const std::uint32_t*>(partial.constData());
    if (partial.size() >= 48) {
      for (int i = 0; i < 12; ++i) strut[std::size_t(i)] = int(v[i]);
    } else if (whole.size() >= 16) {
      const auto* w = reinterpret_cast<const std::uint32_t*>(whole.constData());
      for (int i = 0; i < 4; ++i) strut[std::size_t(i)] = int(w[i]);
      // the whole of each edge
      strut[4] = strut[6] = 0;
      strut[5] = strut[7] = result.desktop.height() - 1;
      strut[8] = strut[10] = 0;
      strut[9] = strut[11] = result.desktop.width() - 1;
    } else {
      continue;
    }
    if (strut[0] || strut[1] || strut[2] || strut[3]) result.struts.push_back(strut);
  }
  return result;
}

std::optional<QRect> X11Placement::Frame(quintptr window) {
  xcb_connection_t* c = x_.get();
  if (!window) return std::nullopt;
  auto attributes = Take(xcb_get_window_attributes_reply(
      c, xcb_get_window_attributes(c, xcb_window_t(window)), nullptr));
  if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
  // The outermost window around ours below the root is the manager's frame, or ours itself.
  xcb_window_t outer = xcb_window_t(window);
  for (int depth = 0; depth < 8; ++depth) {
    auto tree = Take(xcb_query_tree_reply(c, xcb_query_tree(c, outer), nullptr));
    if (!tree) return std::nullopt;
    if (tree->parent == x_.Root() || tree->parent == XCB_WINDOW_NONE) break;
    outer = tree->parent;
  }
  auto geometry = Take(xcb_get_geometry_reply(c, xcb_get_geometry(c, outer), nullptr));
  if (!geometry) return std::nullopt;
  const int border = geometry->border_width;
  return QRect(geometry->x, geometry->y, geometry->width + 2 * border,
               geometry->height + 2 * border);
}

}  // namespace platform
