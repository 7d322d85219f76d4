#pragma once

#include "core/FormatSettings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace localisation {

class TLxLangFile;
class TLxLangFileEdit;

// Something the manager translates when a language is chosen: a form's translator.
class LanguageClient {
 public:
  virtual ~LanguageClient() = default;
  virtual void Translate() = 0;
};

// The program's one language manager: the language folder and the languages in it, the
// current language and its file, the shared scan rules and every registered translator.
// Choosing a language loads its file, applies its regional formats and translates every
// registered form; LangString serves the texts that code asks for by number.
class TLxAppLanguage {
 public:
  static inline const QString kNative = QStringLiteral("Native");
  static inline const QString kUndefined = QStringLiteral("undefined language string");

  // `baseDir` is where relative language folders are taken from (the current directory at
  // start).
  explicit TLxAppLanguage(QString baseDir);
  ~TLxAppLanguage();
  TLxAppLanguage(const TLxAppLanguage&) = delete;
  TLxAppLanguage& operator=(const TLxAppLanguage&) = delete;

  const QString& LangDir() const { return langDir_; }
  // Resolves the folder, reloads the current language's file and lists the languages again.
  // Setting the same value again does nothing. Throws core::Error when the current language's
  // file is damaged; the folder is set all the same.
  void SetLangDir(const QString& value);
  // The resolved folder, ending in a separator; empty until LangDir is set.
  const QString& LangPath() const { return langPath_; }
  // The names of the *.lng files in the folder, in listing order.
  const QStringList& Languages() const { return languages_; }

  const QString& LangFileName() const { return name_; }
  // Chooses a language: loads its file, applies its formats and translates every registered
  // form. A file that fails to load throws core::Error and leaves the language before it in
  // force, texts, formats and name alike.
  void SetLangFileName(const QString& name);
  // A language the user chooses must translate the windows: a file that holds no form texts
  // (empty, or numbered strings only) throws core::Error naming it. The designed language is
  // always fine, its texts are built in.
  void CheckHoldsFormTexts(const QString& name) const;

  // The text of a numbered string: from the current language, else from the native file, else
  // the program's built-in English, else "undefined language string". Never throws; repeated
  // lookups allocate nothing.
  QString LangString(quint16 ident);

  const QStringList& ScanRules() const { return scanRules_; }
  void SetScanRules(const QStringList& rules) { scanRules_ = rules; }
  static QStringList DefaultScanRules();

  // Translators register when they are made and leave when they go; when the last one leaves
  // the language files are let go.
  void Register(LanguageClient* client);
  void Unregister(LanguageClient* client);
  const std::vector<LanguageClient*>& Clients() const { return clients_; }

  // The current language's file, loaded (without its formats) when none is; null when it
  // cannot be loaded.
  TLxLangFile* CurrentFile();
  // The decoded text of the current file's record at `index`.
  const QString& CurrentText(qsizetype index) const { return texts_.at(size_t(index)); }

  // The file of a language name in the folder: an exact match first, then one that differs
  // only in case (so the start-up name Native finds native.lng).
  QString FilePathOf(const QString& name) const;

  // Called with true before a language file is read and with false after: the window layer
  // shows the busy cursor.
  void SetBusyHook(std::function<void(bool)> hook) { busy_ = std::move(hook); }
  // The formats that are restored when a language brings none: the system's, taken when the
  // manager was made.
  void SetSystemFormats(const core::FormatSettings& formats) { systemFormats_ = formats; }
  const core::FormatSettings& SystemFormats() const { return systemFormats_; }

 private:
  struct Loaded {
    std::unique_ptr<TLxLangFile> file;
    std::vector<QString> texts;
  };
  Loaded Load(const QString& name) const;
  void ReloadCurrent(bool applyFormats);
  void ApplyFormats(const TLxLangFile& file) const;
  void Rescan();
  void OpenNative();
  void Free();

  QString baseDir_;
  QString langDir_;
  QString langPath_;
  QStringList languages_;
  QString name_ = kNative;
  QStringList scanRules_ = DefaultScanRules();
  std::vector<LanguageClient*> clients_;
  std::unique_ptr<TLxLangFile> current_;
  std::vector<QString> texts_;
  bool currentFailed_ = false;  // the last load of the current language failed
  std::unique_ptr<TLxLangFileEdit> native_;
  std::vector<QString> nativeTexts_;
  bool nativeTried_ = false;
  std::function<void(bool)> busy_;
  core::FormatSettings systemFormats_;
};

// The manager of the process. Made on first use, with the current directory as its base.
TLxAppLanguage& AppLanguage();

}  // namespace localisation
