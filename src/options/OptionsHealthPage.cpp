#include "options/OptionsHealthPage.h"

#include "options/HealthAlarm.h"
#include "options/OptionControls.h"
#include "widgets/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace options {

using widgets::Named;

OptionsHealthPage::OptionsHealthPage(QWidget* parent) : OptionsPage("Shedule", parent) {
  auto* page = this;
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* box = Named(new QGroupBox(QStringLiteral("Breaks"), page), "gbBreaks");
  outer->addWidget(box);
  auto* g = new QGridLayout(box);
  g->setColumnMinimumWidth(0, 20);
  g->setColumnStretch(3, 1);
  int row = 0;

  auto addSpinRow = [&](QWidget* lead, QSpinBox* spin, const char* unitName, const QString& unit,
                        int indent) {
    g->addWidget(lead, row, indent, 1, 2 - indent);
    auto* h = new QHBoxLayout;
    h->addWidget(spin);
    h->addWidget(Label(box, unitName, unit));
    h->addStretch(1);
    g->addLayout(h, row, 2, 1, 2);
    ++row;
  };
  auto addEditRow = [&](const char* labelName, const QString& caption, QLineEdit* edit,
                        QToolButton* play, QToolButton* stop) {
    g->addWidget(Label(box, labelName, caption, edit), row, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(edit, 1);
    if (play) h->addWidget(play);
    if (stop) h->addWidget(stop);
    g->addLayout(h, row, 2, 1, 2);
    ++row;
  };

  cbRemindEvery = Check(box, "cbRemindEvery", QStringLiteral("Remind me to break every"),
                        QStringLiteral("Every specified value you will receive message"));
  edRemindEvery = Spin(box, "edRemindEvery", 5);
  edRemindEvery->setAccessibleName(cbRemindEvery->text());
  addSpinRow(cbRemindEvery, edRemindEvery, "lEveryMinutes", QStringLiteral("minutes"), 0);
  edRemindEveryMessage = Named(new QLineEdit(box), "edRemindEveryMessage");
  addEditRow("lEveryWarning", QStringLiteral("Warning"), edRemindEveryMessage, nullptr, nullptr);
  edRemindEverySound = Named(new FileNameEdit(box), "edRemindEverySound");
  btPlay = SoundButton(box, "btPlay", true);
  btStop = SoundButton(box, "btStop", false);
  addEditRow("lEverySound", QStringLiteral("Play sound"), edRemindEverySound, btPlay, btStop);

  g->setRowMinimumHeight(row++, 8);
  cbRemindDone = Check(
      box, "cbRemindDone", QStringLiteral("Remind me not to work more than"),
      QStringLiteral("When you work more then specified value you will receive warning message"));
  edRemindDone = Spin(box, "edRemindDone");
  edRemindDone->setAccessibleName(cbRemindDone->text());
  addSpinRow(cbRemindDone, edRemindDone, "lHoursPerDay", QStringLiteral("hours per day"), 0);
  cbRemindDoneAgain =
      Check(box, "cbRemindDoneAgain", QStringLiteral("If more, display warning every"),
            QStringLiteral("Show warning message again every specified minutes"));
  edRemindDoneAgain = Spin(box, "edRemindDoneAgain");
  edRemindDoneAgain->setAccessibleName(cbRemindDoneAgain->text());
  addSpinRow(cbRemindDoneAgain, edRemindDoneAgain, "lAgainMinutes", QStringLiteral("minutes"), 1);
  edRemindDoneMessage = Named(new QLineEdit(box), "edRemindDoneMessage");
  addEditRow("lDoneWarning", QStringLiteral("Warning"), edRemindDoneMessage, nullptr, nullptr);
  edRemindDoneSound = Named(new FileNameEdit(box), "edRemindDoneSound");
  btPlay1 = SoundButton(box, "btPlay1", true);
  btStop1 = SoundButton(box, "btStop1", false);
  addEditRow("lDoneSound", QStringLiteral("Play sound"), edRemindDoneSound, btPlay1, btStop1);
  g->setRowStretch(row, 1);
  // Longer captions beside them must not squeeze the file names, nor the messages, which are
  // as wide as a file name with its buttons.
  for (FileNameEdit* e : {edRemindEverySound, edRemindDoneSound}) e->setMinimumWidth(150);

  connect(btPlay, &QToolButton::clicked, this,
          [this] { emit playRequested(edRemindEverySound->text()); });
  connect(btPlay1, &QToolButton::clicked, this,
          [this] { emit playRequested(edRemindDoneSound->text()); });
  for (QToolButton* b : {btStop, btStop1})
    connect(b, &QToolButton::clicked, this, &OptionsPage::stopRequested);
  for (QCheckBox* c : {cbRemindEvery, cbRemindDone, cbRemindDoneAgain})
    connect(c, &QCheckBox::toggled, this, &OptionsHealthPage::ControlChanged);
  for (QSpinBox* s : {edRemindEvery, edRemindDone, edRemindDoneAgain})
    connect(s, &QSpinBox::valueChanged, this, &OptionsHealthPage::ControlChanged);
  for (QLineEdit* e : {edRemindEveryMessage, static_cast<QLineEdit*>(edRemindEverySound),
                       edRemindDoneMessage, static_cast<QLineEdit*>(edRemindDoneSound)})
    connect(e, &QLineEdit::textChanged, this, &OptionsHealthPage::ControlChanged);
}

void OptionsHealthPage::ApplyLanguageTexts() {
  OptionsPage::ApplyLanguageTexts();
  for (QToolButton* b : {btPlay, btStop, btPlay1, btStop1}) b->setAccessibleName(b->toolTip());
  edRemindEvery->setAccessibleName(cbRemindEvery->text());
  edRemindDone->setAccessibleName(cbRemindDone->text());
  edRemindDoneAgain->setAccessibleName(cbRemindDoneAgain->text());
}

void OptionsHealthPage::UpdateEnabling() {
  const HealthEnabling e = HealthEnabling::From(
      cbRemindEvery->isChecked(), cbRemindDone->isChecked(), cbRemindDoneAgain->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{edRemindEvery, edRemindEveryMessage,
                                                    edRemindEverySound, btPlay, btStop})
    w->setEnabled(e.remindEvery);
  for (QWidget* w :
       std::initializer_list<QWidget*>{edRemindDone, cbRemindDoneAgain, edRemindDoneMessage,
                                       edRemindDoneSound, btPlay1, btStop1})
    w->setEnabled(e.remindDone);
  edRemindDoneAgain->setEnabled(e.remindDoneAgain);
}

}  // namespace options
