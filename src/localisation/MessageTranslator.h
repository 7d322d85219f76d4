#pragma once

#include <QString>
#include <QTranslator>

namespace localisation {

// The program's own messages (errors of files, settings and language files) follow the chosen
// language like every other text: the code writes them in English through Qt's translate(),
// and this translator hands back the numbered string that holds each one in the language.
class MessageTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override;
  bool isEmpty() const override { return false; }

  // The numbered string of a message, 0 when the message has none.
  static int Ident(const char* context, const char* sourceText);
};

// Called when a language is chosen: the message translator is installed (once), and Qt's own
// dialogs (file chooser, print preview, colour and calendar dialogs) get Qt's translation of
// that language where the system has one; the designed language gives Qt's English back.
void ApplyLanguageToQt(const QString& languageName);

// The Qt language code of a language file's name ("Deutsch" -> "de"), empty when unknown.
QString QtLanguageCode(const QString& languageName);

}  // namespace localisation
