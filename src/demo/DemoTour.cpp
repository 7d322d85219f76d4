#include "demo/DemoTour.h"

namespace demo {

QString DemoTour::counterText() const {
  return QStringLiteral("%1/%2").arg(index_).arg(lastIndex());
}

bool DemoTour::Previous() { return canGoBack() && Show(index_ - 1); }

bool DemoTour::Next() { return canGoForward() && Show(index_ + 1); }

bool DemoTour::Show(int index) {
  if (index < 0 || index > lastIndex() || index == index_) return false;
  index_ = index;
  return true;
}

}  // namespace demo
