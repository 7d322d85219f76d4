#pragma once

#include <QLineEdit>
#include <functional>

class QToolButton;

namespace options {

// An edit for a sound file name with a button that opens the file dialog.
class FileNameEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit FileNameEdit(QWidget* parent = nullptr);
  // The "..." button inside the edit's right end; each file edit has its own of this name.
  QToolButton* btFind;
  // The text for a file chosen in the dialog: quoted when the name has a blank.
  static QString ChosenText(const QString& file);
  // Where the file dialog opens: the folder of the file the edit names (quoted or not) when
  // that folder exists, else the user's music folder or home.
  QString StartFolder() const;
  // The browse button's hint in the current language.
  void ApplyLanguageTexts();
  // Replaces the dialog in tests; returns the chosen file, empty when cancelled.
  std::function<QString(QWidget*)> chooseFile;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Browse();
};

}  // namespace options
