#pragma once

#include "core/FormStorage.h"

#include <QHash>
#include <QString>
#include <span>

namespace options {

// One stored setting of the options dialog: its property name (component.property), kind,
// default text and range. The dialog, the storage and every reader share this table.
struct SettingRow {
  enum Kind { Bool, Int, Text };
  const char* property;
  Kind kind;
  const char* defaultText;
  int min = 0;
  int max = 0;
  // A designed text that speaks the chosen language: the numbered string that translates it.
  int translation = 0;
};

// The 21 values in the order they are written.
std::span<const SettingRow> OptionTable();
const SettingRow* FindSetting(const QString& property);

// The designed reminder messages speak the chosen language while the user leaves them as they
// are: the stored English default is shown as its translation, and its translation is stored
// as the English default, so that the setting follows every later change of language. A text
// the user wrote is shown and stored as written.
QString ShownText(const QString& property, const QString& stored);
QString StoredText(const QString& property, const QString& shown);

// The current option values. They start at the table's defaults; Restore reads the stored
// ones (missing or unconvertible values keep the default, texts are trimmed).
class OptionSettings {
 public:
  OptionSettings();

  bool Bool(const QString& property) const;
  int Int(const QString& property) const;
  QString Text(const QString& property) const;

  void SetBool(const QString& property, bool value);
  void SetInt(const QString& property, int value);
  void SetText(const QString& property, const QString& value);

  void Restore(const core::FormStorage& storage);
  void Save(core::FormStorage& storage) const;

 private:
  QHash<QString, QString> values_;
};

}  // namespace options
