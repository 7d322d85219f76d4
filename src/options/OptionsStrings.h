#pragma once

// The numbered strings of the options dialog, the information window and the sound player:
// the texts that code sets, fetched with localisation::LangString in the chosen language.
namespace options {

enum OptionsString : int {
  kStrVersion = 100,         // "Version", before ": 2.0" on the About page
  kStrOptionsCaption = 101,  // the dialog's title and gradient caption
  kStrGroupTitle = 102,      // the task grid's column titles
  kStrApplicationTitle = 103,
  kStrTaskTitle = 104,

  kStrPages = 300,     // the page list, to screen readers
  kStrFindFile = 301,  // the browse button of a sound file edit
  kStrWavFiles = 302,  // the file dialog's filters
  kStrAllFiles = 303,
  kStrNoSoundOutput = 304,         // the sound player's errors
  kStrCannotPlay = 305,            // %1: the file
  kStrOutputGone = 308,            // a sound that the output took and never played
  kStrAutoStartHint = 309,         // the autostart box's hint where the session starts at a log-in
  kStrAutoStartHintWindows = 320,  // and on Windows
  kStrAnimatedIcon = 306,          // the tray icon previews, to screen readers
  kStrStillIcon = 307,
  kStrGroupNames = 310,  // 310 + the group number: ".Hidden", "Work" ... ".Restricted"

  kStrInfoCaption = 330,  // the information window about the language files
  kStrInfoTitle = 331,
  kStrInfoHowTo = 332,
  kStrInfoDownloadFrom = 333,
  kStrInfoEditor = 334,
  kStrInfoPoweredBy = 335,
  kStrInfoOK = 336,
  kStrInfoAnimation = 337,
};

}  // namespace options
