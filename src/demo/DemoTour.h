#pragma once

#include <QString>

namespace demo {

// Which page of the tour is shown, and what that means for the counter and the two step
// buttons. The window only mirrors it.
class DemoTour {
 public:
  static constexpr int kPageCount = 11;

  int index() const { return index_; }
  int lastIndex() const { return kPageCount - 1; }
  // "3/10": the page shown and the last page, both counted from 0 as the pages are numbered.
  QString counterText() const;
  bool canGoBack() const { return index_ > 0; }
  bool canGoForward() const { return index_ < lastIndex(); }

  // Each returns whether the page changed; at either end the step does nothing.
  bool Previous();
  bool Next();
  bool Show(int index);

 private:
  int index_ = 0;
};

}  // namespace demo
