#include "tracker/HintPauseStyle.h"

#include <QApplication>
#include <QProxyStyle>

namespace tracker {

namespace {

class HintPauseStyle : public QProxyStyle {
 public:
  explicit HintPauseStyle(int ms) : ms_(ms) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return ms_;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }

 private:
  int ms_;
};

}  // namespace

void InstallHintPause(int ms) { QApplication::setStyle(new HintPauseStyle(ms)); }

}  // namespace tracker
