#pragma once
// The app-quit dialog's texts by the device's system language: title, question, quit and continue.
// 34 languages have a row of their own; every other code (and English) takes the English row.
#include <string>

namespace zanu {

struct AppQuitTexts {
    std::string title, question, quit, proceed;

    static const AppQuitTexts& For(int _systemLanguage);
    /// Whether `_systemLanguage` has a row of its own (English has not: it is the default).
    static bool HasOwnRow(int _systemLanguage);
    static int OwnRowCount();
};

} // namespace zanu
