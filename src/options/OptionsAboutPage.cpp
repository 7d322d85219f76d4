#include "options/OptionsAboutPage.h"

#include "localisation/LangString.h"
#include "options/AboutAddresses.h"
#include "options/LinkLabel.h"
#include "options/OptionControls.h"
#include "options/OptionsStrings.h"
#include "widgets/Named.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace options {

using localisation::LangString;
using widgets::Named;

OptionsAboutPage::OptionsAboutPage(QWidget* parent) : OptionsPage("About", parent) {
  auto* page = this;
  auto* v = new QVBoxLayout(page);
  v->setContentsMargins(0, 0, 0, 0);
  imLogo = Named(new QLabel(page), "imLogo");
  imLogo->setPixmap(QPixmap(QStringLiteral(":/options/logo.png")));
  imLogo->setFixedSize(197, 40);
  imLogo->setAccessibleName(QStringLiteral("Horalog"));
  v->addWidget(imLogo, 0, Qt::AlignHCenter);

  auto* about = Named(new QGroupBox(QStringLiteral("About"), page), "gbAbout");
  auto* av = new QVBoxLayout(about);
  lVersion = Named(new QLabel(about), "lVersion");
  QFont bold = lVersion->font();
  bold.setBold(true);
  lVersion->setFont(bold);
  av->addWidget(lVersion);
  av->addWidget(Label(about, "lAuthors",
                      QStringLiteral("Written by Brannoc Software: Ilse Marrow, Teodor Quill")));
  auto* license = Label(about, "lLicense",
                        QStringLiteral("Horalog is free software under the GNU General Public "
                                       "License, version 3 or later."));
  license->setWordWrap(true);
  av->addWidget(license);
  v->addWidget(about);

  auto* write = Named(new QGroupBox(QStringLiteral("Write us!"), page), "gbWriteUs");
  auto* wg = new QGridLayout(write);
  wg->setColumnStretch(2, 1);
  wg->addWidget(Label(write, "lQuestions", QStringLiteral("Questions, wishes are welcome")), 0, 0,
                1, 3);
  auto picture = [&](const char* name, const char* file) {
    auto* l = Named(new QLabel(write), name);
    l->setPixmap(QPixmap(QStringLiteral(":/options/%1.png").arg(QLatin1StringView(file))));
    l->setFixedSize(16, 16);
    return l;
  };
  lEmail = Named(new LinkLabel(write), "lEmail");
  wg->addWidget(picture("imMail", "mail"), 1, 0);
  wg->addWidget(lEmail, 1, 1, 1, 2);
  auto* more = Label(write, "lMoreInfo",
                     QStringLiteral("For more information about this and other tools, visit our "
                                    "home page"));
  more->setWordWrap(true);
  wg->addWidget(more, 2, 0, 1, 3);
  lUrl = Named(new LinkLabel(write), "lUrl");
  lUrl2 = Named(new LinkLabel(write), "lUrl2");
  wg->addWidget(picture("imGlobe", "globe"), 3, 0);
  wg->addWidget(lUrl, 3, 1, 1, 2);
  wg->addWidget(picture("imGlobe2", "globe"), 4, 0);
  wg->addWidget(lUrl2, 4, 1, 1, 2);
  v->addWidget(write);

  auto* thanks = Named(new QGroupBox(QStringLiteral("Thanks to:"), page), "gbThanks");
  auto* th = new QHBoxLayout(thanks);
  th->addWidget(Label(thanks, "lThanksName", QStringLiteral("Oskar Lindqvist")));
  lLexorThanks = Label(thanks, "lLexorThanks", QStringLiteral("Multi language support"));
  th->addWidget(lLexorThanks, 1);
  btLexorInfo = Named(new QPushButton(QStringLiteral("Info"), thanks), "btLexorInfo");
  th->addWidget(btLexorInfo);
  v->addWidget(thanks);
  v->addStretch(1);
}

void OptionsAboutPage::Opening() {
  lUrl->setText(QString::fromLatin1(kHomePage));
  lUrl2->setText(QString::fromLatin1(kHomePage2));
  lEmail->setText(QStringLiteral("mailto:") + QString::fromLatin1(kSupportMail));
  for (LinkLabel* l : {lUrl, lUrl2, lEmail}) l->setAccessibleName(l->text());
  lVersion->setText(LangString(100) + QStringLiteral(": ") + QString::fromLatin1(kVersion));
}

void OptionsAboutPage::ApplyLanguageTexts() {
  OptionsPage::ApplyLanguageTexts();
  lVersion->setText(LangString(kStrVersion) + QStringLiteral(": ") + QString::fromLatin1(kVersion));
}

}  // namespace options
