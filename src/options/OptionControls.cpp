#include "options/OptionControls.h"

#include "options/OptionSettings.h"
#include "widgets/Named.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>

namespace options {

using widgets::Named;

void Hint(QWidget* w, const QString& hint, bool nameIt) {
  w->setToolTip(hint);
  w->setStatusTip(hint);
  w->setAccessibleDescription(hint);
  if (nameIt) w->setAccessibleName(hint);
}

QLabel* Label(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
  auto* l = Named(new QLabel(text, parent), name);
  if (buddy) {
    l->setBuddy(buddy);
    buddy->setAccessibleName(text);
  }
  return l;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
  auto* c = Named(new QCheckBox(caption, parent), name);
  if (!hint.isEmpty()) Hint(c, hint);
  return c;
}

QSpinBox* Spin(QWidget* parent, const char* name, int step) {
  auto* s = Named(new QSpinBox(parent), name);
  if (const SettingRow* row = FindSetting(QString::fromLatin1(name) + QStringLiteral(".Value")))
    s->setRange(row->min, row->max);
  s->setSingleStep(step);
  s->setMinimumWidth(s->fontMetrics().horizontalAdvance(QStringLiteral("100000")) + 30);
  return s;
}

QToolButton* SoundButton(QWidget* parent, const char* name, bool play) {
  auto* b = Named(new QToolButton(parent), name);
  b->setIcon(parent->style()->standardIcon(play ? QStyle::SP_MediaPlay : QStyle::SP_MediaStop));
  Hint(b, play ? QStringLiteral("Play") : QStringLiteral("Stop"), true);
  b->setAutoRaise(true);
  return b;
}

}  // namespace options
