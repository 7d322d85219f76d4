#pragma once

#include <QString>

namespace demo {

// The pages the tour points to. They travel with the program (copied into "doc" beside it at
// build), so the links work without a network and never point at somebody else's site.
struct DemoAddresses {
  QString homePage;        // what Horalog is and how to use it
  QString secondHomePage;  // the help page
  QString languagePage;    // how language files are made and where they go
  QString packHomePage;    // the localisation part of the program

  static DemoAddresses Beside(const QString& programFolder);
  // An installed copy keeps the help in its resource folder and the documents apart.
  static DemoAddresses In(const QString& resourceFolder, const QString& docFolder);
};

}  // namespace demo
