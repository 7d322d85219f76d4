#pragma once

#include "localisation/AppLanguage.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace localisation {

class TLxLangFile;

// One step of a walk over a form, in the order the translator visits things: either an object
// (which may carry a font and a reading direction) or one text property of the last object.
// Whoever knows the form's classes (widgets, report bands) turns the form into these steps.
struct TransStep {
  enum class Kind { Object, Text };
  Kind kind = Kind::Object;
  QString className;  // as the rules name classes: TLabel, TButton, TEdit, TStrings ...
  QString path;       // the object's path; for a text, the path of the object owning it
  QString property;   // the property name of a text
  // Object steps.
  bool component = false;  // a component of the form (it becomes the current component)
  bool comboBox = false;   // its selected index is kept while its items change
  std::function<void(quint8)> setCharset;  // empty when the object has no font
  std::function<void(quint8)> setBiDiMode;  // empty when it has no reading direction
  std::function<void(const QString& name, int size, quint8 style)> setFont;
  std::function<int()> itemIndex;
  std::function<void(int)> setItemIndex;
  // Text steps.
  bool lines = false;  // a list of lines: the text is the whole list, lines split at line breaks
  std::function<QString()> get;
  std::function<void(const QString&)> set;
};

using TransSteps = std::vector<TransStep>;

// What a translator offers to the language files: a key and the text it shows now.
struct OfferedText {
  QString key;
  QString text;  // lines joined with CR LF
};

// The translator of one form. It registers with the language manager, and on Translate it
// walks the form's steps, giving every object the language's character set and reading
// direction and every translatable text the language's text filed under the form's name and
// the text's key.
class FormTranslator : public LanguageClient {
 public:
  using StepSource = std::function<TransSteps()>;

  FormTranslator(QString formName, StepSource steps, TLxAppLanguage& manager = AppLanguage());
  ~FormTranslator() override;
  FormTranslator(const FormTranslator&) = delete;
  FormTranslator& operator=(const FormTranslator&) = delete;

  const QString& FormName() const { return formName_; }

  QString LangDir() const { return manager_.LangDir(); }
  void SetLangDir(const QString& dir) { manager_.SetLangDir(dir); }
  QString LangFileName() const { return manager_.LangFileName(); }
  void SetLangFileName(const QString& name) { manager_.SetLangFileName(name); }

  const QStringList& LocalRules() const { return localRules_; }
  void SetLocalRules(const QStringList& rules);
  const QStringList& GlobalRules() const { return manager_.ScanRules(); }
  void SetGlobalRules(const QStringList& rules);

  std::function<void(const QString& newLang)> BeforeTrans;
  std::function<void(const QString& newLang)> AfterTrans;

  void Translate() override;
  // At the end of the form's construction: a form made while a language other than the
  // native one is current opens translated.
  void Loaded();

  bool IsTranslatable(const QString& className, const QString& path,
                      const QString& property) const;
  // Every translatable text of the form with its key, in walk order; empty texts left out.
  std::vector<OfferedText> Offered() const;

  static QString JoinPath(const QString& a, const QString& b);

 private:
  void RebuildRules();
  bool HasRule(const QString& rule) const;

  QString formName_;
  StepSource steps_;
  TLxAppLanguage& manager_;
  QStringList localRules_;
  std::vector<QString> rules_;  // lower case, sorted for lookups
};

}  // namespace localisation
