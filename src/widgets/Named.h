#pragma once

#include <QString>

namespace widgets {

// Gives a control the name under which the language files, the form translator, the tests and
// screen readers' tools find it, and hands it back for the next call.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace widgets
