#include "ControlBus.h"

namespace controlbus {

const char kUsage[] = "none runs.\n";

// Windows has no session bus: the tracker is reached through its control pipe alone.
std::unique_ptr<QObject> Publish(tracker::TrackerControl& /*control*/) { return nullptr; }

bool StartTracker(const QString& /*dataFolder*/, QString& /*why*/) { return false; }

}  // namespace controlbus
