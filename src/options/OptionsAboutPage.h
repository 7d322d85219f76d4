#pragma once

#include "options/OptionsPage.h"

class QLabel;
class QPushButton;

namespace options {

class LinkLabel;

// The controls of the "About" page, under the names the program uses.
struct AboutControls {
  QLabel* imLogo = nullptr;            // the program's logo
  QLabel* lVersion = nullptr;          // "Version: 2.0"
  LinkLabel* lEmail = nullptr;         // the support address, a mail link
  LinkLabel* lUrl = nullptr;           // the home page
  LinkLabel* lUrl2 = nullptr;          // the makers' page of the program
  QLabel* lLexorThanks = nullptr;      // thanks for the multi-language support ...
  QPushButton* btLexorInfo = nullptr;  // ... and the button that opens its information window
};

// The "About" page: version, authors, licence, the addresses to write to, and thanks.
class OptionsAboutPage : public OptionsPage, public AboutControls {
  Q_OBJECT
 public:
  explicit OptionsAboutPage(QWidget* parent = nullptr);

  // The addresses and the version line, filled at each opening.
  void Opening();
  void ApplyLanguageTexts() override;
};

}  // namespace options
