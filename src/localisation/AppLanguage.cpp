#include "localisation/AppLanguage.h"

#include "localisation/LangString.h"
#include "localisation/LxLangEd.h"
#include "localisation/MessageTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace localisation {

namespace {

// The busy hook runs around every file that is read, also when reading fails.
class Busy {
 public:
  explicit Busy(const std::function<void(bool)>& hook) : hook_(hook) {
    if (hook_) hook_(true);
  }
  ~Busy() {
    if (hook_) hook_(false);
  }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  const std::function<void(bool)>& hook_;
};

bool IsAbsolute(const QString& value) {
  // A drive letter, as the program always took it, or a rooted path of this system.
  return (value.size() > 1 && value[1] == u':') || QDir::isAbsolutePath(value);
}

// A folder written with backslashes keeps them; any other gets this system's separator.
QString WithSeparator(QString path) {
  if (path.endsWith(u'/') || path.endsWith(u'\\')) return path;
  return path + (path.contains(u'\\') && !path.contains(u'/') ? u'\\' : u'/');
}

std::vector<QString> DecodeAll(const TLxLangFile& file) {
  std::vector<QString> texts;
  texts.reserve(size_t(file.Count()));
  for (qsizetype i = 0; i < file.Count(); ++i) texts.push_back(file.Decode(file.Record(i).Text));
  return texts;
}

}  // namespace

TLxAppLanguage::TLxAppLanguage(QString baseDir)
    : baseDir_(std::move(baseDir)), systemFormats_(core::FormatSettings::Current()) {}

TLxAppLanguage::~TLxAppLanguage() = default;

QStringList TLxAppLanguage::DefaultScanRules() {
  return {QStringLiteral("+Caption"), QStringLiteral("+DisplayLabel"),
          QStringLiteral("+Hint"),    QStringLiteral("+Text"),
          QStringLiteral("+Header"),  QStringLiteral("+ReportTitle"),
          QStringLiteral("+Items"),   QStringLiteral("+Lines"),
          QStringLiteral("+Values"),  QStringLiteral("+Hints")};
}

void TLxAppLanguage::SetLangDir(const QString& value) {
  if (value == langDir_ && !langPath_.isEmpty()) return;
  langDir_ = value;
  if (IsAbsolute(value))
    langPath_ = WithSeparator(value);
  else
    langPath_ = WithSeparator(WithSeparator(baseDir_) + value);
  Rescan();
  // A folder change lets go of the native file too: it lives in the folder.
  native_.reset();
  nativeTexts_.clear();
  nativeTried_ = false;
  ReloadCurrent(true);
}

void TLxAppLanguage::Rescan() {
  languages_.clear();
  const QDir dir(langPath_);
  const QStringList files = dir.entryList({QStringLiteral("*.lng")},
                                          QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& file : files) languages_.append(file.chopped(4));
}

QString TLxAppLanguage::FilePathOf(const QString& name) const {
  const QString exact = TLxLangFile::NormaliseName(langPath_ + name);
  if (QFileInfo::exists(exact)) return exact;
  const QString wanted = QFileInfo(exact).fileName();
  const QStringList files = QDir(langPath_).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& file : files)
    if (file.compare(wanted, Qt::CaseInsensitive) == 0) return langPath_ + file;
  return exact;
}

TLxAppLanguage::Loaded TLxAppLanguage::Load(const QString& name) const {
  const Busy busy(busy_);
  Loaded loaded;
  loaded.file = std::make_unique<TLxLangFile>(FilePathOf(name));
  loaded.texts = DecodeAll(*loaded.file);
  return loaded;
}

void TLxAppLanguage::ApplyFormats(const TLxLangFile& file) const {
  // A language without regional formats brings the system's back, so that the dates of the
  // language chosen before do not stay behind.
  if (!file.IsNew() && file.HasLocale())
    file.ApplyLocale();
  else
    core::FormatSettings::SetCurrent(systemFormats_);
}

void TLxAppLanguage::ReloadCurrent(bool applyFormats) {
  current_.reset();
  texts_.clear();
  currentFailed_ = false;
  try {
    Loaded loaded = Load(name_);
    current_ = std::move(loaded.file);
    texts_ = std::move(loaded.texts);
  } catch (const core::Error&) {
    currentFailed_ = true;
    throw;
  }
  if (applyFormats) ApplyFormats(*current_);
}

void TLxAppLanguage::SetLangFileName(const QString& name) {
  // The new file is read before anything changes, so a damaged one leaves the language before
  // it in force and reports its error once.
  Loaded loaded = Load(name);
  name_ = name;
  current_ = std::move(loaded.file);
  texts_ = std::move(loaded.texts);
  currentFailed_ = false;
  ApplyFormats(*current_);
  ApplyLanguageToQt(name);
  const std::vector<LanguageClient*> clients = clients_;
  for (LanguageClient* client : clients)
    if (std::find(clients_.begin(), clients_.end(), client) != clients_.end()) client->Translate();
}

void TLxAppLanguage::CheckHoldsFormTexts(const QString& name) const {
  if (name.compare(kNative, Qt::CaseInsensitive) == 0) return;
  const Loaded loaded = Load(name);
  if (loaded.file->Props().EntryCount() > 0) return;
  throw ELangFileError(
      QCoreApplication::translate("TLxAppLanguage",
                                  "The language file \"%1\" holds no texts for the windows.")
          .arg(QDir::toNativeSeparators(loaded.file->FileName())));
}

TLxLangFile* TLxAppLanguage::CurrentFile() {
  if (!current_ && !currentFailed_ && !langPath_.isEmpty()) {
    try {
      ReloadCurrent(false);
    } catch (const core::Error&) {
      // Reported where the language was chosen; a form then keeps the texts it shows.
    }
  }
  return current_.get();
}

void TLxAppLanguage::OpenNative() {
  nativeTried_ = true;
  if (langPath_.isEmpty()) return;
  const Busy busy(busy_);
  QDir().mkpath(langPath_);
  try {
    native_ = std::make_unique<TLxLangFileEdit>(FilePathOf(kNative));
    native_->SetFileFlags(TLxLangFile::kNativeFlag, true);
    nativeTexts_ = DecodeAll(*native_);
  } catch (const core::Error&) {
    // A damaged native file gives no fallback; the built-in texts stand in.
    native_.reset();
    nativeTexts_.clear();
  }
}

QString TLxAppLanguage::LangString(quint16 ident) {
  if (TLxLangFile* file = CurrentFile())
    if (const TLxLangStr* s = file->FindByIdent(ident)) return texts_[size_t(s->Index())];
  if (!nativeTried_) OpenNative();
  if (native_)
    if (const TLxLangStr* s = native_->FindByIdent(ident)) return nativeTexts_[size_t(s->Index())];
  QString builtIn = DefaultLangString(ident);
  return builtIn.isEmpty() ? kUndefined : builtIn;
}

void TLxAppLanguage::Register(LanguageClient* client) { clients_.push_back(client); }

void TLxAppLanguage::Unregister(LanguageClient* client) {
  std::erase(clients_, client);
  if (clients_.empty()) Free();
}

void TLxAppLanguage::Free() {
  current_.reset();
  texts_.clear();
  currentFailed_ = false;
  native_.reset();
  nativeTexts_.clear();
  nativeTried_ = false;
}

TLxAppLanguage& AppLanguage() {
  static TLxAppLanguage manager(QDir::currentPath());
  return manager;
}

}  // namespace localisation
