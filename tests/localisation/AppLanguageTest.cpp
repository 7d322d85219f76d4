// The language manager: where it looks for languages, what it lists, where numbered strings
// come from, and what a language change does to the formats and the registered translators.
#include "core/Error.h"
#include "core/SaveFile.h"
#include "localisation/AppLanguage.h"
#include "localisation/FormTranslator.h"
#include "localisation/LxLngFile.h"
#include "localisation/MessageTranslator.h"

#include "LangFixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

namespace {

using localisation::FormTranslator;
using localisation::TLxAppLanguage;
using localisation::TransStep;
using localisation::TransSteps;

fixture::Layout Language(std::vector<fixture::Str> strings, bool locale = false) {
  fixture::Layout l;
  l.hasLocale = locale;
  l.strings = std::move(strings);
  return l;
}

class AppLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
    manager_.SetSystemFormats(core::FormatSettings::Defaults());
    manager_.SetBusyHook([this](bool on) { loads_ += on ? 1 : 0; });
  }
  void TearDown() override { core::FormatSettings::SetCurrent(core::FormatSettings::Defaults()); }

  void Put(const QString& name, const fixture::Layout& layout) {
    ASSERT_TRUE(fixture::Write(dir_.filePath(name), fixture::Make(layout)));
  }
  void PutRaw(const QString& name, const QByteArray& bytes) {
    ASSERT_TRUE(fixture::Write(dir_.filePath(name), bytes));
  }

  QTemporaryDir dir_;
  TLxAppLanguage manager_{QStringLiteral("/prog")};
  int loads_ = 0;
};

// Relative folders are taken from the program's start folder; rooted ones stand as they are.
TEST_F(AppLanguageTest, LangDirResolvesAgainstTheBaseFolder) {
  const struct {
    const char* dir;
    const char* path;
  } cases[] = {
      {"C:\\Lang", "C:\\Lang\\"},
      {"C:\\Lang\\", "C:\\Lang\\"},
      {"/opt/horalog/lang", "/opt/horalog/lang/"},
      {"Lang", "/prog/Lang/"},
      {"", "/prog/"},
  };
  for (const auto& c : cases) {
    TLxAppLanguage m(QStringLiteral("/prog"));
    m.SetLangDir(QString::fromLatin1(c.dir));
    EXPECT_EQ(m.LangPath(), QString::fromLatin1(c.path)) << c.dir;
    EXPECT_EQ(m.LangDir(), QString::fromLatin1(c.dir));
  }
}

// Setting the folder it already has reloads nothing.
TEST_F(AppLanguageTest, SameLangDirTwiceLoadsOnce) {
  Put(QStringLiteral("native.lng"), Language({{25, "Horalog"}}));
  manager_.SetLangDir(dir_.path());
  const int after = loads_;
  manager_.SetLangDir(dir_.path());
  EXPECT_EQ(loads_, after);
  EXPECT_EQ(after, 1);
}

// Every *.lng file is a language named by the file without its extension; nothing else is.
TEST_F(AppLanguageTest, LanguagesAreTheLanguageFilesOfTheFolder) {
  for (const char* name : {"native.lng", "Deutsch.lng", "pt.br.lng"})
    Put(QString::fromLatin1(name), Language({}));
  PutRaw(QStringLiteral("readme.txt"), "not a language");
  manager_.SetLangDir(dir_.path());
  EXPECT_EQ(manager_.Languages(), (QStringList{QStringLiteral("Deutsch"), QStringLiteral("native"),
                                               QStringLiteral("pt.br")}));
}

// The start-up language Native finds native.lng on a file system that tells cases apart.
TEST_F(AppLanguageTest, NativeFindsTheLowerCaseFile) {
  Put(QStringLiteral("native.lng"), Language({{25, "From the native file"}}));
  manager_.SetLangDir(dir_.path());
  EXPECT_EQ(manager_.LangFileName(), QStringLiteral("Native"));
  EXPECT_EQ(manager_.LangString(25), QStringLiteral("From the native file"));
}

// Where a numbered string comes from: the language, the native file, the program, or nowhere.
TEST_F(AppLanguageTest, LangStringFallsBackToNativeThenToTheProgram) {
  Put(QStringLiteral("native.lng"), Language({{28, "Start"}, {35, "Native delete"}}));
  Put(QStringLiteral("Deutsch.lng"), Language({{28, "Beginnen"}, {29, std::nullopt}}));
  manager_.SetLangDir(dir_.path());
  manager_.SetLangFileName(QStringLiteral("Deutsch"));
  const struct {
    quint16 ident;
    const char* text;
  } cases[] = {
      {28, "Beginnen"},                     // the language has it
      {29, ""},                             // a record without a stored text is an empty text
      {35, "Native delete"},                // only the native file has it
      {31, "Today:"},                       // only the program has it
      {9999, "undefined language string"},  // nobody has it
  };
  for (const auto& c : cases)
    EXPECT_EQ(manager_.LangString(c.ident), QString::fromUtf8(c.text)) << c.ident;
}

// The native file is read once, however many lookups miss the current language.
TEST_F(AppLanguageTest, NativeFallbackIsOpenedOnce) {
  Put(QStringLiteral("native.lng"), Language({{35, "Native delete"}}));
  Put(QStringLiteral("Deutsch.lng"), Language({{28, "Beginnen"}}));
  manager_.SetLangDir(dir_.path());
  manager_.SetLangFileName(QStringLiteral("Deutsch"));
  const int before = loads_;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(manager_.LangString(35), QStringLiteral("Native delete"));
  EXPECT_EQ(loads_, before + 1);
}

// A language without regional formats brings the system's back instead of keeping those of
// the language before.
TEST_F(AppLanguageTest, LanguageWithoutFormatsRestoresTheSystemFormats) {
  Put(QStringLiteral("Deutsch.lng"), Language({}, true));
  Put(QStringLiteral("English.lng"), Language({}));
  manager_.SetLangDir(dir_.path());
  manager_.SetLangFileName(QStringLiteral("Deutsch"));
  EXPECT_EQ(core::FormatSettings::Current().dateSeparator, u'.');
  EXPECT_EQ(core::FormatSettings::Current().longMonthNames[0], QStringLiteral("Januar"));
  manager_.SetLangFileName(QStringLiteral("English"));
  EXPECT_EQ(core::FormatSettings::Current().dateSeparator, u'/');
  EXPECT_EQ(core::FormatSettings::Current().longMonthNames[0],
            core::FormatSettings::Defaults().longMonthNames[0]);
}

// A form translator that counts its translations.
class CountingTranslator : public FormTranslator {
 public:
  explicit CountingTranslator(TLxAppLanguage& m)
      : FormTranslator(
            QStringLiteral("formTest"), [] { return TransSteps{}; }, m) {
    AfterTrans = [this](const QString& lang) {
      ++translations;
      last = lang;
    };
  }
  int translations = 0;
  QString last;
};

// A damaged file is reported to the one who chose it; the language before stays in force and
// nothing asks again.
TEST_F(AppLanguageTest, DamagedLanguageLeavesThePreviousOne) {
  Put(QStringLiteral("Deutsch.lng"), Language({{28, "Beginnen"}}, true));
  PutRaw(QStringLiteral("Broken.lng"), "XX3.10");
  manager_.SetLangDir(dir_.path());
  CountingTranslator form(manager_);
  manager_.SetLangFileName(QStringLiteral("Deutsch"));
  ASSERT_EQ(form.translations, 1);
  try {
    manager_.SetLangFileName(QStringLiteral("Broken"));
    FAIL() << "no error";
  } catch (const core::Error& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Not a language file or old version (1.1)"));
  }
  EXPECT_EQ(manager_.LangFileName(), QStringLiteral("Deutsch"));
  EXPECT_EQ(form.translations, 1);
  EXPECT_EQ(manager_.LangString(28), QStringLiteral("Beginnen"));
  EXPECT_EQ(core::FormatSettings::Current().dateSeparator, u'.');
}

// Forms made while the native language is current open as designed; a choice translates every
// registered form, and forms made afterwards open translated.
TEST_F(AppLanguageTest, ChoiceTranslatesRegisteredAndLaterForms) {
  Put(QStringLiteral("Deutsch.lng"), Language({}));
  manager_.SetLangDir(dir_.path());
  CountingTranslator early(manager_);
  early.Loaded();
  EXPECT_EQ(early.translations, 0);
  manager_.SetLangFileName(QStringLiteral("Deutsch"));
  EXPECT_EQ(early.translations, 1);
  EXPECT_EQ(early.last, QStringLiteral("Deutsch"));
  CountingTranslator late(manager_);
  late.Loaded();
  EXPECT_EQ(late.translations, 1);
  EXPECT_EQ(manager_.Clients().size(), 2u);
}

// When the last translator goes, the files go with it; the next lookup reads them again.
TEST_F(AppLanguageTest, LastTranslatorLetsTheFilesGo) {
  Put(QStringLiteral("native.lng"), Language({{28, "Start"}}));
  manager_.SetLangDir(dir_.path());
  {
    CountingTranslator form(manager_);
    EXPECT_NE(manager_.CurrentFile(), nullptr);
  }
  const int before = loads_;
  EXPECT_EQ(manager_.LangString(28), QStringLiteral("Start"));
  EXPECT_GT(loads_, before);
}

// The program's messages follow the chosen language through Qt's translate(): a damaged file,
// a file that cannot be written, Qt's own reason for it; the designed language brings English
// back.
TEST(AppLanguageMessagesTest, MessagesFollowTheChosenLanguage) {
  QTemporaryDir dir;
  fixture::Layout deutsch;
  deutsch.props.push_back({"TformHoralog", "btStart.Caption", 1000});
  deutsch.strings = {{1000, "Start"},
                     {604,
                      "Die Sprachdatei ist besch\xe4"
                      "digt"},  // code page 1252
                     {600, "Kann \"%1\" nicht schreiben: %2"}};
  ASSERT_TRUE(fixture::Write(dir.filePath(QStringLiteral("Deutsch.lng")), fixture::Make(deutsch)));
  ASSERT_TRUE(fixture::Write(dir.filePath(QStringLiteral("Broken.lng")), "LF3.10"));
  localisation::TLxAppLanguage& manager = localisation::AppLanguage();
  manager.SetLangDir(dir.path());
  manager.SetLangFileName(QStringLiteral("Deutsch"));
  const auto damaged = [&] {
    try {
      localisation::TLxLangFile broken(dir.filePath(QStringLiteral("Broken.lng")));
    } catch (const core::Error& e) {
      return e.message();
    }
    return QString();
  };
  const auto unwritable = [&] {
    try {
      core::SaveWhole(dir.path(), [](const core::Sink& out) { out("x", 1); });
    } catch (const core::Error& e) {
      return e.message();
    }
    return QString();
  };
  EXPECT_EQ(damaged(), QString::fromUtf8("Die Sprachdatei ist besch\xc3\xa4"
                                         "digt"));
  EXPECT_TRUE(unwritable().startsWith(QStringLiteral("Kann \""))) << unwritable().toStdString();
  // Qt's own texts come from Qt's translation where the system has it.
  if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                    QStringLiteral("/qtbase_de.qm"))) {
    EXPECT_FALSE(unwritable().contains(QStringLiteral("Filename refers to a directory")))
        << unwritable().toStdString();
  }
  manager.SetLangFileName(TLxAppLanguage::kNative);
  EXPECT_EQ(damaged(), QStringLiteral("Language file is damaged"));
  EXPECT_TRUE(unwritable().startsWith(QStringLiteral("Cannot write \"")));
  EXPECT_TRUE(unwritable().contains(QStringLiteral("Filename refers to a directory")))
      << unwritable().toStdString();
  manager.SetLangDir(QString());
}

// A language chosen by the user must translate the windows: a file without form texts (empty,
// or numbered strings only) is reported, naming the file; the designed language never is.
TEST_F(AppLanguageTest, FileWithoutFormTextsIsReported) {
  fixture::Layout good = Language({{1000, "Beginnen"}});
  good.props.push_back({"TformHoralog", "btStart.Caption", 1000});
  Put(QStringLiteral("Deutsch.lng"), good);
  Put(QStringLiteral("Empty.lng"), Language({}));
  Put(QStringLiteral("Strings.lng"), Language({{28, "Beginnen"}}));
  manager_.SetLangDir(dir_.path());
  EXPECT_NO_THROW(manager_.CheckHoldsFormTexts(QStringLiteral("Deutsch")));
  EXPECT_NO_THROW(manager_.CheckHoldsFormTexts(TLxAppLanguage::kNative));
  for (const char* name : {"Empty", "Strings"}) {
    try {
      manager_.CheckHoldsFormTexts(QString::fromLatin1(name));
      ADD_FAILURE() << name << " was not reported";
    } catch (const core::Error& e) {
      EXPECT_TRUE(e.message().contains(QString::fromLatin1(name) + QStringLiteral(".lng")))
          << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(QStringLiteral("holds no texts")));
    }
  }
}

// Qt's translation is found by the language's name or its code.
TEST(AppLanguageMessagesTest, QtLanguageCodes) {
  const struct {
    const char* name;
    const char* code;
  } cases[] = {{"Deutsch", "de"}, {"Francais", "fr"}, {"Français", "fr"}, {"german", "de"},
               {"native", ""},    {"Klingon", ""},    {"de", "de_DE"}};
  for (const auto& c : cases)
    EXPECT_EQ(localisation::QtLanguageCode(QString::fromUtf8(c.name)), QString::fromLatin1(c.code))
        << c.name;
}

}  // namespace
