#include "tracker/FlatControls.h"

#include "tracker/PictureIcon.h"

#include <QApplication>
#include <QPalette>

namespace tracker {

QToolButton* FlatButton(QWidget* parent, const char* name, const QRect& geometry,
                        const QString& hint, Glyph glyph) {
  auto* b = Named(new QToolButton(parent), name);
  b->setAutoRaise(true);
  b->setGeometry(geometry);
  b->setToolTip(hint);
  b->setIcon(GlyphIcon(glyph));
  b->setIconSize(QSize(geometry.height() - 4, geometry.height() - 4));
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

QToolButton* Picture(QWidget* parent, const char* name, const QRect& geometry, const QString& hint,
                     Glyph glyph) {
  auto* b = Named(new PictureIcon(parent), name);
  b->setAutoRaise(true);
  b->setGeometry(geometry);
  b->setToolTip(hint);
  b->setIcon(QIcon(GlyphIcon(glyph).pixmap(QSize(15, 15))));
  b->setIconSize(QSize(geometry.height() - 4, geometry.height() - 4));
  b->setFocusPolicy(Qt::NoFocus);
  b->setEnabled(false);
  return b;
}

QLineEdit* Edit(QWidget* parent, const char* name, const QRect& geometry, const QString& hint) {
  auto* e = Named(new QLineEdit(parent), name);
  e->setGeometry(geometry);
  e->setToolTip(hint);
  e->setTextMargins(0, 0, 0, 0);
  return e;
}

QAction* Item(QMenu* menu, const char* name, const QString& caption) {
  auto* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

void SetLocked(QLineEdit* edit, bool locked) {
  edit->setReadOnly(locked);
  QPalette p = edit->palette();
  const QPalette& app = QApplication::palette();
  const QColor panel = edit->parentWidget()->palette().color(QPalette::Window);
  p.setColor(QPalette::Base, locked ? panel : app.color(QPalette::Base));
  p.setColor(QPalette::Text, locked ? QColor(0x50, 0x50, 0x50) : app.color(QPalette::Text));
  edit->setPalette(p);
}

}  // namespace tracker
