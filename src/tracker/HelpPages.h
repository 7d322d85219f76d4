#pragma once

#include <QString>

namespace tracker {

// The help pages beside the program (in share/horalog for an installed one): help/horalog.html,
// with one anchor per help context
// ("context-1" for the window, "context-21" for counting, "context-31" for the countdown).
QString HelpFile(const QString& programFolder);
enum class HelpResult { Opened, Missing, NoViewer };
// Opens the help at the context's anchor with the desktop's program for web pages.
HelpResult OpenHelp(const QString& programFolder, int context);

}  // namespace tracker
