#include "options/TformGlobal.h"

#include "platform/DesktopPictures.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>

namespace options {

TformGlobal::TformGlobal(platform::Desktop& desktop, QObject* parent)
    : QObject(parent), slIcons(core::SortedStrings::Duplicates::Accept), desktop_(desktop) {
  setObjectName(QStringLiteral("formGlobal"));
  for (int g = 0; g < 7; ++g) ilGroups.append(GroupPicture(g));
}

void TformGlobal::LoadAppIcons(const TaskCatalogue& catalogue) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  QElapsedTimer sinceEvents;
  sinceEvents.start();
  for (const QString& line : catalogue.lines().lines()) {
    // A long first load keeps the window answering; a short one does not hand control away.
    if (sinceEvents.elapsed() > 50) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      sinceEvents.restart();
    }
    const TaskLine entry = SplitTaskLine(line);
    qsizetype at = 0;
    if (core::FindTabKey(slIcons, entry.application, at)) continue;
    // The desktop knows an application by its path or its own name, not by the key.
    const QString application = TaskCatalogue::ApplicationName(entry.application);
    platform::DesktopPictures* pictures = desktop_.Pictures();
    QIcon icon = pictures ? pictures->ApplicationIcon(application) : QIcon();
    // A program the desktop knows nothing about still gets a picture of a program.
    if (icon.isNull() && QFileInfo(application).isFile())
      icon = QIcon(QStringLiteral(":/options/program.png"));
    if (icon.isNull()) continue;
    const qsizetype p = slIcons.Add(entry.application + u'\t');
    ilIcons.insert(p, QIcon(icon.pixmap(16, 16)));
  }
}

void TformGlobal::ClearIcons() {
  slIcons.Clear();
  ilIcons.clear();
}

QIcon TformGlobal::AppIcon(const QString& application) const {
  qsizetype at = 0;
  if (!core::FindTabKey(slIcons, application, at) || at >= ilIcons.size()) return {};
  return ilIcons.at(at);
}

QIcon TformGlobal::GroupPicture(int group) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
  switch (group) {
    case kGroupWork: {  // a brief case
      p.setBrush(QColor(0xa0, 0x60, 0x20));
      p.drawRoundedRect(QRectF(1.5, 5.5, 13, 9), 1.5, 1.5);
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(5.5, 2.5, 5, 3));
      break;
    }
    case kGroupInternet: {  // a globe
      p.setBrush(QColor(0x40, 0x90, 0xe0));
      p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      p.drawEllipse(QRectF(5, 1.5, 6, 13));
      p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
      break;
    }
    case kGroupGames: {  // a die
      p.setBrush(QColor(0xe0, 0x30, 0x30));
      p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
      p.setBrush(Qt::white);
      p.setPen(Qt::NoPen);
      for (QPointF c : {QPointF(5, 5), QPointF(8, 8), QPointF(11, 11)}) p.drawEllipse(c, 1.5, 1.5);
      break;
    }
    case kGroupSystem: {  // a cog
      p.setBrush(QColor(0x80, 0x80, 0x90));
      for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(8, 8);
        p.rotate(i * 45);
        p.drawRect(QRectF(-1.5, -7.5, 3, 4));
        p.restore();
      }
      p.drawEllipse(QRectF(3, 3, 10, 10));
      p.setBrush(Qt::white);
      p.drawEllipse(QRectF(6, 6, 4, 4));
      break;
    }
    case kGroupStuff: {  // a box
      p.setBrush(QColor(0xe8, 0xc0, 0x60));
      p.drawRect(QRectF(1.5, 4.5, 13, 10));
      p.drawLine(QPointF(1.5, 7.5), QPointF(14.5, 7.5));
      p.drawLine(QPointF(8, 4.5), QPointF(8, 7.5));
      break;
    }
    case kGroupHidden: {  // a closed eye
      p.setBrush(QColor(0xc8, 0xc8, 0xc8));
      p.drawEllipse(QRectF(1.5, 4.5, 13, 7));
      p.drawLine(QPointF(2, 13), QPointF(14, 3));
      break;
    }
    case kGroupRestricted: {  // a no-entry sign
      p.setBrush(QColor(0xd0, 0x10, 0x10));
      p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      p.setBrush(Qt::white);
      p.setPen(Qt::NoPen);
      p.drawRect(QRectF(4, 7, 8, 2.5));
      break;
    }
    default:
      break;
  }
  p.end();
  return QIcon(pm);
}

}  // namespace options
