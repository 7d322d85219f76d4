#include "options/OptionsPage.h"

#include "widgets/Named.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

namespace options {

OptionsPage::OptionsPage(const char* name, QWidget* parent) : QWidget(parent) {
  widgets::Named(this, name);
}

void OptionsPage::Load(OptionSettings& settings) {
  loading_ = true;
  for (const SettingRow& s : OptionTable()) {
    const QString property = QString::fromLatin1(s.property);
    const QString name = property.section(u'.', 0, 0);
    switch (s.kind) {
      case SettingRow::Bool:
        if (auto* c = findChild<QCheckBox*>(name)) c->setChecked(settings.Bool(property));
        break;
      case SettingRow::Int:
        if (auto* c = findChild<QSpinBox*>(name)) c->setValue(settings.Int(property));
        break;
      case SettingRow::Text:
        if (auto* c = findChild<QLineEdit*>(name)) {
          c->setText(ShownText(property, settings.Text(property)));
          c->setCursorPosition(0);  // a long text shows its beginning
        }
        break;
    }
  }
  loading_ = false;
  RememberShownDefaults();
  UpdateEnabling();
}

void OptionsPage::RememberShownDefaults() {
  shownDefaults_.clear();
  for (const SettingRow& s : OptionTable()) {
    const QString property = QString::fromLatin1(s.property);
    if (s.kind != SettingRow::Text) continue;
    auto* edit = findChild<QLineEdit*>(property.section(u'.', 0, 0));
    if (edit && StoredText(property, edit->text()) == QString::fromUtf8(s.defaultText))
      shownDefaults_.emplace_back(property, edit->text());
  }
}

void OptionsPage::Store(OptionSettings& settings) const {
  for (const SettingRow& s : OptionTable()) {
    const QString property = QString::fromLatin1(s.property);
    const QString name = property.section(u'.', 0, 0);
    switch (s.kind) {
      case SettingRow::Bool:
        if (auto* c = findChild<QCheckBox*>(name)) settings.SetBool(property, c->isChecked());
        break;
      case SettingRow::Int:
        if (auto* c = findChild<QSpinBox*>(name)) settings.SetInt(property, c->value());
        break;
      case SettingRow::Text:
        if (auto* c = findChild<QLineEdit*>(name))
          settings.SetText(property, StoredText(property, c->text()));
        break;
    }
  }
}

void OptionsPage::ApplyLanguageTexts() {
  for (const auto& [property, shown] : shownDefaults_) {
    auto* edit = findChild<QLineEdit*>(property.section(u'.', 0, 0));
    if (!edit || edit->text() != shown) continue;
    const bool loading = std::exchange(loading_, true);
    edit->setText(ShownText(property, QString::fromUtf8(FindSetting(property)->defaultText)));
    edit->setCursorPosition(0);
    loading_ = loading;
  }
  RememberShownDefaults();
}

void OptionsPage::ControlChanged() {
  UpdateEnabling();
  if (!loading_) emit changed();
}

}  // namespace options
