#pragma once

#include <QPixmap>
#include <QSize>
#include <vector>

namespace demo {

// The tour's own drawings: painted rather than loaded, so they stay sharp and need no files.
// The pictures of the tracker's windows are taken from the tracker itself and embedded.

// The left strip of the window, drawn to its height.
QPixmap Banner(const QSize& size);
// The tracker's clock as the tray shows it: the still icon and the eight frames of its hand
// going round (the animation changes every 500 ms).
QPixmap TrayClock(int size);
std::vector<QPixmap> TrayClockFrames(int size);
// The introduction's little clock that rings: three frames.
std::vector<QPixmap> RingingClockFrames();
// A globe turning, sixteen frames, for the languages page.
std::vector<QPixmap> GlobeFrames();
// 32 by 32 pictures of the pages.
QPixmap TaskListIcon();
QPixmap WarningIcon();
QPixmap OptionsIcon();
// 16 by 16: the group of applications that are not allowed to run.
QPixmap RestrictedIcon();
// The small arrow in front of a step on the countdown page.
QPixmap Marker();
// The logo of the program's localisation part.
QPixmap LexorLogo();
// Arrows of the Previous and Next buttons.
QPixmap ArrowLeft();
QPixmap ArrowRight();

}  // namespace demo
