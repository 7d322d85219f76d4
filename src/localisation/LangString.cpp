#include "localisation/LangString.h"

#include "localisation/AppLanguage.h"

namespace localisation {

QString DefaultLangString(int ident) {
  switch (ident) {
    case 25:
      return QStringLiteral("Horalog");
    case 26:
      return QStringLiteral("Count Down");
    case 27:
      return QStringLiteral("Time is up!");
    case 28:
      return QStringLiteral("Start");
    case 29:
      return QStringLiteral("Stop");
    case 30:
      return QStringLiteral("Not active");
    case 31:
      return QStringLiteral("Today:");
    case 35:
      return QStringLiteral("Delete the selected entry?");
    case 100:
      return QStringLiteral("Version");
    case 101:
      return QStringLiteral("Horalog Options");
    case 102:
      return QStringLiteral("Group");
    case 103:
      return QStringLiteral("Application");
    case 104:
      return QStringLiteral("Task");
    // 148, 149 and 153 are labels that the statistics follow with ": "; 154 and 155 run
    // straight into the text after them.
    case 146:
      return QStringLiteral("day");
    case 147:
      return QStringLiteral("days");
    case 148:
      return QStringLiteral("Total");
    case 149:
      return QStringLiteral("Compared");
    case 150:
      return QStringLiteral("Horalog Statistics");
    case 151:
      return QStringLiteral("Gathering the task totals...");
    case 152:
      return QStringLiteral("Filling the detail view...");
    case 153:
      return QStringLiteral("Grand total");
    case 154:
      return QStringLiteral("Time on ");
    case 155:
      return QStringLiteral("Main task: ");
    case 156:
      return QStringLiteral("Time: ");

    // ---- tracker: 200-299 ----
    // The tracker's windows: status texts, hints, messages, dialog captions. %1, %2 and %3
    // are filled in by the code.
    case 200:
      return QStringLiteral("Minutes: 0 to 255");
    case 201:
      return QStringLiteral("Alarm: 0:00 to 23:59");
    case 202:
      return QStringLiteral("Count down a whole number of minutes, from 0 to 255.");
    case 203:
      return QStringLiteral("Ring at a time of day: hours 0 to 23, minutes 0 to 59.");
    case 204:
      return QStringLiteral("Time left:");
    case 205:
      return QStringLiteral("Choose User");
    case 206:
      return QStringLiteral("Enter Comment");
    case 207:
      return QStringLiteral("Alarm at: ");
    case 208:
      return QStringLiteral("Choose time...");
    case 209:
      return QStringLiteral("Paused: away");
    case 210:
      return QStringLiteral("Paused: saver");
    case 211:
      return QStringLiteral("Counting is paused: no key or mouse input for %1 minutes. It goes on "
                            "with the next input.");
    case 212:
      return QStringLiteral("Counting is paused while the screen saver runs or the session is "
                            "locked.");
    case 213:
      return QStringLiteral("App unseen:");
    case 214:
      return QStringLiteral("This desktop does not let Horalog see which application is in "
                            "front.\nThe time is counted, as time of an unknown application.");
    case 215:
      return QStringLiteral("The counted time is kept and saved again at the next save.");
    case 216:
      return QStringLiteral("The counted time could not be saved. Close anyway and lose it?");
    case 217:
      return QStringLiteral("Quick Demo \"%1\" not found");
    case 218:
      return QStringLiteral("The help file \"%1\" is missing.");
    case 219:
      return QStringLiteral("No program to show help pages was found. The help is the file \"%1\"; "
                            "open it with a web browser.");
    case 220:
      return QStringLiteral("Horalog cannot write to its own folder \"%1\" (%2).\n\nThe counted "
                            "time is kept in \"%3\" from now on; times counted in the "
                            "program's folder before stay there.");
    case 221:
      return QStringLiteral("Delete \"%1\" from the list?");
    case 222:
      return QStringLiteral("Take a break for 5 minutes");
    case 223:
      return QStringLiteral("You have worked enough. Take a rest for today");
    case 224:
      return QStringLiteral("Counting");
    case 225:
      return QStringLiteral("Language");
    case 226:
      return QStringLiteral("Choices");
    case 227:
      return QStringLiteral("&Yes");
    case 228:
      return QStringLiteral("&No");
    case 240:
      return QStringLiteral("Not counting");
    case 241:
      return QStringLiteral("This desktop shows no system tray, so Horalog cannot hide in it: "
                            "the window stays where it is.\n\nThe menu of the tray is the "
                            "window's own menu: right click, the Menu key or Shift+F10.");

    // ---- end of tracker ----


    // ---- options: 300-399 ----
    case 300:
      return QStringLiteral("Pages");
    case 301:
      return QStringLiteral("Find file...");
    case 302:
      return QStringLiteral("Wav files (*.wav)");
    case 303:
      return QStringLiteral("All files (*.*)");
    case 304:
      return QStringLiteral("No sound output is available on this computer.");
    case 305:
      return QStringLiteral("\"%1\" cannot be played as a sound.");
    case 306:
      return QStringLiteral("Animated icon");
    case 307:
      return QStringLiteral("Icon");
    case 308:
      return QStringLiteral("The sound cannot be played: the sound output does not answer.");
    case 309:
      return QStringLiteral("Start Horalog automatically when you log in");
    case 320:
      return QStringLiteral("Start Horalog automatically when Windows started");
    // 310 + the group number.
    case 310:
      return QStringLiteral(".Hidden");
    case 311:
      return QStringLiteral("Work");
    case 312:
      return QStringLiteral("Internet");
    case 313:
      return QStringLiteral("Games");
    case 314:
      return QStringLiteral("System");
    case 315:
      return QStringLiteral("Stuff");
    case 316:
      return QStringLiteral(".Restricted");
    case 330:
      return QStringLiteral("Multi Language Support");
    case 331:
      return QStringLiteral("Horalog includes MultiLanguage support!");
    case 332:
      return QStringLiteral("Just right-click on tray icon and select Help -> Languages -> [your "
                            "language]");
    case 333:
      return QStringLiteral("Download your language file from:");
    case 334:
      return QStringLiteral("Also you can download free language file editor and \n"
                            "modify existent languages or even create yours one!");
    case 335:
      return QStringLiteral("Powered by");
    case 336:
      return QStringLiteral("OK");
    case 337:
      return QStringLiteral("Animation");

    // ---- end of options ----


    // ---- statistics: 400-599 ----
    case 400:
      return QStringLiteral("Week");
    case 401:
      return QStringLiteral("total");
    case 402:
      return QStringLiteral("none");
    case 403:
      return QStringLiteral("Gathering cancelled: no totals shown");
    case 404:
      return QStringLiteral(
          "The options dialog is not available in this version, so the task list cannot be "
          "edited from here.");
    case 405:
      return QStringLiteral("Time (hours)");
    case 406:
      return QStringLiteral("Days of the week");
    case 407:
      return QStringLiteral("Week table");
    case 408:
      return QStringLiteral("Choose date");
    case 409:
      return QStringLiteral("Open list");
    case 410:
      return QStringLiteral("outside the period");
    case 411:
      return QStringLiteral("not worked");
    case 412:
      return QStringLiteral(", compared ");
    case 413:
      return QStringLiteral("Progress");
    case 414:
      return QStringLiteral("Share: ");
    case 415:
      return QStringLiteral("Legend");
    case 416:
      return QStringLiteral("Copy");
    case 417:
      return QStringLiteral("Save as PDF...");
    case 418:
      return QStringLiteral("PDF files (*.pdf)");
    case 450:
      return QStringLiteral("Choose the first day");
    case 451:
      return QStringLiteral("Choose the last day");
    case 452:
      return QStringLiteral("Colour of days not worked");
    case 453:
      return QStringLiteral("Colour of the second mark");
    case 454:
      return QStringLiteral("Colour of the third mark");
    case 455:
      return QStringLiteral("Hours of the second mark");
    case 456:
      return QStringLiteral("Hours of the third mark");

    // ---- end of statistics ----

    // ---- messages: 600-649 ----
    // Errors that the windows show; the code writes them in English through Qt's translate()
    // (MessageTranslator). %1, %2 and %3 are filled in by the code.
    case 600:
      return QStringLiteral("Cannot write \"%1\": %2");
    case 601:
      return QStringLiteral("Cannot read \"%1\": %2");
    case 602:
      return QStringLiteral("Cannot write the settings to \"%1\"");
    case 603:
      return QStringLiteral("The day \"%1\" in \"%2\" cannot be loaded: its total \"%3\" is not a time. Correct or remove that line, then try again.");
    case 604:
      return QStringLiteral("Language file is damaged");
    case 605:
      return QStringLiteral("'%1' is not a valid floating point value");
    case 606:
      return QStringLiteral("Not a language file or old version (1.1)");
    case 607:
      return QStringLiteral("Language file is already opened by other application");
    case 608:
      return QStringLiteral("The language file \"%1\" holds no texts for the windows.");
    case 609:
      return QStringLiteral("Cannot remove \"%1\": %2");

    case 610:
      return QStringLiteral("Cannot create the folder \"%1\".");
    case 611:
      return QStringLiteral("This build of Horalog lacks its GNOME Shell extension (\"%1\").");
    case 612:
      return QStringLiteral("Cannot enable the extension: %1");
    case 613:
      return QStringLiteral("Horalog cannot reach the desktop's session bus.");

    // ---- end of messages ----

    // ---- gnome: 620-639 ----
    // The advice about the GNOME Shell extension that tells the application in front.
    case 620:
      return QStringLiteral("Horalog cannot see which application is in front: on this GNOME desktop only a Shell extension can tell it, and Horalog's extension does not answer.\n\nHoralog can install its extension for you alone and enable it. GNOME on Wayland finds a newly installed extension only after you log out and in again.\n\nUntil then the time is counted, as time of an unknown application.");
    case 621:
      return QStringLiteral("&Install and enable");
    case 622:
      return QStringLiteral("&Not now");
    case 623:
      return QStringLiteral("The extension runs: Horalog sees the application in front from now on.");
    case 624:
      return QStringLiteral("The extension is installed and enabled. Log out and in again: GNOME finds it in your next session, and Horalog sees the application in front from then on.");

    // ---- end of gnome ----

    default:
      return {};
  }
}

QString LangString(int ident) {
  if (ident < 0 || ident > 0xffff) return TLxAppLanguage::kUndefined;
  return AppLanguage().LangString(quint16(ident));
}

}  // namespace localisation
