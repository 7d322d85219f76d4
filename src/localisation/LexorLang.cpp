#include "localisation/LexorLang.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>
#include <utility>

namespace localisation {

namespace {

// The classes of the forms as the scan rules name them. A class of our own that is not listed
// goes by the name of the nearest listed class it derives from.
const std::pair<const char*, const char*> kClassNames[] = {
    {"QLabel", "TLabel"},
    {"QPushButton", "TButton"},
    {"QToolButton", "TSpeedButton"},
    {"QCheckBox", "TCheckBox"},
    {"QRadioButton", "TRadioButton"},
    {"QGroupBox", "TGroupBox"},
    {"QLineEdit", "TEdit"},
    {"QAbstractSpinBox", "TSpinEdit"},
    {"QDateTimeEdit", "TDateTimePicker"},
    {"QComboBox", "TComboBox"},
    {"QListWidget", "TListBox"},
    {"QPlainTextEdit", "TMemo"},
    {"QTextBrowser", "TRichEdit"},
    {"QTextEdit", "TMemo"},
    {"QTreeWidget", "TListView"},
    {"QTableView", "TStringGrid"},
    {"QTreeView", "TTreeView"},
    {"QTabWidget", "TPageControl"},
    {"QProgressBar", "TProgressBar"},
    {"QSlider", "TTrackBar"},
    {"QStatusBar", "TStatusBar"},
    {"QAction", "TMenuItem"},
    {"QTimer", "TTimer"},
    {"QSystemTrayIcon", "TRxTrayIcon"},
    {"QFrame", "TPanel"},
    {"QWidget", "TPanel"},
};

QString StripNamespace(const char* name) {
  QString s = QString::fromLatin1(name);
  const qsizetype colon = s.lastIndexOf(u':');
  return colon < 0 ? s : s.mid(colon + 1);
}

QTabWidget* TabOwner(const QWidget* page) {
  auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
  return stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

QString ItemPath(const QString& owner, const char* collection, int index) {
  return FormTranslator::JoinPath(FormTranslator::JoinPath(owner, QString::fromLatin1(collection)),
                                  QStringLiteral("Item%1").arg(index));
}

class StepWriter {
 public:
  explicit StepWriter(TransSteps& steps) : steps_(steps) {}

  void Object(QObject* object, const QString& path, bool component) {
    TransStep step;
    step.kind = TransStep::Kind::Object;
    step.className = TLexorLang::RuleClassName(object);
    step.path = path;
    step.component = component;
    QPointer<QObject> guard(object);
    if (auto* widget = qobject_cast<QWidget*>(object)) {
      step.setCharset = [guard](quint8 charset) {
        // Qt's fonts hold Unicode, so a character set changes nothing on the screen; it is
        // kept on the control for whoever asks.
        if (guard) guard->setProperty("lexorCharset", int(charset));
      };
      step.setBiDiMode = [guard](quint8 mode) {
        if (auto* w = qobject_cast<QWidget*>(guard.data()))
          w->setLayoutDirection(mode == 0 ? Qt::LeftToRight : Qt::RightToLeft);
      };
      step.setFont = [guard](const QString& name, int size, quint8 style) {
        if (auto* w = qobject_cast<QWidget*>(guard.data())) w->setFont(FontOf(name, size, style));
      };
      if (qobject_cast<QComboBox*>(widget)) {
        step.comboBox = true;
        step.itemIndex = [guard] {
          auto* c = qobject_cast<QComboBox*>(guard.data());
          return c ? c->currentIndex() : -1;
        };
        step.setItemIndex = [guard](int index) {
          if (auto* c = qobject_cast<QComboBox*>(guard.data())) c->setCurrentIndex(index);
        };
      }
    } else if (qobject_cast<QAction*>(object)) {
      step.setCharset = [guard](quint8 charset) {
        if (guard) guard->setProperty("lexorCharset", int(charset));
      };
      step.setFont = [guard](const QString& name, int size, quint8 style) {
        if (auto* a = qobject_cast<QAction*>(guard.data())) a->setFont(FontOf(name, size, style));
      };
    }
    steps_.push_back(std::move(step));
  }

  template <typename Get, typename Set>
  void Text(const QString& className, const QString& path, const char* property, Get get, Set set,
            bool lines = false) {
    TransStep step;
    step.kind = TransStep::Kind::Text;
    step.className = className;
    step.path = path;
    step.property = QString::fromLatin1(property);
    step.lines = lines;
    step.get = std::move(get);
    step.set = std::move(set);
    steps_.push_back(std::move(step));
  }

  // A text that one getter and one setter of `object` hold; once the object is gone there is
  // nothing to read or write.
  template <typename T>
  void Property(const QString& className, const QString& path, const char* property, T* object,
                QString (T::*get)() const, void (T::*set)(const QString&), bool lines = false) {
    QPointer<T> g(object);
    Text(
        className, path, property, [g, get] { return g ? (g.data()->*get)() : QString(); },
        [g, set](const QString& t) {
          if (g) (g.data()->*set)(t);
        },
        lines);
  }

  // The font, a nested object: its name is a text the default rules leave alone.
  void Font(QWidget* widget, const QString& path) {
    const QString fontPath = FormTranslator::JoinPath(path, QStringLiteral("Font"));
    TransStep step;
    step.kind = TransStep::Kind::Object;
    step.className = QStringLiteral("TFont");
    step.path = fontPath;
    steps_.push_back(std::move(step));
    QPointer<QWidget> guard(widget);
    Text(
        QStringLiteral("TFont"), fontPath, "Name",
        [guard] { return guard ? guard->font().family() : QString(); },
        [guard](const QString& family) {
          if (!guard) return;
          QFont f = guard->font();
          f.setFamily(family);
          guard->setFont(f);
        });
  }

  static QFont FontOf(const QString& name, int size, quint8 style) {
    QFont f(name);
    if (size > 0) f.setPointSize(size);
    f.setBold(style & 1);
    f.setItalic(style & 2);
    f.setUnderline(style & 4);
    f.setStrikeOut(style & 8);
    return f;
  }

 private:
  TransSteps& steps_;
};

// A widget's hint: its tooltip, as the forms show hints.
template <typename W>
void Hint(StepWriter& out, const QString& cls, const QString& path, W* w) {
  out.Property(cls, path, "Hint", w, &W::toolTip, &W::setToolTip);
}

QStringList ComboItems(const QComboBox* c) {
  QStringList items;
  for (int i = 0; i < c->count(); ++i) items.append(c->itemText(i));
  return items;
}

// The texts of one control, in the order of their property names.
void WidgetTexts(StepWriter& out, QObject* object, const QString& path) {
  const QString cls = TLexorLang::RuleClassName(object);
  const QString strings = QStringLiteral("TStrings");
  auto* widget = qobject_cast<QWidget*>(object);

  if (auto* action = qobject_cast<QAction*>(object)) {
    if (action->isSeparator()) return;
    out.Property(cls, path, "Caption", action, &QAction::text, &QAction::setText);
    out.Property(cls, path, "Hint", action, &QAction::statusTip, &QAction::setStatusTip);
    return;
  }
  if (!widget) return;

  // Caption
  if (widget->isWindow() && !qobject_cast<QMenu*>(widget)) {
    out.Property(cls, path, "Caption", widget, &QWidget::windowTitle, &QWidget::setWindowTitle);
  } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
    if (qobject_cast<QMenu*>(menu->parentWidget())) {
      out.Property(cls, path, "Caption", menu, &QMenu::title, &QMenu::setTitle);
    }
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    out.Property(cls, path, "Caption", label, &QLabel::text, &QLabel::setText);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    out.Property(cls, path, "Caption", button, &QAbstractButton::text, &QAbstractButton::setText);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    out.Property(cls, path, "Caption", group, &QGroupBox::title, &QGroupBox::setTitle);
  } else if (QTabWidget* tabs = TabOwner(widget)) {
    QPointer<QTabWidget> t(tabs);
    QPointer<QWidget> page(widget);
    out.Text(
        QStringLiteral("TTabSheet"), path, "Caption",
        [t, page] { return t && page ? t->tabText(t->indexOf(page)) : QString(); },
        [t, page](const QString& text) {
          if (t && page) t->setTabText(t->indexOf(page), text);
        });
  }

  // Columns
  auto* tree = qobject_cast<QTreeWidget*>(widget);
  if (tree) {
    QPointer<QTreeWidget> g(tree);
    for (int i = 0; i < tree->columnCount(); ++i) {
      const QString item = ItemPath(path, "Columns", i);
      out.Text(
          QStringLiteral("TListColumn"), item, "Caption",
          [g, i] { return g && g->headerItem() ? g->headerItem()->text(i) : QString(); },
          [g, i](const QString& t) {
            if (g && g->headerItem()) g->headerItem()->setText(i, t);
          });
    }
  }

  out.Font(widget, path);

  // Hint
  if (TabOwner(widget)) {
    QPointer<QTabWidget> t(TabOwner(widget));
    QPointer<QWidget> page(widget);
    out.Text(
        QStringLiteral("TTabSheet"), path, "Hint",
        [t, page] { return t && page ? t->tabToolTip(t->indexOf(page)) : QString(); },
        [t, page](const QString& text) {
          if (t && page) t->setTabToolTip(t->indexOf(page), text);
        });
  } else {
    Hint(out, cls, path, widget);
  }

  // Items
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    QPointer<QComboBox> g(combo);
    out.Text(
        strings, path, "Items", [g] { return g ? ComboItems(g).join(u'\n') : QString(); },
        [g](const QString& text) {
          if (!g) return;
          const QStringList lines = text.split(u'\n');
          // Only the texts change: the entries keep their data and the choice stays.
          for (int i = 0; i < lines.size() && i < g->count(); ++i) g->setItemText(i, lines[i]);
        },
        true);
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    QPointer<QListWidget> g(list);
    out.Text(
        strings, path, "Items",
        [g] {
          QStringList items;
          for (int i = 0; g && i < g->count(); ++i) items.append(g->item(i)->text());
          return items.join(u'\n');
        },
        [g](const QString& text) {
          const QStringList lines = text.split(u'\n');
          for (int i = 0; g && i < lines.size() && i < g->count(); ++i)
            g->item(i)->setText(lines[i]);
        },
        true);
  } else if (tree) {
    QPointer<QTreeWidget> g(tree);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      out.Text(
          QStringLiteral("TListItem"), ItemPath(path, "Items", i), "Caption",
          [g, i] { return g && g->topLevelItem(i) ? g->topLevelItem(i)->text(0) : QString(); },
          [g, i](const QString& t) {
            if (g && g->topLevelItem(i)) g->topLevelItem(i)->setText(0, t);
          });
    }
  }

  // Lines
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    out.Property(strings, path, "Lines", memo, &QPlainTextEdit::toPlainText,
                 &QPlainTextEdit::setPlainText, true);
  } else if (auto* text = qobject_cast<QTextEdit*>(widget); text && cls == u"TMemo") {
    out.Property(strings, path, "Lines", text, &QTextEdit::toPlainText, &QTextEdit::setPlainText,
                 true);
  }

  // Text
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    out.Property(cls, path, "Text", edit, &QLineEdit::text, &QLineEdit::setText);
  }
}

// A window's components: every named object below it, wherever it sits, except Qt's own inner
// parts and what belongs to another window (a dialog, or a window with a translator of its
// own, or another window such as the message popup). Unnamed objects are passed through, so that
// named ones inside them are found.
void Components(QObject* parent, std::vector<QObject*>& out) {
  for (QObject* child : parent->children()) {
    if (qobject_cast<TLexorLang*>(child)) continue;
    if (auto* w = qobject_cast<QWidget*>(child);
        w && ((w->isWindow() && !qobject_cast<QMenu*>(w)) || FindTranslator(w)))
      continue;
    const QString name = child->objectName();
    if (!name.isEmpty() && !name.startsWith(QStringLiteral("qt_"))) out.push_back(child);
    // A control made of parts of its own (a status bar and its panels) is one component: its
    // parts are its to fill.
    if (!child->property("lexorOwnsParts").toBool()) Components(child, out);
  }
}

}  // namespace

TLexorLang::TLexorLang(QWidget* form, TLxAppLanguage& manager)
    : QObject(form),
      FormTranslator(
          form->objectName(), [form] { return WidgetSteps(form); }, manager) {
  setObjectName(QStringLiteral("LexorLang1"));
}

QString TLexorLang::RuleClassName(const QObject* object) {
  if (auto* menu = qobject_cast<const QMenu*>(object))
    return qobject_cast<QMenu*>(menu->parentWidget()) ? QStringLiteral("TMenuItem")
                                                      : QStringLiteral("TPopupMenu");
  if (auto* widget = qobject_cast<const QWidget*>(object)) {
    if (widget->isWindow() && FindTranslator(widget))
      return StripNamespace(widget->metaObject()->className());
    if (TabOwner(widget)) return QStringLiteral("TTabSheet");
  }
  for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
    for (const auto& [qt, rule] : kClassNames)
      if (qstrcmp(meta->className(), qt) == 0) return QString::fromLatin1(rule);
  }
  return StripNamespace(object->metaObject()->className());
}

TransSteps TLexorLang::WidgetSteps(QWidget* form) {
  TransSteps steps;
  StepWriter out(steps);
  out.Object(form, QString(), true);
  WidgetTexts(out, form, QString());
  std::vector<QObject*> components;
  Components(form, components);
  for (QObject* component : components) {
    out.Object(component, component->objectName(), true);
    WidgetTexts(out, component, component->objectName());
  }
  return steps;
}

TLexorLang* FindTranslator(const QWidget* form) {
  for (QObject* child : form->children())
    if (auto* t = qobject_cast<TLexorLang*>(child)) return t;
  return nullptr;
}

}  // namespace localisation
