#pragma once

#include "tracker/Glyphs.h"
#include "widgets/Named.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QRect>
#include <QString>
#include <QToolButton>

namespace tracker {

// The small controls of the main window and its panels, made the way they always looked: flat
// buttons with a drawn glyph, pictures in front of an input, fields without margins. Each gets
// the name the program uses for it, which the language files and the screen readers rely on.

using widgets::Named;

QToolButton* FlatButton(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& hint, Glyph glyph);
// A picture in front of an input: a disabled flat button to the eye, a picture to a screen
// reader.
QToolButton* Picture(QWidget* parent, const char* name, const QRect& geometry, const QString& hint,
                     Glyph glyph);
QLineEdit* Edit(QWidget* parent, const char* name, const QRect& geometry, const QString& hint);
QAction* Item(QMenu* menu, const char* name, const QString& caption);

// A locked field takes the grey of the panel around it and a softer text, so that it does not
// look typable: the style's button face is nearly as white as a field that is.
void SetLocked(QLineEdit* edit, bool locked);

}  // namespace tracker
