#pragma once

// Small helpers that the statistics window and its pages build their controls with.

#include "statistics/StatisticControls.h"
#include "widgets/Named.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QToolButton>

namespace statistics {

using widgets::Named;

// The caption and the name a screen reader says come from the same text.
template <typename W>
W* Captioned(W* widget, const QString& caption) {
  widget->setText(caption);
  widget->setAccessibleName(caption);
  return widget;
}

// A hint, and the name a screen reader says from it when the control shows no text.
template <typename W>
W* Hinted(W* widget, const QString& hint, bool nameFromHint) {
  widget->setToolTip(hint);
  if (nameFromHint) widget->setAccessibleName(hint);
  return widget;
}

// A caption in navy, as the window's field captions are.
inline QLabel* NavyLabel(QWidget* parent, const char* name, const QString& caption) {
  auto* label = Captioned(Named(new QLabel(parent), name), caption);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
  label->setPalette(palette);
  return label;
}

// A flat button with a picture that stays down while its page or view shows.
inline QToolButton* PageButton(QWidget* parent, const char* name, const QString& hint,
                               StatisticGlyph glyph) {
  auto* b = Hinted(Named(new QToolButton(parent), name), hint, true);
  b->setAutoRaise(true);
  b->setCheckable(true);
  b->setIcon(StatisticIcon(glyph));
  b->setIconSize(QSize(16, 16));
  b->setFixedSize(25, 23);
  return b;
}

}  // namespace statistics
