#include "tracker/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

namespace tracker {

namespace {

QString Caption(const QWidget* w) {
  QString text;
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  // "&New" is read as "New".
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return text.trimmed();
}

bool IsControl(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w);
}

QAccessibleInterface* TrackerRoles(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (className == QLatin1String("tracker::TFormMessage"))
    return new QAccessibleWidget(widget, QAccessible::AlertMessage);
  if (className == QLatin1String("tracker::StatusPanels"))
    return new QAccessibleWidget(widget, QAccessible::StatusBar);
  if (className == QLatin1String("tracker::PictureIcon"))
    return new QAccessibleWidget(widget, QAccessible::Graphic);
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() { QAccessible::installFactory(TrackerRoles); }

void NameControls(QWidget* root) {
  for (QWidget* w : root->findChildren<QWidget*>()) {
    if (!IsControl(w)) continue;
    // An edit inside a combo box or a spin box is named by its owner.
    if (qobject_cast<QLineEdit*>(w) && (qobject_cast<QComboBox*>(w->parentWidget()) ||
                                        qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
      continue;
    QString name = Caption(w);
    if (name.isEmpty()) name = w->toolTip();
    if (name.isEmpty()) {
      // An edit with a label in front of it is named by the label.
      for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->buddy() == w) {
          name = label->text().remove(u'&').trimmed();
          break;
        }
      }
    }
    if (!name.isEmpty()) w->setAccessibleName(name);
  }
}

}  // namespace tracker
