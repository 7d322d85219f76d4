#pragma once

#include <QToolButton>

namespace tracker {

// A picture in front of an input, drawn as a disabled flat button as the window always had it.
// It does nothing: screen readers find it as a picture named by its hint, not as a button.
class PictureIcon : public QToolButton {
  Q_OBJECT
 public:
  using QToolButton::QToolButton;
};

}  // namespace tracker
