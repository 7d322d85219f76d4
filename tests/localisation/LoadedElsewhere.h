#pragma once

#include <QString>
#include <functional>

// Loads the language file `path` in a process of its own and calls `whileLoaded` (with
// whether that process has it loaded) while it holds it. False where the tests cannot start
// such a process (LoadedElsewhereUnix.cpp: a fork; none on Windows yet).
bool WhileLoadedInAnotherProcess(const QString& path,
                                 const std::function<void(bool loaded)>& whileLoaded);
