// The shipped languages in the main window and its dialogs.
#include "WindowFixture.h"

#include "../support/LanguageCoverage.h"

#include "localisation/AppLanguage.h"
#include "localisation/FormTranslator.h"
#include "localisation/LangString.h"
#include "localisation/LexorLang.h"
#include "localisation/LxLngFile.h"

#include <QDir>
#include <QFile>
#include <map>
#include <set>

namespace {

using localisation::AppLanguage;
using localisation::FormTranslator;
using localisation::TLxAppLanguage;
using localisation::TLxLangFile;

using testing_support::BinFile;

// Every translated window of the program, made as the program makes them.
class LanguageTest : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    AppLanguage().SetSystemFormats(core::FormatSettings::Defaults());
  }
  void TearDown() override {
    // The manager is the process's: the next test starts in the designed language.
    AppLanguage().SetLangFileName(TLxAppLanguage::kNative);
    WindowFixture::TearDown();
  }

  std::vector<FormTranslator*> Translators() { return testing_support::Translators(); }

  void CopyLanguages() {
    for (const QString& name : {QStringLiteral("native.lng"), QStringLiteral("Deutsch.lng"),
                                QStringLiteral("Francais.lng")})
      ASSERT_TRUE(QFile::copy(BinFile(name), dir_.filePath(name))) << name.toStdString();
  }
};

// A window whose texts are missing from native.lng would keep a foreign language's texts after
// the user switches back; an entry no window offers is a renamed or removed control.
TEST_F(LanguageTest, NativeFileHoldsEveryOfferedTextAndNoOther) {
  Start();
  testing_support::ExpectNativeCoverage(Translators());
}

// The main window's Languages menu lists the files it finds, in reverse, above Info.
TEST_F(LanguageTest, LanguagesMenuListsTheShippedLanguages) {
  CopyLanguages();
  auto& window = Start();
  QStringList items;
  for (QAction* a : window.mnLanguages->actions()) items.append(a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(items, (QStringList{QStringLiteral("native"), QStringLiteral("Francais"),
                                QStringLiteral("Deutsch"), QStringLiteral("-"),
                                QStringLiteral("Info")}));
  EXPECT_TRUE(window.mnLanguages->actions().at(0)->isChecked());
}

// Choosing a language translates the main window and its dialogs at once, brings the
// language's dates, and is chosen again at the next start; the designed language brings back
// the designed texts and the system's formats.
TEST_F(LanguageTest, ChoosingDeutschTranslatesAndSurvivesARestart) {
  CopyLanguages();
  auto& window = Start();
  auto item = [&](const QString& name) -> QAction* {
    for (QAction* a : window.mnLanguages->actions())
      if (a->text() == name) return a;
    return nullptr;
  };
  ASSERT_NE(item(QStringLiteral("Deutsch")), nullptr);
  item(QStringLiteral("Deutsch"))->trigger();
  EXPECT_EQ(AppLanguage().LangFileName(), QStringLiteral("Deutsch"));
  EXPECT_EQ(window.mnStart->text(), QStringLiteral("Start"));
  EXPECT_EQ(window.mnStop->text(), QStringLiteral("Stopp"));
  EXPECT_EQ(window.lServiceCaption->text(), QStringLiteral("Horalog"));
  EXPECT_EQ(core::FormatSettings::Current().FormatDate(QDate(2001, 3, 7)),
            QStringLiteral("07.03.2001"));
  EXPECT_TRUE(item(QStringLiteral("Deutsch"))->isChecked());
  EXPECT_EQ(window.edLang->text(), QStringLiteral("Deutsch"));

  Close();
  auto& again = Start();
  EXPECT_EQ(AppLanguage().LangFileName(), QStringLiteral("Deutsch"));
  EXPECT_EQ(again.mnStop->text(), QStringLiteral("Stopp"));

  for (QAction* a : again.mnLanguages->actions())
    if (a->text() == QStringLiteral("native")) a->trigger();
  EXPECT_EQ(again.mnStop->text(), QStringLiteral("Stop"));
  EXPECT_EQ(core::FormatSettings::Current().FormatDate(QDate(2001, 3, 7)),
            core::FormatSettings::Defaults().FormatDate(QDate(2001, 3, 7)));
}

// A damaged language file is reported once and changes nothing: the language before stays,
// with its texts, its formats and its check mark.
TEST_F(LanguageTest, DamagedLanguageLeavesThePreviousOneInForce) {
  CopyLanguages();
  {
    QFile bad(dir_.filePath(QStringLiteral("Broken.lng")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("XX3.10 not a language");
  }
  auto& window = Start();
  QString shown;
  int boxes = 0;
  window.showError = [&](const QString& m) {
    shown = m;
    ++boxes;
  };
  for (QAction* a : window.mnLanguages->actions())
    if (a->text() == QStringLiteral("Deutsch")) a->trigger();
  for (QAction* a : window.mnLanguages->actions())
    if (a->text() == QStringLiteral("Broken")) a->trigger();
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(shown, QStringLiteral("Not a language file or old version (1.1)"));
  EXPECT_EQ(AppLanguage().LangFileName(), QStringLiteral("Deutsch"));
  EXPECT_EQ(window.mnStop->text(), QStringLiteral("Stopp"));
  EXPECT_EQ(core::FormatSettings::Current().dateSeparator, u'.');
  for (QAction* a : window.mnLanguages->actions()) {
    if (a->text() == QStringLiteral("Deutsch")) {
      EXPECT_TRUE(a->isChecked());
    }
    if (a->text() == QStringLiteral("Broken")) {
      EXPECT_FALSE(a->isChecked());
    }
  }
  EXPECT_EQ(localisation::LangString(29), QStringLiteral("Stopp"));
  EXPECT_EQ(boxes, 1);
}

}  // namespace
