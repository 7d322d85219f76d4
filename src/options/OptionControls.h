#pragma once

#include <QString>

class QCheckBox;
class QLabel;
class QSpinBox;
class QToolButton;
class QWidget;

// How the options dialog's pages make their controls: named as the language files name them,
// with their hints shown in the status bar and told to screen readers.
namespace options {

// A control's hint: shown as its tool tip and in the status bar, and told to screen readers.
// A control without a caption is named by its hint.
void Hint(QWidget* w, const QString& hint, bool nameIt = false);

// A caption; with a buddy, the control beside it that the caption names.
QLabel* Label(QWidget* parent, const char* name, const QString& text, QWidget* buddy = nullptr);

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, const QString& hint);

// A number edit with the range that the settings table gives its value.
QSpinBox* Spin(QWidget* parent, const char* name, int step = 1);

// The play or stop button beside a sound file edit.
QToolButton* SoundButton(QWidget* parent, const char* name, bool play);

}  // namespace options
