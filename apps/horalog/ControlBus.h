#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace tracker {
class TrackerControl;
}

// The tracker on the desktop's message bus where the system has one (the session bus of
// Linux); elsewhere the control channel of SingleInstance is the only way in.
namespace controlbus {

// The lines of "horalog --help" about the bus and the system's environment.
extern const char kUsage[];

// Puts `control` on the bus for as long as the returned object lives; nothing where there is
// no bus or the name is taken.
std::unique_ptr<QObject> Publish(tracker::TrackerControl& control);

// An installed tracker is started by the bus (through its service file) when "horalog --start"
// finds none running; true once it answers on its channel. `why` receives the bus's reason
// when it could not.
bool StartTracker(const QString& dataFolder, QString& why);

}  // namespace controlbus
