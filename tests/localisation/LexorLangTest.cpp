// The window translator over real widgets: the keys it files texts under, what the scan rules
// keep, and what a language's character set, reading direction and fonts do.
#include "localisation/LexorLang.h"

#include "LangFixture.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

namespace {

using localisation::TLexorLang;
using localisation::TLxAppLanguage;

template <typename W>
W* Named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// A small form with one control of each kind the translator knows.
struct TestForm {
  QWidget form;
  QFrame* panel;
  QLabel* label;
  QPlainTextEdit* memo;
  QComboBox* combo;
  QTreeWidget* list;
  QPushButton* start;
  QPushButton* other;
  QPushButton* unnamed;
  QLineEdit* edit;
  QFrame* parts;
  QLabel* part;
  QFrame* empty;

  TestForm() {
    form.setObjectName(QStringLiteral("formTest"));
    form.setWindowTitle(QStringLiteral("Test"));
    panel = Named(new QFrame(&form), "Panel1");
    label = Named(new QLabel(QStringLiteral("Label"), panel), "Label1");
    memo = Named(new QPlainTextEdit(QStringLiteral("one\ntwo"), &form), "Memo1");
    combo = Named(new QComboBox(&form), "ComboBox1");
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    combo->setCurrentIndex(2);
    list = Named(new QTreeWidget(&form), "ListView1");
    list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Time")});
    new QTreeWidgetItem(list, {QStringLiteral("first")});
    start = Named(new QPushButton(QStringLiteral("Start"), &form), "btStart");
    start->setToolTip(QStringLiteral("Start counting"));
    other = Named(new QPushButton(QStringLiteral("Other"), &form), "btOther");
    unnamed = new QPushButton(QStringLiteral("Unnamed"), &form);
    edit = Named(new QLineEdit(QStringLiteral("anna"), &form), "edUser");
    parts = Named(new QFrame(&form), "StatusBar1");
    parts->setProperty("lexorOwnsParts", true);
    part = Named(new QLabel(QStringLiteral("part"), parts), "panel0");
    empty = Named(new QFrame(&form), "Bevel1");
  }
};

fixture::Layout Deutsch() {
  fixture::Layout l;
  l.charset = 0;
  l.fonts = {{"Courier", 14, 1}};
  const char* keys[][2] = {
      {"Caption", "Prüfung"},
      {"Label1.Caption", "Beschriftung"},
      {"Label1.Font.Name", "Wingdings"},
      {"Memo1.Lines", "eins\r\nzwei\r\ndrei"},
      {"ComboBox1.Items", "A\r\nB\r\nC"},
      {"ListView1.Columns.Item0.Caption", "Name DE"},
      {"ListView1.Columns.Item1.Caption", "Zeit"},
      {"ListView1.Items.Item0.Caption", "erster"},
      {"btStart.Caption", "Los"},
      {"btStart.Hint", "Zählen"},
      {"btOther.Caption", "Andere"},
      {"edUser.Text", "Benutzer"},
      {"panel0.Caption", "Teil"},
  };
  quint16 ident = 1;
  for (const auto& [key, text] : keys) {
    l.props.push_back({"formTest", key, ident});
    // The language's texts are in its code page: cp1252 here.
    l.strings.emplace_back(ident, QString::fromUtf8(text).toLatin1());
    ++ident;
  }
  return l;
}

class LexorLangTest : public ::testing::Test {
 protected:
  void Choose(const fixture::Layout& layout) {
    ASSERT_TRUE(fixture::Write(dir_.filePath(QStringLiteral("Deutsch.lng")), fixture::Make(layout)));
    manager_.SetLangDir(dir_.path());
    manager_.SetLangFileName(QStringLiteral("Deutsch"));
  }

  QTemporaryDir dir_;
  TLxAppLanguage manager_{dir_.path()};
};

// Each kind of control files its texts under the keys the language files use; nesting in a
// panel does not enter the key, unnamed controls and the parts of a control are left alone.
TEST_F(LexorLangTest, TextsAreFiledUnderTheirKeys) {
  TestForm t;
  auto* lexor = new TLexorLang(&t.form, manager_);
  lexor->SetLocalRules({QStringLiteral("-btStart"), QStringLiteral("-TEdit.Text")});
  Choose(Deutsch());

  EXPECT_EQ(t.form.windowTitle(), QStringLiteral("Prüfung"));
  EXPECT_EQ(t.label->text(), QStringLiteral("Beschriftung"));
  EXPECT_EQ(t.memo->toPlainText(), QStringLiteral("eins\nzwei\ndrei"));
  EXPECT_EQ(t.combo->itemText(0), QStringLiteral("A"));
  EXPECT_EQ(t.combo->itemText(2), QStringLiteral("C"));
  EXPECT_EQ(t.combo->currentIndex(), 2);
  EXPECT_EQ(t.list->headerItem()->text(0), QStringLiteral("Name DE"));
  EXPECT_EQ(t.list->headerItem()->text(1), QStringLiteral("Zeit"));
  EXPECT_EQ(t.list->topLevelItem(0)->text(0), QStringLiteral("erster"));
  EXPECT_EQ(t.other->text(), QStringLiteral("Andere"));
  EXPECT_EQ(t.unnamed->text(), QStringLiteral("Unnamed"));
  EXPECT_EQ(t.part->text(), QStringLiteral("part"));
  // Kept by the rules: a font's name is not among the default rules, -btStart keeps both the
  // caption and the hint, -TEdit.Text keeps what the user typed.
  EXPECT_NE(t.label->font().family(), QStringLiteral("Wingdings"));
  EXPECT_EQ(t.start->text(), QStringLiteral("Start"));
  EXPECT_EQ(t.start->toolTip(), QStringLiteral("Start counting"));
  EXPECT_EQ(t.edit->text(), QStringLiteral("anna"));
}

// A form made while the native language is current shows its designed texts; one made after a
// choice opens translated.
TEST_F(LexorLangTest, FormsMadeAfterAChoiceOpenTranslated) {
  TestForm before;
  (new TLexorLang(&before.form, manager_))->Loaded();
  EXPECT_EQ(before.label->text(), QStringLiteral("Label"));
  Choose(Deutsch());
  EXPECT_EQ(before.label->text(), QStringLiteral("Beschriftung"));
  TestForm after;
  (new TLexorLang(&after.form, manager_))->Loaded();
  EXPECT_EQ(after.label->text(), QStringLiteral("Beschriftung"));
}

// The reading direction and the character set reach every control, also those whose texts
// the rules keep or that have no text in the file.
TEST_F(LexorLangTest, DirectionAndCharacterSetReachEveryControl) {
  TestForm t;
  auto* lexor = new TLexorLang(&t.form, manager_);
  lexor->SetLocalRules({QStringLiteral("-btStart")});
  fixture::Layout l = Deutsch();
  l.bidi = 1;
  l.charset = 177;
  Choose(l);
  for (QWidget* w : std::initializer_list<QWidget*>{&t.form, t.label, t.start, t.empty, t.combo}) {
    EXPECT_EQ(w->layoutDirection(), Qt::RightToLeft) << w->objectName().toStdString();
    EXPECT_EQ(w->property("lexorCharset").toInt(), 177) << w->objectName().toStdString();
  }
}

// A text may bring a font of its own; an index past the font table changes the text only, and
// a text the language does not give changes nothing.
TEST_F(LexorLangTest, FontsOfTextsAndTextsNotGiven) {
  TestForm t;
  new TLexorLang(&t.form, manager_);
  fixture::Layout l = Deutsch();
  l.strings[1].font = 1;  // Label1.Caption in the file's first font
  l.strings[10].font = 7;  // btOther.Caption: no such font
  l.strings[6].flags = 1;  // ListView1.Columns.Item1.Caption: not given
  const QFont otherFont = t.other->font();
  Choose(l);
  EXPECT_EQ(t.label->text(), QStringLiteral("Beschriftung"));
  EXPECT_EQ(t.label->font().family(), QStringLiteral("Courier"));
  EXPECT_EQ(t.label->font().pointSize(), 14);
  EXPECT_TRUE(t.label->font().bold());
  EXPECT_EQ(t.other->text(), QStringLiteral("Andere"));
  EXPECT_EQ(t.other->font(), otherFont);
  EXPECT_EQ(t.list->headerItem()->text(1), QStringLiteral("Time"));
}

// The scan rules: a property must be let in by a "+" rule and not kept out by a "-" rule for
// the class, the object, the object's property or the class's property.
TEST_F(LexorLangTest, ScanRules) {
  QWidget form;
  form.setObjectName(QStringLiteral("formRules"));
  TLexorLang lexor(&form, manager_);
  const struct {
    QStringList local;
    const char* cls;
    const char* path;
    const char* prop;
    bool translatable;
  } cases[] = {
      {{}, "TLabel", "Label1", "Caption", true},
      {{}, "TLabel", "Label1", "Tag", false},
      {{}, "TFont", "Label1.Font", "Name", false},
      {{QStringLiteral("-TLabel")}, "TLabel", "Label1", "Caption", false},
      {{QStringLiteral("-TLabel")}, "TButton", "Button1", "Caption", true},
      {{QStringLiteral("-Label1")}, "TLabel", "Panel1.Label1", "Caption", false},
      {{QStringLiteral("-btStart.Hint")}, "TButton", "btStart", "Hint", false},
      {{QStringLiteral("-btStart.Hint")}, "TButton", "btStart", "Caption", true},
      {{QStringLiteral("-TButton.Caption")}, "TButton", "btStart", "Caption", false},
      {{QStringLiteral("-TButton.Caption")}, "TButton", "btStart", "Hint", true},
      {{QStringLiteral("+TEdit.Name")}, "TEdit", "edUser", "Name", true},
      {{QStringLiteral("+TEdit.Name")}, "TLabel", "Label1", "Name", false},
      {{QStringLiteral("-tlabel")}, "TLabel", "Label1", "Caption", false},
  };
  for (const auto& c : cases) {
    lexor.SetLocalRules(c.local);
    EXPECT_EQ(lexor.IsTranslatable(QString::fromLatin1(c.cls), QString::fromLatin1(c.path),
                                   QString::fromLatin1(c.prop)),
              c.translatable)
        << c.local.join(u' ').toStdString() << " " << c.path << "." << c.prop;
  }
}

}  // namespace
