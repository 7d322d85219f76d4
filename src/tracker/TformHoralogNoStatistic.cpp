#include "tracker/TformHoralog.h"

namespace tracker {

// The Windows build until its statistics window builds there: the charts of that window need a
// library that is not built for Windows.
void TformHoralog::btStatisticClick() {
  SaveWhatCan();
  ShowError(QStringLiteral("The statistics window is not part of this build of Horalog."));
}

void TformHoralog::RepaintStatistic() {}

}  // namespace tracker
