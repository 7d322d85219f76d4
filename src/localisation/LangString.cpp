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
