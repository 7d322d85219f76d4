#pragma once

// The shipped native language against the windows: every text a translator offers is in
// native.lng with the designed text, and native.lng names nothing in those windows that they
// do not have. With HORALOG_FORM_TEXTS=FILE the check also writes every offered text as
// language source to FILE: the start of the entries a new or changed window needs.

#include "localisation/AppLanguage.h"
#include "localisation/FormTranslator.h"
#include "localisation/LxLngFile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <set>
#include <vector>

namespace testing_support {

inline QString BinFile(const QString& name) {
  return QDir(qEnvironmentVariable("HORALOG_BIN")).filePath(name);
}

// Every translator registered with the program's language manager.
inline std::vector<localisation::FormTranslator*> Translators() {
  std::vector<localisation::FormTranslator*> all;
  for (localisation::LanguageClient* client : localisation::AppLanguage().Clients())
    if (auto* t = dynamic_cast<localisation::FormTranslator*>(client)) all.push_back(t);
  return all;
}

inline QString QuotedSource(QString text) {
  text.replace(u'\\', QStringLiteral("\\\\"));
  text.replace(u'"', QStringLiteral("\\\""));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
  text.replace(u'\n', QStringLiteral("\\n"));
  text.replace(u'\t', QStringLiteral("\\t"));
  return u'"' + text + u'"';
}

inline void ExpectNativeCoverage(const std::vector<localisation::FormTranslator*>& translators) {
  localisation::TLxLangFile native(BinFile(QStringLiteral("native.lng")));
  ASSERT_FALSE(native.IsNew()) << "no native.lng beside the programs";

  QString source, missing;
  std::set<QString> forms;
  std::set<std::pair<QString, QString>> offered;
  int ident = 10000;
  for (localisation::FormTranslator* t : translators) {
    forms.insert(t->FormName().toLower());
    source += QStringLiteral("form \"%1\"\n").arg(t->FormName());
    QString strings;
    for (const localisation::OfferedText& o : t->Offered()) {
      offered.insert({t->FormName().toLower(), o.key.toLower()});
      source += QStringLiteral("  \"%1\" %2\n").arg(o.key).arg(++ident);
      strings += QStringLiteral("string %1 %2\n").arg(ident).arg(QuotedSource(o.text));
      const localisation::TLxLangStr* rec = native.FindByProp(t->FormName(), o.key);
      if (!rec)
        missing += QStringLiteral("%1 %2 %3\n").arg(t->FormName(), o.key, QuotedSource(o.text));
      else if (rec->UnicodeText() != o.text)
        missing += QStringLiteral("%1 %2: native.lng has %3, the window %4\n")
                       .arg(t->FormName(), o.key, QuotedSource(rec->UnicodeText()),
                            QuotedSource(o.text));
    }
    source += QStringLiteral("end\n") + strings;
  }
  if (const QString out = qEnvironmentVariable("HORALOG_FORM_TEXTS"); !out.isEmpty()) {
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(source.toUtf8());
  }
  EXPECT_TRUE(missing.isEmpty()) << "Texts the windows show that native.lng lacks or has "
                                    "otherwise:\n"
                                 << missing.toStdString();

  QString unknown;
  for (qsizetype f = 0; f < native.Props().FormCount(); ++f) {
    const auto& form = native.Props().FormAt(f);
    if (!forms.count(form.Name.toLower())) continue;
    for (const auto& entry : form.Entries)
      if (!offered.count({form.Name.toLower(), entry.Path.toLower()}))
        unknown += form.Name + u' ' + entry.Path + u'\n';
  }
  EXPECT_TRUE(unknown.isEmpty()) << "Entries of native.lng that no window offers:\n"
                                 << unknown.toStdString();
}

}  // namespace testing_support
