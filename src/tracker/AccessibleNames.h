#pragma once

class QWidget;

namespace tracker {

// Names every control below `root` for screen readers and UI automation by what a sighted
// user reads on it: its caption, or its hint where it shows only a picture. Run again after
// the texts change (a language switch), so the names follow.
void NameControls(QWidget* root);

}  // namespace tracker
