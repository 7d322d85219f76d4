#pragma once

class QWidget;

namespace tracker {

// Names every control below `root` for screen readers and UI automation by what a sighted
// user reads on it: its caption, or its hint where it shows only a picture. Run again after
// the texts change (a language switch), so the names follow.
void NameControls(QWidget* root);

// Gives the tracker's own kinds of widget the roles screen readers expect of them: the
// reminder popup is an alert (announced when it appears), a status bar of panels is a status
// bar, a picture in front of an input is a picture. Once per program; more calls do nothing.
void InstallAccessibleRoles();

}  // namespace tracker
