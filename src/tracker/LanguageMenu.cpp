#include "tracker/LanguageMenu.h"

#include "core/DataFolder.h"
#include "core/Error.h"
#include "localisation/AppLanguage.h"

#include <QActionGroup>
#include <QApplication>
#include <QTimer>

namespace tracker {

LanguageMenu::LanguageMenu(QWidget* form, QMenu* menu, QLineEdit* stored,
                           const QString& programFolder, std::function<void()> applyTexts,
                           std::function<void(const QString&)> showError)
    : QObject(form),
      menu_(menu),
      stored_(stored),
      applyTexts_(std::move(applyTexts)),
      showError_(std::move(showError)) {
  LexorLang1 = new localisation::TLexorLang(form);
  // Texts that code sets from numbered strings, and the user's own entries, are not the
  // translator's to change.
  LexorLang1->SetLocalRules(
      {QStringLiteral("-TEdit.Text"), QStringLiteral("-btStart"), QStringLiteral("-btStop"),
       QStringLiteral("-btCountDownStart"), QStringLiteral("-btCountDownStop"),
       QStringLiteral("-mnStart"), QStringLiteral("-mnStop"), QStringLiteral("-mnCountDownStart"),
       QStringLiteral("-mnCountDownStop"), QStringLiteral("-mnServiceHoralog"),
       QStringLiteral("-mnServiceCountDown"), QStringLiteral("-Horalog1"),
       QStringLiteral("-CountDown1"), QStringLiteral("-lServiceCaption"),
       QStringLiteral("-mnCountDownTime"), QStringLiteral("-edCountDownComment"),
       QStringLiteral("-lTwoPoints")});
  // A language chosen anywhere brings the texts that code sets in the same step.
  LexorLang1->AfterTrans = [this](const QString&) { applyTexts_(); };
  localisation::AppLanguage().SetBusyHook([](bool busy) {
    if (busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  });
  try {
    LexorLang1->SetLangDir(core::ResourceFolder(programFolder));
  } catch (const core::Error& e) {
    QTimer::singleShot(0, this, [this, message = e.message()] { showError_(message); });
  }
}

void LanguageMenu::Build() {
  auto* group = new QActionGroup(menu_);
  group->setExclusive(true);
  QAction* stored = nullptr;
  for (const QString& name : localisation::AppLanguage().Languages()) {
    auto* item = new QAction(name, menu_);
    item->setCheckable(true);
    item->setChecked(name.compare(LexorLang1->LangFileName(), Qt::CaseInsensitive) == 0);
    group->addAction(item);
    // Each name goes on top, so the menu lists them in reverse above the separator and Info.
    menu_->insertAction(menu_->actions().value(0), item);
    connect(item, &QAction::triggered, this, [this, item] { Choose(item); });
    if (name == stored_->text()) stored = item;
  }
  if (stored) Choose(stored);
}

void LanguageMenu::Choose(QAction* item) {
  const QString name = item->text();
  try {
    // A file without texts for the windows would leave them half in one language, half in
    // another, without a word: it is reported instead.
    localisation::AppLanguage().CheckHoldsFormTexts(name);
    LexorLang1->SetLangFileName(name);
  } catch (const core::Error& e) {
    // The language before stays in force, and its item keeps the check mark.
    for (QAction* a : menu_->actions())
      if (a->isCheckable())
        a->setChecked(a->text().compare(LexorLang1->LangFileName(), Qt::CaseInsensitive) == 0);
    showError_(e.message());
    return;
  }
  stored_->setText(name);
  applyTexts_();
  item->setChecked(true);
}

}  // namespace tracker
