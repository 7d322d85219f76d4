// The statistics window, its progress window and the three reports in the shipped languages.
#include "core/FormStorage.h"
#include "core/FormatSettings.h"
#include "localisation/AppLanguage.h"
#include "localisation/LangString.h"
#include "localisation/LxLngFile.h"
#include "options/TaskCatalogue.h"
#include "statistics/StatisticTexts.h"
#include "statistics/TformStatistic.h"
#include "statistics/TformWait.h"
#include "statistics/TrepChart.h"
#include "statistics/TrepDetail.h"
#include "statistics/TrepStatistic.h"

#include "../support/FakeClock.h"
#include "../support/LanguageCoverage.h"
#include "TestText.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

namespace {

using localisation::AppLanguage;
using localisation::TLxAppLanguage;
using statistics::TformStatistic;
using testing_support::BinFile;

QString Fixture(const char* name) {
  return qEnvironmentVariable("HORALOG_TEST_SOURCE") + S("/statistics/fixtures/window/") +
         QString::fromLatin1(name);
}

const reports::ReportLabel* LabelOf(reports::BandedReport& report, const char* name) {
  return report.Label(QString::fromLatin1(name));
}

class StatisticLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
    AppLanguage().SetSystemFormats(core::FormatSettings::Defaults());
    core::FormStorage::OpenSettings()->clear();
    catalogue_.Load(Fixture("hg20task.txt"));
  }
  void TearDown() override {
    form_.reset();
    // The manager is the process's: the next test starts in the designed language.
    AppLanguage().SetLangFileName(TLxAppLanguage::kNative);
    core::FormatSettings::SetCurrent(core::FormatSettings::Defaults());
    core::FormStorage::OpenSettings()->clear();
  }

  void UseShippedLanguages() {
    for (const char* name : {"native.lng", "Deutsch.lng", "Francais.lng"})
      ASSERT_TRUE(QFile::copy(BinFile(S(name)), dir_.filePath(S(name)))) << name;
    AppLanguage().SetLangDir(dir_.path());
  }

  // Opens the window as the tracker does, today being Friday 15 March 2024: the week from
  // Saturday 9 March.
  TformStatistic& Open() {
    form_ = std::make_unique<TformStatistic>(Fixture("hg20work.txt"), catalogue_.lines(), clock_,
                                             services_);
    form_->SetBusy(true);
    form_->RestoreFormStorage();
    form_->FillUsers({S("anna"), S("bob")}, S("anna"));
    form_->show();
    QApplication::processEvents();
    return *form_;
  }

  QTemporaryDir dir_;
  options::TaskCatalogue catalogue_;
  testing_support::FakeClock clock_{QDateTime(QDate(2024, 3, 15), QTime(12, 0))};
  statistics::StatisticServices services_;
  std::unique_ptr<TformStatistic> form_;
};

// In German the window's messages are German too, and so are Qt's own parts: the calendar's
// month names and its buttons.
TEST_F(StatisticLanguageTest, MessagesAndCalendarFollowTheLanguage) {
  UseShippedLanguages();
  AppLanguage().SetLangFileName(S("Deutsch"));
  const QString store = dir_.filePath(S("hg20work.txt"));
  ASSERT_TRUE(QDir().mkdir(store));
  form_ = std::make_unique<TformStatistic>(store, catalogue_.lines(), clock_, services_);
  QStringList errors;
  form_->showError = [&](const QString& message) { errors << message; };
  form_->SetBusy(true);
  form_->FillUsers({S("anna")}, S("anna"));
  form_->show();
  QApplication::processEvents();
  ASSERT_FALSE(errors.isEmpty());
  EXPECT_TRUE(errors.first().startsWith(S("Kann \""))) << errors.first().toStdString();

  QString month, cancel;
  QTimer::singleShot(0, form_.get(), [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    if (auto* calendar = dialog->findChild<QCalendarWidget*>())
      month = calendar->locale().monthName(3);
    if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
      cancel = buttons->button(QDialogButtonBox::Cancel)->text();
    static_cast<QDialog*>(dialog)->reject();
  });
  form_->dateFrom->OpenCalendar();
  EXPECT_EQ(month, S("März"));
  if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + S("/qtbase_de.qm"))) {
    EXPECT_EQ(cancel, S("Abbrechen"));
  }
}

// A window or report whose texts are missing from native.lng would keep a foreign language's
// texts after the user switches back; an entry no control offers is a renamed control.
TEST_F(StatisticLanguageTest, NativeFileHoldsEveryOfferedTextAndNoOther) {
  auto& w = Open();
  w.btPage2Click();  // the detail list gets its rows, which are data and not offered
  statistics::TrepStatistic table(w.ReportTitle(), w.model().DayTitles(), w.model().sgData());
  statistics::TrepChart chart(w.ReportTitle(), QImage(100, 50, QImage::Format_RGB32));
  statistics::TrepDetail detail(w.ReportTitle(), w.DetailRows());
  std::vector<localisation::FormTranslator*> translators = testing_support::Translators();
  QStringList names;
  for (const localisation::FormTranslator* t : translators) names.append(t->FormName());
  EXPECT_EQ(names, (QStringList{S("formWait"), S("formStatistic"), S("repStatistic"), S("repChart"),
                                S("repDetail")}));
  testing_support::ExpectNativeCoverage(translators);
}

// Every numbered string of the viewer has its designed English built in, so the window reads
// the same without any language file; native.lng holds the same English, and each translation
// has every one of them.
TEST_F(StatisticLanguageTest, NumberedStringsAreBuiltInNativeAndTranslated) {
  EXPECT_EQ(localisation::LangString(statistics::sWeek), S("Week"));
  EXPECT_EQ(localisation::LangString(statistics::sTotalNode), S("total"));
  EXPECT_EQ(localisation::LangString(statistics::sNoneNode), S("none"));
  EXPECT_EQ(localisation::LangString(statistics::sProgress), S("Progress"));

  localisation::TLxLangFile native(BinFile(S("native.lng")));
  localisation::TLxLangFile deutsch(BinFile(S("Deutsch.lng")));
  localisation::TLxLangFile francais(BinFile(S("Francais.lng")));
  int builtIn = 0;
  for (int ident = 400; ident < 600; ++ident) {
    const QString english = localisation::DefaultLangString(ident);
    const localisation::TLxLangStr* n = native.FindByIdent(quint16(ident));
    if (english.isEmpty()) {
      EXPECT_EQ(n, nullptr) << ident << " is in native.lng but not built in";
      continue;
    }
    ++builtIn;
    ASSERT_NE(n, nullptr) << ident;
    EXPECT_EQ(n->UnicodeText(), english) << ident;
    for (localisation::TLxLangFile* lang : {&deutsch, &francais}) {
      const localisation::TLxLangStr* t = lang->FindByIdent(quint16(ident));
      ASSERT_NE(t, nullptr) << ident;
      EXPECT_FALSE(t->UnicodeText().isEmpty()) << ident;
    }
  }
  EXPECT_EQ(builtIn, (statistics::sPdfFiles - statistics::sWeek + 1) +
                         (statistics::sMarkHours3 - statistics::sChooseDateFrom + 1));
}

// Choosing a language translates the open window at once: its captions, the texts code sets,
// the dates in the language's format, the week titles and the fixed tree nodes, whose keys
// stay what they are; the designed language brings everything back.
TEST_F(StatisticLanguageTest, SwitchingLanguageTranslatesTheOpenWindow) {
  UseShippedLanguages();
  auto& w = Open();
  ASSERT_EQ(w.dateFrom->date(), QDate(2024, 3, 9));

  AppLanguage().SetLangFileName(S("Deutsch"));
  QApplication::processEvents();  // the header row is painted with the new titles
  EXPECT_EQ(w.windowTitle(), S("Horalog-Statistik"));
  EXPECT_EQ(w.btPrint->text(), S("Drucken"));
  EXPECT_EQ(w.btPrint->accessibleName(), S("Drucken"));
  EXPECT_EQ(w.lUser->text(), S("Benutzer"));
  EXPECT_EQ(w.cbUser->accessibleName(), S("Benutzer"));
  EXPECT_EQ(w.mnTwoWeeks->text(), S("Zwei Wochen"));
  EXPECT_EQ(w.btPage1->toolTip(), S("Als Diagramm anzeigen"));
  EXPECT_EQ(w.lMoreThan2->text(), S("Mehr gearbeitet als"));
  EXPECT_EQ(w.pageDetail->ListView->headerItem()->text(1), S("Arbeitszeit"));
  EXPECT_EQ(w.formWait->windowTitle(), S("Bitte warten"));
  EXPECT_EQ(w.formWait->btCancel->text(), S("Abbrechen"));
  EXPECT_EQ(w.dateFrom->text(), S("09.03.2024"));
  EXPECT_EQ(w.dateTo->text(), S("15.03.2024"));
  EXPECT_EQ(w.dateFrom->date(), QDate(2024, 3, 9));
  EXPECT_EQ(w.DayTitles()[0], S("Mo"));
  EXPECT_EQ(w.model().DayTitles()[7], S("Woche"));
  EXPECT_EQ(w.cbTask1->text(), S("gesamt"));
  EXPECT_EQ(w.TreeViewTask2->topLevelItem(0)->text(0), S("keine"));
  EXPECT_EQ(w.model().Task1Key(), S("total"));
  EXPECT_EQ(w.model().Task2Key(), S("none"));
  EXPECT_TRUE(w.lTotal->text().startsWith(S("Gesamt: "))) << w.lTotal->text().toStdString();
  // A day label in the week table follows the date format too.
  EXPECT_EQ(w.model().Cells(5, 0).section(u'\t', 0, 0), S("09.03"));

  AppLanguage().SetLangFileName(S("Francais"));
  QApplication::processEvents();
  EXPECT_EQ(w.btPrint->text(), S("Imprimer"));
  EXPECT_EQ(w.dateFrom->text(), S("09/03/2024"));
  EXPECT_EQ(w.DayTitles()[0], S("lun."));
  EXPECT_EQ(w.model().DayTitles()[7], S("Semaine"));
  EXPECT_EQ(w.formWait->btCancel->text(), S("Annuler"));
  // A period stored while German was in force is read back in French.
  w.dateTo->setText(S("21.03.2024"));
  EXPECT_EQ(w.dateTo->date(), QDate(2024, 3, 21));

  AppLanguage().SetLangFileName(S("native"));
  EXPECT_EQ(w.windowTitle(), S("Horalog Statistics"));
  EXPECT_EQ(w.btPrint->text(), S("Print"));
  EXPECT_EQ(w.lMoreThan2->text(), S("Worked more than"));
  EXPECT_EQ(w.formWait->btCancel->text(), S("Cancel"));
  EXPECT_EQ(w.model().DayTitles()[7], S("Week"));
  EXPECT_EQ(w.cbTask1->text(), S("total"));
  EXPECT_EQ(w.dateFrom->date(), QDate(2024, 3, 9));
  EXPECT_TRUE(w.lTotal->text().startsWith(S("Total: "))) << w.lTotal->text().toStdString();
}

// A window and reports made while a language is chosen open in it, and the reports print
// the language's headings and week title.
TEST_F(StatisticLanguageTest, WindowAndReportsMadeInGermanAreGerman) {
  UseShippedLanguages();
  AppLanguage().SetLangFileName(S("Deutsch"));
  auto& w = Open();
  EXPECT_EQ(w.btClose->text(), S("Schließen"));
  EXPECT_EQ(w.dateTo->text(), S("15.03.2024"));

  statistics::TrepStatistic table(w.ReportTitle(), w.model().DayTitles(), w.model().sgData());
  table.Layout(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
  EXPECT_EQ(LabelOf(table, "QRLabel1")->text, S("Zeitstatistik"));
  EXPECT_EQ(LabelOf(table, "lWeek8")->text, S("Woche"));
  EXPECT_EQ(LabelOf(table, "lPeriod")->text, S("Zeitraum: 09.03.2024 - 15.03.2024"));

  // On paper: the PDF's text is German, dates and all.
  const QString pdf = dir_.filePath(S("table.pdf"));
  {
    QPdfWriter writer(pdf);
    writer.setPageLayout(table.pageLayout);
    writer.setResolution(1200);
    ASSERT_EQ(table.Print(writer, QDateTime(QDate(2024, 3, 15), QTime(12, 0))), 1);
  }
  QProcess text;
  text.start(S("pdftotext"), {S("-layout"), pdf, S("-")});
  if (text.waitForFinished(30000) && text.exitCode() == 0) {
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* expected : {"Zeitstatistik", "Benutzer: anna", "Zeitraum: 09.03.2024",
                                 "Aufgabe: gesamt", "Woche", "15.03.2024 12:00:00"})
      EXPECT_TRUE(printed.contains(S(expected))) << expected << "\n" << printed.toStdString();
  }

  w.btPage2Click();
  statistics::TrepDetail detail(w.ReportTitle(), w.DetailRows());
  EXPECT_EQ(LabelOf(detail, "lNameHeader")->text, S("Name der Anwendung"));
  EXPECT_EQ(LabelOf(detail, "lTimeHeader")->text, S("Arbeitszeit"));
  detail.Layout(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
  EXPECT_TRUE(LabelOf(detail, "lTotal")->text.startsWith(S("Gesamtsumme: ")));
}

}  // namespace
