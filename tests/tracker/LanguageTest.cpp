// The shipped languages in the main window and its dialogs.
#include "WindowFixture.h"

#include "../support/LanguageCoverage.h"

#include "localisation/AppLanguage.h"
#include "localisation/FormTranslator.h"
#include "localisation/LangString.h"
#include "localisation/LexorLang.h"
#include "localisation/LxLangEd.h"
#include "localisation/LxLngFile.h"
#include "tracker/StatusPanels.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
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
  for (QAction* a : window.mnLanguages->actions())
    items.append(a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(items,
            (QStringList{QStringLiteral("native"), QStringLiteral("Francais"),
                         QStringLiteral("Deutsch"), QStringLiteral("-"), QStringLiteral("Info")}));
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
  // The message is in the language in force, like every other text.
  EXPECT_EQ(shown, QStringLiteral("Keine Sprachdatei oder alte Version (1.1)"));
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

// A language file without texts for the windows (empty, or numbered strings only) is reported
// when chosen, in the language in force, and changes nothing.
TEST_F(LanguageTest, LanguageWithoutTextsIsReported) {
  CopyLanguages();
  {
    // A well-formed language file that holds no text at all.
    localisation::TLxLangFileEdit empty(dir_.filePath(QStringLiteral("Leer.lng")));
    empty.Save();
  }
  auto& window = Start();
  QStringList shown;
  window.showError = [&](const QString& m) { shown << m; };
  for (QAction* a : window.mnLanguages->actions())
    if (a->text() == QStringLiteral("Deutsch")) a->trigger();
  shown.clear();
  for (QAction* a : window.mnLanguages->actions())
    if (a->text() == QStringLiteral("Leer")) a->trigger();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.first().contains(QStringLiteral("Leer.lng"))) << shown.first().toStdString();
  EXPECT_EQ(AppLanguage().LangFileName(), QStringLiteral("Deutsch"));
  EXPECT_EQ(window.mnStop->text(), QStringLiteral("Stopp"));
  for (QAction* a : window.mnLanguages->actions()) {
    if (a->text() == QStringLiteral("Leer")) {
      EXPECT_FALSE(a->isChecked());
    }
  }
}

// The main window in German and French: the translator's texts (tray menu, hints), the texts
// that code sets (status bars, the tray menu's time item, reminders, questions) and the choice
// dialog, whose field makes room for a longer label; the designed language brings all back.
TEST_F(LanguageTest, MainWindowAndItsDialogsFollowTheLanguage) {
  CopyLanguages();
  auto& w = Start();
  auto choose = [&](const QString& name) {
    for (QAction* a : w.mnLanguages->actions())
      if (a->text() == name) a->trigger();
    ASSERT_EQ(AppLanguage().LangFileName(), name);
  };
  auto& d = *w.formInputStrings;
  // The dialog's caption, the question of its delete button and the answers' captions, as the
  // user sees them.
  auto dialogCaption = [&](auto open) {
    QString caption;
    QTimer::singleShot(0, &w, [&] {
      caption = d.windowTitle();
      d.reject();
    });
    open();
    return caption;
  };
  auto question = [&] {
    QStringList said;
    QTimer::singleShot(0, &d, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      said << box->windowTitle() << box->text() << box->button(QMessageBox::Yes)->text()
           << box->button(QMessageBox::No)->text();
      box->button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(d.confirmDelete(QStringLiteral("tea")));
    return said;
  };
  auto fieldFits = [&] {
    EXPECT_GE(d.Label1->width(), d.Label1->sizeHint().width());
    EXPECT_GE(d.edUser->x(), d.Label1->x() + d.Label1->width());
    EXPECT_EQ(d.edUser->x() + d.edUser->width(), d.lbUsers->x() + d.lbUsers->width());
  };

  choose(QStringLiteral("Deutsch"));
  EXPECT_EQ(w.mnRestore->text(), QStringLiteral("Wiederherstellen"));
  EXPECT_EQ(w.mnClose->text(), QStringLiteral("Beenden"));
  EXPECT_EQ(w.Help1->title(), QStringLiteral("Hilfe"));
  EXPECT_EQ(w.btStatistic->toolTip(), QStringLiteral("Statistik anzeigen"));
  EXPECT_EQ(w.btStatistic->accessibleName(), QStringLiteral("Statistik anzeigen"));
  EXPECT_EQ(w.StatusBar1->panelText(0), QStringLiteral("Heute:"));
  EXPECT_EQ(w.pFormCountDown->StatusBar2->panelText(1), QStringLiteral("Inaktiv"));
  w.popMainMenuPopup();
  EXPECT_EQ(w.mnCountDownTime->text(), QStringLiteral("Zeit wählen..."));
  w.pFormCountDown->edTimeAlarmHour->setText(QStringLiteral("7"));
  w.pFormCountDown->edTimeAlarmMinute->setText(QStringLiteral("5"));
  w.popMainMenuPopup();
  EXPECT_EQ(w.mnCountDownTime->text(), QStringLiteral("Wecker um: 07:05"));
  // The designed reminder speaks German, the user's own stays as written.
  EXPECT_EQ(tracker::TformHoralog::ReminderText(tracker::ReminderModel::Kind::Break,
                                                QStringLiteral("Take a break for 5 minutes")),
            QStringLiteral("Machen Sie 5 Minuten Pause"));
  EXPECT_EQ(tracker::TformHoralog::ReminderText(tracker::ReminderModel::Kind::Break,
                                                QStringLiteral("Stretch!")),
            QStringLiteral("Stretch!"));
  EXPECT_EQ(dialogCaption([&] { w.imSelectUserClick(); }), QStringLiteral("Benutzer wählen"));
  EXPECT_EQ(dialogCaption([&] { w.pFormCountDown->btInputCommentClick(); }),
            QStringLiteral("Kommentar eingeben"));
  EXPECT_EQ(d.btCancel->text(), QStringLiteral("Abbrechen"));
  EXPECT_EQ(d.btDelete->toolTip(), QStringLiteral("Gewählten Eintrag löschen"));
  EXPECT_EQ(d.edUser->accessibleName(), QStringLiteral("Neu"));
  EXPECT_EQ(question(), (QStringList{QStringLiteral("Den gewählten Eintrag löschen?"),
                                     QStringLiteral("\"tea\" aus der Liste löschen?"),
                                     QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
  fieldFits();

  choose(QStringLiteral("Francais"));
  EXPECT_EQ(w.StatusBar1->panelText(0), QStringLiteral("Aujourd'hui :"));
  EXPECT_EQ(d.Label1->text(), QStringLiteral("&Nouveau"));
  EXPECT_EQ(w.btMinimize->toolTip(), QStringLiteral("Réduire dans la zone de notification"));
  fieldFits();

  choose(TLxAppLanguage::kNative.toLower());
  EXPECT_EQ(w.mnRestore->text(), QStringLiteral("Restore"));
  EXPECT_EQ(w.btStatistic->toolTip(), QStringLiteral("Show Statistics"));
  EXPECT_EQ(w.pFormCountDown->StatusBar2->panelText(1), QStringLiteral("Not active"));
  w.popMainMenuPopup();
  EXPECT_EQ(w.mnCountDownTime->text(), QStringLiteral("Alarm at: 07:05"));
  EXPECT_EQ(d.Label1->text(), QStringLiteral("&New"));
  EXPECT_EQ(d.edUser->accessibleName(), QStringLiteral("New"));
  EXPECT_EQ(question(), (QStringList{QStringLiteral("Delete the selected entry?"),
                                     QStringLiteral("Delete \"tea\" from the list?"),
                                     QStringLiteral("&Yes"), QStringLiteral("&No")}));
  fieldFits();
}

// Texts that code set before the switch follow it: a pause in the status bar and its hint.
TEST_F(LanguageTest, PauseTextFollowsTheLanguage) {
  CopyLanguages();
  desktop_.processes = {{10, QStringLiteral("/usr/bin/vim")}};
  desktop_.foreground = {10, QStringLiteral("vim")};
  auto& w = Start();
  w.btStartClick();
  ASSERT_TRUE(w.Counting());
  desktop_.screenSaver = true;
  for (int i = 0; i < 4; ++i) {
    clock_.Advance(std::chrono::milliseconds(500));
    w.TimerHoralogTimer();
  }
  ASSERT_EQ(w.pause().paused(), tracker::PauseModel::Reason::ScreenSaver);
  EXPECT_EQ(w.StatusBar1->simpleText(), QStringLiteral("Paused: saver"));
  for (QAction* a : w.mnLanguages->actions())
    if (a->text() == QStringLiteral("Deutsch")) a->trigger();
  EXPECT_EQ(w.StatusBar1->simpleText(), QStringLiteral("Pause: Schoner"));
  EXPECT_TRUE(w.StatusBar1->toolTip().startsWith(QStringLiteral("Die Zählung pausiert")));
}

}  // namespace
