#pragma once

#include <QString>

namespace localisation {

// The numbered texts that code asks for by ident, from the language manager.
QString LangString(int ident);

// The built-in English text of an ident, empty when there is none.
QString DefaultLangString(int ident);

}  // namespace localisation
