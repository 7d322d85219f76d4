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

    // ---- end of statistics ----

    default:
      return {};
  }
}

QString LangString(int ident) {
  if (ident < 0 || ident > 0xffff) return TLxAppLanguage::kUndefined;
  return AppLanguage().LangString(quint16(ident));
}

}  // namespace localisation
