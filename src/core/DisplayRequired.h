#pragma once

#include <QString>

namespace core {

// Qt ends a program that finds no display with an abort and the advice to reinstall it. Made
// before the QApplication, this says instead what is missing and ends the program with
// status 1. The toolkit's own warnings about the display are held back meanwhile and given
// on once the application exists.
class DisplayRequired {
 public:
  // `message` is what the user reads on the error output; %1 in it is the Reason.
  explicit DisplayRequired(QString message);
  ~DisplayRequired();
  DisplayRequired(const DisplayRequired&) = delete;
  DisplayRequired& operator=(const DisplayRequired&) = delete;

  // Why no display could be opened, as far as the environment tells.
  static QString Reason();
};

// True for the toolkit's platforms that show nothing to anybody (offscreen, minimal).
bool IsUnseenPlatform(const QString& platformName);

}  // namespace core
