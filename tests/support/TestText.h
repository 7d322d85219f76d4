#pragma once
// Texts in tests: S() makes a QString of a UTF-8 literal, and failures show QStrings as the
// texts themselves rather than as bytes.

#include <QString>
#include <ostream>

inline QString S(const char* text) { return QString::fromUtf8(text); }

// Found by GoogleTest through QString's namespace (the global one).
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
