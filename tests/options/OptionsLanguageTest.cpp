// The options dialog and the information window in the shipped languages.
#include "OptionsFixture.h"

#include "../support/LanguageCoverage.h"

#include "localisation/AppLanguage.h"
#include "localisation/LangString.h"
#include "localisation/LexorLang.h"
#include "options/LinkLabel.h"
#include "options/QtSoundPlayer.h"
#include "options/TformLexorInfo.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>

namespace {

using localisation::AppLanguage;

std::string Shown(const QStringList& list) { return list.join(u'\n').toStdString(); }
using localisation::TLxAppLanguage;

class OptionsLanguageTest : public OptionsFixture {
 protected:
  void SetUp() override {
    OptionsFixture::SetUp();
    AppLanguage().SetLangDir(qEnvironmentVariable("HORALOG_BIN"));
  }
  void TearDown() override {
    // The manager is the process's: the next test starts in the designed language.
    AppLanguage().SetLangFileName(TLxAppLanguage::kNative);
    OptionsFixture::TearDown();
  }

  // The controls of one page whose text is cut: narrower than the text needs.
  static QStringList Clipped(QWidget* page) {
    QStringList clipped;
    for (QWidget* w : page->findChildren<QWidget*>()) {
      // The browse button inside a file edit is a square with "...".
      if (!w->isVisible() || w->objectName() == QStringLiteral("btFind")) continue;
      QString text;
      if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
      else if (auto* l = qobject_cast<QLabel*>(w); l && l->wordWrap()) {
        // A text in lines needs its height.
        if (!l->text().isEmpty() && l->height() < l->heightForWidth(l->width()))
          clipped << QStringLiteral("%1 \"%2\" height %3 < %4")
                         .arg(l->objectName(), l->text())
                         .arg(l->height())
                         .arg(l->heightForWidth(l->width()));
        continue;
      } else if (l)
        text = l->text();
      else if (auto* g = qobject_cast<QGroupBox*>(w))
        text = g->title();
      else
        continue;
      if (text.isEmpty()) continue;
      const int needed = qobject_cast<QGroupBox*>(w) ? w->fontMetrics().horizontalAdvance(text) + 16
                                                     : w->minimumSizeHint().width();
      if (w->width() < needed)
        clipped << QStringLiteral("%1 \"%2\" %3 < %4")
                       .arg(w->objectName(), text)
                       .arg(w->width())
                       .arg(needed);
    }
    return clipped;
  }
};

// A text of the dialog that native.lng lacks would stay in a foreign language after the user
// switches back; an entry that no control offers is a renamed or removed control.
TEST_F(OptionsLanguageTest, NativeFileHoldsEveryOfferedTextAndNoOther) {
  options::TformOptions& d = Dialog();
  ASSERT_NE(d.findChild<localisation::TLexorLang*>(QStringLiteral("LexorLang1")), nullptr);
  testing_support::ExpectNativeCoverage({d.LexorLang1});
  // The names of the authors and of the person thanked are not translated.
  for (const localisation::OfferedText& o : d.LexorLang1->Offered()) {
    EXPECT_FALSE(o.key.startsWith(QStringLiteral("lAuthors"))) << o.key.toStdString();
    EXPECT_FALSE(o.key.startsWith(QStringLiteral("lThanksName"))) << o.key.toStdString();
    EXPECT_NE(o.key, QStringLiteral("edRemindEveryMessage.Text"));
  }
}

// Choosing a language translates the open dialog at once: the texts of the form, those that
// code sets (grid titles, group names, caption, version line), the hints and the accessible
// names; the designed language brings every English text back.
// Away from Windows the autostart box speaks of the log-in, in every language, and the status
// bar and screen readers say the same.
TEST_F(OptionsLanguageTest, AutostartHintSpeaksOfTheLogIn) {
  options::TformOptions& d = Dialog();
  d.show();
  const std::pair<QString, const char*> cases[] = {
      {S("Deutsch"), "Horalog bei der Anmeldung automatisch starten"},
      {S("Francais"), "Démarrer Horalog automatiquement à l'ouverture de session"},
      {TLxAppLanguage::kNative, "Start Horalog automatically when you log in"},
  };
  for (const auto& [language, hint] : cases) {
    SCOPED_TRACE(language.toStdString());
    AppLanguage().SetLangFileName(language);
    EXPECT_EQ(d.cbAutoStart->toolTip(), S(hint));
    EXPECT_EQ(d.cbAutoStart->statusTip(), S(hint));
    EXPECT_EQ(d.cbAutoStart->accessibleDescription(), S(hint));
  }
  d.hide();
}

TEST_F(OptionsLanguageTest, SwitchesToDeutschAndBack) {
  WriteCatalogue("/usr/bin/kate\tEditor\t1\n");
  options::TformOptions& d = Dialog();
  d.show();
  d.edRemindEveryMessage->setText(S("Aufstehen!"));
  auto title = [&](int column) {
    return d.taskGrid().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  };
  auto filterText = [&](int i) { return d.lvGroupList->item(i)->text(); };
  d.ShowPage(2);

  AppLanguage().SetLangFileName(QStringLiteral("Deutsch"));
  EXPECT_EQ(d.cbAutoStart->text(), S("Horalog automatisch starten"));
  EXPECT_EQ(d.btCancel->text(), S("Abbrechen"));
  EXPECT_EQ(d.btApply->text(), S("Übernehmen"));
  EXPECT_EQ(d.ListView->item(1)->text(), S("Gesundheit"));
  EXPECT_EQ(d.StatusPanel0->text(), S("Aufgabenliste"));
  EXPECT_EQ(d.windowTitle(), S("Horalog-Optionen"));
  EXPECT_EQ(d.RxGradientCaption->text(), S("Horalog-Optionen"));
  EXPECT_EQ(title(0), S("Gruppe"));
  EXPECT_EQ(title(1), S("Anwendung"));
  EXPECT_EQ(title(2), S("Aufgabe"));
  EXPECT_EQ(d.GetGroupName(1), S("Arbeit"));
  EXPECT_EQ(filterText(0), S("Arbeit"));
  EXPECT_EQ(d.lvGroupList->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(d.btPlay->toolTip(), S("Abspielen"));
  EXPECT_EQ(d.btPlay->accessibleName(), S("Abspielen"));
  EXPECT_EQ(d.cbAutoStart->statusTip(), d.cbAutoStart->toolTip());
  EXPECT_EQ(d.edRemindEverySound->btFind->toolTip(), S("Datei suchen..."));
  EXPECT_EQ(d.edRemindEvery->accessibleName(), d.cbRemindEvery->text());
  // The user's own entries and the names stay as they are.
  EXPECT_EQ(d.edRemindEveryMessage->text(), S("Aufstehen!"));
  EXPECT_EQ(d.findChild<QLabel*>(S("lAuthors"))->text(),
            S("Written by Brannoc Software: Ilse Marrow, Teodor Quill"));
  EXPECT_EQ(d.findChild<QLabel*>(S("lThanksName"))->text(), S("Oskar Lindqvist"));
  // The About page says under which licence the program is given.
  const QLabel* license = d.findChild<QLabel*>(S("lLicense"));
  ASSERT_NE(license, nullptr);
  EXPECT_EQ(license->text(),
            S("Horalog ist freie Software unter der GNU General Public License, Version 3 oder "
              "später."));
  // The dialog grew to its texts.
  EXPECT_GE(d.width(), d.layout()->totalMinimumSize().width());

  AppLanguage().SetLangFileName(QStringLiteral("Francais"));
  EXPECT_EQ(d.btCancel->text(), S("Annuler"));
  EXPECT_EQ(title(2), S("Tâche"));
  EXPECT_EQ(d.GetGroupName(3), S("Jeux"));

  AppLanguage().SetLangFileName(TLxAppLanguage::kNative);
  EXPECT_EQ(d.cbAutoStart->text(), S("Start Horalog automatically"));
  EXPECT_EQ(license->text(),
            S("Horalog is free software under the GNU General Public License, version 3 or "
              "later."));
  EXPECT_EQ(d.cbAutoStartTimer->text(), S("Start counting time automatically "));
  EXPECT_EQ(d.btApply->text(), S("Apply"));
  EXPECT_EQ(d.ListView->item(1)->text(), S("Health Alarm"));
  EXPECT_EQ(d.StatusPanel0->text(), S("Task List"));
  EXPECT_EQ(d.windowTitle(), S("Horalog Options"));
  EXPECT_EQ(title(0), S("Group"));
  EXPECT_EQ(d.GetGroupName(6), S(".Restricted"));
  EXPECT_EQ(filterText(0), S("Work"));
  EXPECT_EQ(d.btPlay->accessibleName(), S("Play"));
  EXPECT_EQ(d.edRemindEverySound->btFind->toolTip(), S("Find file..."));
  EXPECT_EQ(d.edPauseIdle->accessibleName(), S("Pause after minutes without input"));
  d.hide();
}

// The designed reminder messages speak the chosen language while the user leaves them alone,
// and are stored as the designed English, so that they follow every later change; a message
// the user wrote is stored as written.
TEST_F(OptionsLanguageTest, DesignedRemindersFollowTheLanguage) {
  options::TformOptions& d = Dialog();
  d.show();
  const QString english = S("Take a break for 5 minutes");
  ASSERT_EQ(d.edRemindEveryMessage->text(), english);
  AppLanguage().SetLangFileName(QStringLiteral("Deutsch"));
  const QString german = localisation::LangString(222);
  ASSERT_NE(german, english);
  EXPECT_EQ(d.edRemindEveryMessage->text(), german);
  EXPECT_NE(d.edRemindDoneMessage->text(), S("You have worked enough. Take a rest for today"));
  EXPECT_FALSE(d.btApply->isEnabled());
  ASSERT_TRUE(d.btApplyClick());
  EXPECT_EQ(settings_.Text(S("edRemindEveryMessage.Text")), english);

  AppLanguage().SetLangFileName(QStringLiteral("Francais"));
  EXPECT_EQ(d.edRemindEveryMessage->text(), localisation::LangString(222));
  d.edRemindEveryMessage->setText(S("Lève-toi !"));
  AppLanguage().SetLangFileName(TLxAppLanguage::kNative);
  EXPECT_EQ(d.edRemindEveryMessage->text(), S("Lève-toi !"));
  EXPECT_EQ(d.edRemindDoneMessage->text(), S("You have worked enough. Take a rest for today"));
  ASSERT_TRUE(d.btApplyClick());
  EXPECT_EQ(settings_.Text(S("edRemindEveryMessage.Text")), S("Lève-toi !"));
  d.hide();
}

// A dialog made while another language is in force opens in that language.
TEST_F(OptionsLanguageTest, MadeInFrenchOpensInFrench) {
  AppLanguage().SetLangFileName(QStringLiteral("Francais"));
  options::TformOptions& d = Dialog();
  EXPECT_EQ(d.btCancel->text(), S("Annuler"));
  EXPECT_EQ(d.ListView->item(3)->text(), S("À propos"));
  d.show();
  EXPECT_EQ(d.lVersion->text(), S("Version: 2.0"));
  d.hide();
}

// In every language each page shows the whole text of its check boxes, labels, buttons and
// group boxes.
TEST_F(OptionsLanguageTest, EveryPageFitsItsTexts) {
  WriteCatalogue("/usr/bin/kate\tEditor\t1\n");
  options::TformOptions& d = Dialog();
  d.show();
  for (const QString& language :
       {QStringLiteral("Deutsch"), QStringLiteral("Francais"), QString(TLxAppLanguage::kNative)}) {
    AppLanguage().SetLangFileName(language);
    for (int page = 0; page < d.Notebook->count(); ++page) {
      d.ShowPage(page);
      QCoreApplication::processEvents();
      EXPECT_EQ(Shown(Clipped(d.Notebook->currentWidget())), "")
          << language.toStdString() << " page " << page;
    }
    EXPECT_EQ(Shown(Clipped(&d).filter(S("bt"))), "") << language.toStdString();
    for (int i = 0; i < d.ListView->count(); ++i) {
      const QString caption = d.ListView->item(i)->text();
      EXPECT_GE(d.StatusPanel0->width(), d.StatusPanel0->fontMetrics().horizontalAdvance(caption))
          << caption.toStdString();
    }
    EXPECT_GE(d.grTasks->columnWidth(0),
              d.grTasks->horizontalHeader()->fontMetrics().horizontalAdvance(
                  localisation::LangString(102)));
  }
  d.hide();
}

// The information window has no translator: it takes the chosen language's numbered strings
// each time it is made. The sound player's messages follow the language too.
TEST_F(OptionsLanguageTest, InformationWindowAndMessagesFollowTheLanguage) {
  AppLanguage().SetLangFileName(QStringLiteral("Deutsch"));
  {
    options::TformLexorInfo info;
    EXPECT_EQ(info.windowTitle(), S("Mehrsprachigkeit"));
    EXPECT_EQ(info.btClose->text(), S("OK"));
    EXPECT_EQ(info.findChild<QLabel*>(S("lPoweredBy"))->text(), S("Unterstützt von"));
    info.show();
    EXPECT_GE(info.lTitle->width(), info.lTitle->minimumSizeHint().width());
    info.hide();
  }
  EXPECT_EQ(localisation::LangString(305).arg(S("/x.wav")),
            S("„/x.wav“ kann nicht als Klang abgespielt werden."));
  AppLanguage().SetLangFileName(TLxAppLanguage::kNative);
  options::TformLexorInfo info;
  EXPECT_EQ(info.windowTitle(), S("Multi Language Support"));
  EXPECT_EQ(info.lTitle->text(), S("Horalog includes MultiLanguage support!"));
}

}  // namespace
