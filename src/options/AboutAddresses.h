#pragma once

namespace options {

// Where the About page and the information window point to.
inline constexpr const char* kHomePage = "https://horalog.example.org/";
inline constexpr const char* kHomePage2 = "https://www.brannoc.example.net/horalog/";
inline constexpr const char* kSupportMail = "support@horalog.example.org";
inline constexpr const char* kLanguagesPage = "https://horalog.example.org/languages/";
inline constexpr const char* kLexorPage = "https://lexor.example.org/";
inline constexpr const char* kVersion = "2.0";

}  // namespace options
