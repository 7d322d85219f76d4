#pragma once

#include "options/OptionSettings.h"

#include <QWidget>
#include <utility>
#include <vector>

namespace options {

// One page of the options dialog. The settings table names the page's controls by their object
// names: a page loads those it holds from the applied settings, stores them back, and tells the
// dialog when the user changed one. The dialog applies the pages together.
class OptionsPage : public QWidget {
  Q_OBJECT
 public:
  // `name` is the page's object name, under which the language files know it.
  explicit OptionsPage(const char* name, QWidget* parent = nullptr);

  // Controls := the applied settings; no change is told meanwhile.
  virtual void Load(OptionSettings& settings);
  // The applied settings := the controls.
  void Store(OptionSettings& settings) const;
  // Fetches again the texts that code sets, after the translator has given the controls the
  // chosen language's texts. A designed reminder message still shown as it was follows the new
  // language; what is stored does not change, so Apply stays as it was.
  virtual void ApplyLanguageTexts();

 signals:
  // The user changed a control: there is something to apply.
  void changed();
  // A play button asks for the sound file its edit names (as written, maybe quoted).
  void playRequested(const QString& file);
  // A stop button asks the playing sound to stop.
  void stopRequested();

 protected:
  // A control changed: the enabling follows, and unless the page is loading the dialog hears.
  void ControlChanged();
  // Enables the controls that the checked boxes switch on.
  virtual void UpdateEnabling() {}
  // True while the page fills its controls itself: changes then are none of the user's.
  bool loading_ = false;

 private:
  // The designed reminder messages as the edits show them in the current language.
  void RememberShownDefaults();
  std::vector<std::pair<QString, QString>> shownDefaults_;
};

}  // namespace options
