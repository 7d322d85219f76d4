// The language manager: where it looks for languages, what it lists, where numbered strings
// come from, and what a language change does to the formats and the registered translators.
#include "localisation/AppLanguage.h"
#include "core/Error.h"
#include "localisation/FormTranslator.h"

#include "LangFixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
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
  EXPECT_EQ(manager_.Languages(),
            (QStringList{QStringLiteral("Deutsch"), QStringLiteral("native"),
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
      {28, "Beginnen"},                   // the language has it
      {29, ""},                           // a record without a stored text is an empty text
      {35, "Native delete"},              // only the native file has it
      {31, "Today:"},                     // only the program has it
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
      : FormTranslator(QStringLiteral("formTest"), [] { return TransSteps{}; }, m) {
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

}  // namespace
