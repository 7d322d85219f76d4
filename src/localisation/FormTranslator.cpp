#include "localisation/FormTranslator.h"

#include "localisation/LxLngFile.h"

#include <algorithm>

namespace localisation {

namespace {

QString LastSegment(const QString& path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  return dot < 0 ? path : path.mid(dot + 1);
}

QStringList SplitLines(const QString& text) {
  QString unified = text;
  unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  unified.replace(u'\r', u'\n');
  return unified.split(u'\n');
}

}  // namespace

FormTranslator::FormTranslator(QString formName, StepSource steps, TLxAppLanguage& manager)
    : formName_(std::move(formName)), steps_(std::move(steps)), manager_(manager) {
  RebuildRules();
  manager_.Register(this);
}

FormTranslator::~FormTranslator() { manager_.Unregister(this); }

QString FormTranslator::JoinPath(const QString& a, const QString& b) {
  return a.isEmpty() ? b : a + u'.' + b;
}

void FormTranslator::SetLocalRules(const QStringList& rules) {
  localRules_ = rules;
  RebuildRules();
}

void FormTranslator::SetGlobalRules(const QStringList& rules) {
  manager_.SetScanRules(rules);
  RebuildRules();
}

void FormTranslator::RebuildRules() {
  rules_.clear();
  for (const QString& rule : localRules_) rules_.push_back(rule.trimmed().toLower());
  for (const QString& rule : manager_.ScanRules()) rules_.push_back(rule.trimmed().toLower());
  std::sort(rules_.begin(), rules_.end());
}

bool FormTranslator::HasRule(const QString& rule) const {
  return std::binary_search(rules_.begin(), rules_.end(), rule.toLower());
}

bool FormTranslator::IsTranslatable(const QString& className, const QString& path,
                                    const QString& property) const {
  const QString last = LastSegment(path);
  if (HasRule(u'-' + className)) return false;
  if (!last.isEmpty()) {
    if (HasRule(u'-' + last)) return false;
    if (HasRule(u'-' + last + u'.' + property)) return false;
  }
  if (!HasRule(u'+' + property) && !HasRule(u'+' + className + u'.' + property)) return false;
  return !HasRule(u'-' + className + u'.' + property);
}

void FormTranslator::Loaded() {
  if (manager_.LangFileName().compare(TLxAppLanguage::kNative, Qt::CaseInsensitive) != 0)
    Translate();
}

void FormTranslator::Translate() {
  const QString language = manager_.LangFileName();
  if (BeforeTrans) BeforeTrans(language);
  TLxLangFile* file = manager_.CurrentFile();
  if (file) {
    const TransStep* font = nullptr;       // the last object that has a font
    const TransStep* component = nullptr;  // the last component visited
    for (const TransStep& step : steps_()) {
      if (step.kind == TransStep::Kind::Object) {
        if (step.component) component = &step;
        if (step.setCharset) {
          font = &step;
          step.setCharset(file->Charset());
        }
        if (step.setBiDiMode) step.setBiDiMode(file->BiDiMode());
        continue;
      }
      if (!IsTranslatable(step.className, step.path, step.property)) continue;
      const TLxLangStr* rec = file->FindByProp(formName_, JoinPath(step.path, step.property));
      if (!rec || rec->HasFlags(TLxLangFile::kNotGivenFlag)) continue;
      const quint16 fontIndex = rec->FontIndex();
      const QString& text = manager_.CurrentText(rec->Index());
      const bool combo = component && component->comboBox && component->itemIndex;
      const int index = combo ? component->itemIndex() : -1;
      step.set(step.lines ? SplitLines(text).join(u'\n') : text);
      if (fontIndex != 0 && fontIndex <= file->FontCount() && font && font->setFont) {
        const TLxFontItem& item = file->Fonts(fontIndex - 1);
        font->setFont(file->Decode(item.Name), item.Size, quint8(item.Style & 0x0f));
      }
      if (combo && component->setItemIndex) component->setItemIndex(index);
    }
  }
  if (AfterTrans) AfterTrans(language);
}

std::vector<OfferedText> FormTranslator::Offered() const {
  std::vector<OfferedText> offered;
  for (const TransStep& step : steps_()) {
    if (step.kind != TransStep::Kind::Text || !step.get) continue;
    if (!IsTranslatable(step.className, step.path, step.property)) continue;
    QString text = step.get();
    if (text.isEmpty()) continue;
    if (step.lines) text = SplitLines(text).join(QStringLiteral("\r\n"));
    offered.push_back({JoinPath(step.path, step.property), text});
  }
  return offered;
}

}  // namespace localisation
