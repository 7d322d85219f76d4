#include "localisation/MessageTranslator.h"

#include "localisation/AppLanguage.h"
#include "localisation/LangString.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <cstring>

namespace localisation {

namespace {

struct Message {
  const char* context;
  const char* source;
  int ident;
};

// Each message as the code writes it, and its numbered string (600..649).
constexpr Message kMessages[] = {
    {"SaveFile", "Cannot write \"%1\": %2", 600},
    {"ProfileFile", "Cannot read \"%1\": %2", 601},
    {"FormStorage", "Cannot write the settings to \"%1\"", 602},
    {"StatisticsStore",
     "The day \"%1\" in \"%2\" cannot be loaded: its total \"%3\" is not a time. Correct or "
     "remove that line, then try again.",
     603},
    {"TLxLangFile", "Language file is damaged", 604},
    {"TLxLangFile", "'%1' is not a valid floating point value", 605},
    {"TLxLangFile", "Not a language file or old version (1.1)", 606},
    {"TLxLangFile", "Language file is already opened by other application", 607},
    {"TLxAppLanguage", "The language file \"%1\" holds no texts for the windows.", 608},
    {"LinuxDesktop", "Cannot remove \"%1\": %2", 609},
    {"LinuxDesktop", "Cannot create the folder \"%1\".", 610},
    {"LinuxDesktop", "This build of Horalog lacks its GNOME Shell extension (\"%1\").", 611},
    {"LinuxDesktop", "Cannot enable the extension: %1", 612},
    {"LinuxDesktop", "Horalog cannot reach the desktop's session bus.", 613},
};

// A message built while a language file is read must not read language files again.
thread_local bool translating = false;

QTranslator* qtTranslator = nullptr;
MessageTranslator* messageTranslator = nullptr;

}  // namespace

int MessageTranslator::Ident(const char* context, const char* sourceText) {
  if (!context || !sourceText) return 0;
  for (const Message& m : kMessages)
    if (std::strcmp(m.context, context) == 0 && std::strcmp(m.source, sourceText) == 0)
      return m.ident;
  return 0;
}

QString MessageTranslator::translate(const char* context, const char* sourceText, const char*,
                                     int) const {
  const int ident = Ident(context, sourceText);
  if (ident == 0 || translating) return {};
  translating = true;
  const QString text = LangString(ident);
  translating = false;
  return text == TLxAppLanguage::kUndefined ? QString() : text;
}

QString QtLanguageCode(const QString& languageName) {
  static const struct {
    const char* name;
    const char* code;
  } kNames[] = {
      {"deutsch", "de"},    {"german", "de"},     {"francais", "fr"},  {"français", "fr"},
      {"french", "fr"},     {"espanol", "es"},    {"español", "es"},   {"spanish", "es"},
      {"italiano", "it"},   {"italian", "it"},    {"polski", "pl"},    {"polish", "pl"},
      {"russian", "ru"},    {"русский", "ru"},    {"cesky", "cs"},     {"czech", "cs"},
      {"nederlands", "nl"}, {"dutch", "nl"},      {"portugues", "pt"}, {"português", "pt"},
      {"magyar", "hu"},     {"hungarian", "hu"},  {"dansk", "da"},     {"svenska", "sv"},
      {"suomi", "fi"},      {"norsk", "nb"},      {"turkce", "tr"},    {"türkçe", "tr"},
      {"ukrainian", "uk"},  {"українська", "uk"}, {"japanese", "ja"},  {"日本語", "ja"},
      {"korean", "ko"},     {"chinese", "zh_CN"},
  };
  const QString name = languageName.trimmed().toLower();
  for (const auto& n : kNames)
    if (name == QString::fromUtf8(n.name)) return QString::fromLatin1(n.code);
  // A file named after its language code ("de", "pt_BR") names it itself.
  const QLocale locale(languageName.trimmed());
  if (name.size() >= 2 && locale.language() != QLocale::C && locale.name().startsWith(name.left(2)))
    return locale.name();
  return {};
}

void ApplyLanguageToQt(const QString& languageName) {
  auto* app = QCoreApplication::instance();
  if (!app) return;
  if (!messageTranslator) {
    messageTranslator = new MessageTranslator(app);
    QCoreApplication::installTranslator(messageTranslator);
  }
  if (qtTranslator) {
    QCoreApplication::removeTranslator(qtTranslator);
    delete qtTranslator;
    qtTranslator = nullptr;
  }
  const QString code = QtLanguageCode(languageName);
  if (code.isEmpty()) return;
  auto* translator = new QTranslator(app);
  if (translator->load(QStringLiteral("qtbase_") + code,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    qtTranslator = translator;
    // Qt asks the translator installed last first; Qt's own holds none of our messages.
    QCoreApplication::installTranslator(qtTranslator);
  } else {
    delete translator;
  }
}

}  // namespace localisation
