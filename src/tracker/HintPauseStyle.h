#pragma once

namespace tracker {

// Hints appear after `ms` milliseconds instead of the style's own delay; the look of the
// desktop's style stays as it is.
void InstallHintPause(int ms);

}  // namespace tracker
