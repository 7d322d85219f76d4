#pragma once

#include "localisation/LangString.h"

namespace tracker {

// The numbered strings of the tracker's windows that code shows: status texts, hints, message
// boxes and dialog captions. Their English is built in; the language files translate them.
enum TrackerText : int {
  kMinutesRange = 200,  // status bar when the countdown minutes are out of range
  kAlarmRange = 201,    // status bar when the alarm time is out of range
  kMinutesRangeHint = 202,
  kAlarmRangeHint = 203,
  kTimeLeft = 204,      // panel 0 of the countdown's status bar without a comment
  kChooseUser = 205,    // caption of the choice dialog
  kEnterComment = 206,  // caption of the choice dialog
  kAlarmAt = 207,       // tray menu: "Alarm at: " followed by hh:mm
  kChooseTime = 208,    // tray menu without a time entered
  kPausedAway = 209,
  kPausedSaver = 210,
  kPausedAwayHint = 211,  // %1: the minutes without input
  kPausedSaverHint = 212,
  kAppUnseen = 213,  // label in front of the total when the foreground is hidden
  kForegroundHidden = 214,
  kKeptForNextSave = 215,  // added below a write error
  kCloseAnyway = 216,
  kQuickDemoNotFound = 217,  // %1: the file
  kHelpMissing = 218,        // %1: the file
  kNoHelpViewer = 219,       // %1: the file
  kDataFolderNotice = 220,   // %1 the program's folder, %2 why, %3 the data folder
  kDeleteEntry = 221,        // %1: the list entry
  // 222 and 223 translate the designed reminder messages; the settings table names them.
  kCountingName = 224,  // accessible name of the focus sink while counting
  kLanguageName = 225,  // accessible name of the language holder
  kChoicesName = 226,   // accessible name of the choice list
  kYes = 227,           // the buttons of the tracker's questions
  kNo = 228,
  kNotCountingName = 240,  // accessible name of the focus sink while not counting
  // 241 was the notice of the minimise button without a tray, which now minimises.
  // The advice about GNOME's Shell extension, and the buttons and answers that go with it.
  kHelperAdvice = 620,
  kHelperInstall = 621,
  kHelperNotNow = 622,
  kHelperRunning = 623,
  kHelperLogInAgain = 624,
};

inline QString TrackerString(TrackerText ident) { return localisation::LangString(ident); }

}  // namespace tracker
