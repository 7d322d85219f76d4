#include "options/OptionSettings.h"

#include "localisation/LangString.h"

#include <algorithm>

namespace options {

namespace {

constexpr SettingRow kTable[] = {
    {"cbAutoStart.Checked", SettingRow::Bool, "True"},
    {"cbAutoStartTimer.Checked", SettingRow::Bool, "False"},
    {"cbPauseScreenSaver.Checked", SettingRow::Bool, "True"},
    {"cbAutoHide.Checked", SettingRow::Bool, "True"},
    {"edSaveTime.Value", SettingRow::Int, "5", 1, 10000},
    {"cbAnimatedIcon.Checked", SettingRow::Bool, "True"},
    {"cbRemindDone.Checked", SettingRow::Bool, "True"},
    {"cbRemindDoneAgain.Checked", SettingRow::Bool, "False"},
    {"cbRemindEvery.Checked", SettingRow::Bool, "True"},
    {"edRemindDone.Value", SettingRow::Int, "6", 1, 24},
    {"edRemindDoneAgain.Value", SettingRow::Int, "10", 1, 600},
    {"edRemindEvery.Value", SettingRow::Int, "30", 1, 600},
    {"edRemindEverySound.Text", SettingRow::Text, ""},
    {"edRemindEveryMessage.Text", SettingRow::Text, "Take a break for 5 minutes", 0, 0, 222},
    {"edRemindDoneSound.Text", SettingRow::Text, ""},
    {"edRemindDoneMessage.Text", SettingRow::Text, "You have worked enough. Take a rest for today",
     0, 0, 223},
    {"edPlayScreenSaverActivate.Text", SettingRow::Text, ""},
    {"cbSpy.Checked", SettingRow::Bool, "True"},
    {"cbShowIcons.Checked", SettingRow::Bool, "True"},
    // Time away from the desk is no work: counting pauses after so many minutes without input.
    {"cbPauseIdle.Checked", SettingRow::Bool, "True"},
    {"edPauseIdle.Value", SettingRow::Int, "10", 1, 120},
};

}  // namespace

std::span<const SettingRow> OptionTable() { return kTable; }

const SettingRow* FindSetting(const QString& property) {
  const auto it = std::find_if(std::begin(kTable), std::end(kTable), [&](const SettingRow& s) {
    return property == QLatin1StringView(s.property);
  });
  return it == std::end(kTable) ? nullptr : it;
}

QString ShownText(const QString& property, const QString& stored) {
  const SettingRow* row = FindSetting(property);
  if (!row || !row->translation || stored != QString::fromUtf8(row->defaultText)) return stored;
  return localisation::LangString(row->translation);
}

QString StoredText(const QString& property, const QString& shown) {
  const SettingRow* row = FindSetting(property);
  if (!row || !row->translation || shown != localisation::LangString(row->translation))
    return shown;
  return QString::fromUtf8(row->defaultText);
}

OptionSettings::OptionSettings() {
  for (const SettingRow& s : kTable)
    values_.insert(QString::fromLatin1(s.property), QString::fromLatin1(s.defaultText));
}

bool OptionSettings::Bool(const QString& property) const {
  return core::FormStorage::ToBool(values_.value(property)).value_or(false);
}

int OptionSettings::Int(const QString& property) const { return values_.value(property).toInt(); }

QString OptionSettings::Text(const QString& property) const { return values_.value(property); }

void OptionSettings::SetBool(const QString& property, bool value) {
  values_[property] = core::FormStorage::FromBool(value);
}

void OptionSettings::SetInt(const QString& property, int value) {
  if (const SettingRow* s = FindSetting(property)) value = std::clamp(value, s->min, s->max);
  values_[property] = QString::number(value);
}

void OptionSettings::SetText(const QString& property, const QString& value) {
  values_[property] = value;
}

void OptionSettings::Restore(const core::FormStorage& storage) {
  for (const SettingRow& s : kTable) {
    const QString name = QString::fromLatin1(s.property);
    const std::optional<QString> stored = storage.Read(name);
    if (!stored) continue;
    const QString text = stored->trimmed();
    switch (s.kind) {
      case SettingRow::Bool:
        if (const auto b = core::FormStorage::ToBool(text)) SetBool(name, *b);
        break;
      case SettingRow::Int: {
        bool ok = false;
        const int v = text.toInt(&ok);
        if (ok) SetInt(name, v);
        break;
      }
      case SettingRow::Text:
        SetText(name, text);
        break;
    }
  }
}

void OptionSettings::Save(core::FormStorage& storage) const {
  for (const SettingRow& s : kTable) {
    const QString name = QString::fromLatin1(s.property);
    storage.Write(name, values_.value(name));
  }
}

}  // namespace options
