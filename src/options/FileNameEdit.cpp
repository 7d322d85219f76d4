#include "options/FileNameEdit.h"

#include "localisation/LangString.h"
#include "options/OptionControls.h"
#include "options/OptionsStrings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QToolButton>

namespace options {

using localisation::LangString;

FileNameEdit::FileNameEdit(QWidget* parent) : QLineEdit(parent) {
  btFind = new QToolButton(this);
  btFind->setObjectName(QStringLiteral("btFind"));
  btFind->setText(QStringLiteral("..."));
  btFind->setCursor(Qt::ArrowCursor);
  // Every file edit has its own button of that name: the edit fills its hint itself.
  setProperty("lexorOwnsParts", true);
  ApplyLanguageTexts();
  connect(btFind, &QToolButton::clicked, this, &FileNameEdit::Browse);
  chooseFile = [](QWidget* owner) {
    QFileDialog dialog(owner);
    dialog.setNameFilters({LangString(kStrWavFiles), LangString(kStrAllFiles)});
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (auto* edit = qobject_cast<FileNameEdit*>(owner)) dialog.setDirectory(edit->StartFolder());
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().constFirst()
               : QString();
  };
}

void FileNameEdit::ApplyLanguageTexts() { Hint(btFind, LangString(kStrFindFile), true); }

QString FileNameEdit::ChosenText(const QString& file) {
  return file.contains(u' ') ? u'"' + file + u'"' : file;
}

QString FileNameEdit::StartFolder() const {
  QString name = text().trimmed();
  if (name.startsWith(u'"')) name.remove(0, 1);
  if (name.endsWith(u'"')) name.chop(1);
  if (!name.isEmpty()) {
    const QFileInfo file(name);
    if (file.isDir()) return file.absoluteFilePath();
    if (file.absoluteDir().exists()) return file.absolutePath();
  }
  const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
  return !music.isEmpty() && QFileInfo(music).isDir() ? music : QDir::homePath();
}

void FileNameEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  const int w = height() - 2;
  btFind->setGeometry(width() - w - 1, 1, w, height() - 2);
  setTextMargins(0, 0, w, 0);
}

void FileNameEdit::Browse() {
  const QString file = chooseFile(this);
  if (!file.isEmpty()) setText(ChosenText(file));
}

}  // namespace options
