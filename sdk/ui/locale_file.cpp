/*
 * Reads a tab-separated table with one column per language and turns a chosen column into a map
 * from key to text. Parse builds the language codes and entries, ColumnOf finds the column of a
 * language, and Texts collects that column with a second one as fallback. Column numbers count
 * from the start of the row, so the first language is column 2 but index 0 in the stored lists.
 * Problems go into the caller's diagnostics and reading continues, except that an oversized text
 * is refused whole.
 */
#include "sdk/ui/locale_file.h"

#include <charconv>

namespace zanu {
namespace {

// Empty parts are kept and there is at least one part, so callers may index [0] unchecked. The
// views point into text, which must outlive them, and the separator must not be empty or the loop
// would never advance.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// The whole cell must be a non-negative number: "12a" fails on the end pointer and "-1" on the
// sign. `out` may have been changed even when this returns false.
bool ParseCode(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

} // namespace

LocaleFile LocaleFile::Parse(std::string_view _text, std::vector<std::string>& _diagnostics) {
    LocaleFile file;
    if (_text.size() > kMaxBytes) {
        _diagnostics.push_back("locale file larger than " + std::to_string(kMaxBytes) + " bytes: not read");
        return file;
    }
    if (_text.starts_with("\xEF\xBB\xBF")) _text.remove_prefix(3);
    const std::vector<std::string_view> rows = Split(_text, "\r\n");
    if (rows.size() == 1 && rows[0].find('\n') != std::string_view::npos)
        _diagnostics.push_back("locale file: rows must end in CR LF; the file is one row");

    // The first two header cells stand above the category and key columns and are not read as
    // codes.
    const std::vector<std::string_view> header = Split(rows[0], "\t");
    for (std::size_t c = 2; c < header.size(); ++c) {
        int code = -1;
        if (!ParseCode(header[c], code)) {
            _diagnostics.push_back("locale file: header column " + std::to_string(c) + " is not a language code: \"" +
                                   std::string(header[c]) + "\"");
            // Overwrites whatever a partial parse left, such as 12 from "12a".
            code = -1;
        } else {
            for (int known : file.m_codes)
                if (known == code) {
                    _diagnostics.push_back("locale file: language " + std::to_string(code) + " has two columns");
                    code = -1;
                    break;
                }
        }
        // Rejected columns are stored as -1 to hold their place: codes 10, x, 22 become {10, -1,
        // 22}, so 22 is still found at column 4.
        file.m_codes.push_back(code);
    }

    std::string category;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].empty()) continue; // the row after the last CR LF, or a spacer
        const std::vector<std::string_view> cols = Split(rows[r], "\t");
        // A filled first cell starts a category that prefixes the keys below it; the rest of that
        // row is ignored. After "menu." a row with key "play" is stored as "menu.play".
        if (!cols[0].empty()) {
            category = std::string(cols[0]);
            continue;
        }
        if (cols.size() < 2 || cols[1].empty()) {
            _diagnostics.push_back("locale file: row " + std::to_string(r) + " has no key");
            continue;
        }
        Entry e;
        e.key = category + std::string(cols[1]);
        // A category ending in CR and a key starting with LF would join into a row end.
        if (e.key.find("\r\n") != std::string::npos) {
            _diagnostics.push_back("locale file: row " + std::to_string(r) + " has a key that holds a row end");
            continue;
        }
        // A short row gives a shorter list, which Texts treats as missing text.
        for (std::size_t c = 2; c < cols.size(); ++c) e.texts.emplace_back(cols[c]);
        file.m_entries.push_back(std::move(e));
    }
    return file;
}

int LocaleFile::ColumnOf(int _languageID) const {
    for (std::size_t j = 0; j < m_codes.size(); ++j)
        if (m_codes[j] == _languageID) return static_cast<int>(j) + 2;
    return -1;
}

// A _column of -1 from ColumnOf is accepted: each entry is then reported and takes its fallback
// text.
std::map<std::string, std::string> LocaleFile::Texts(int _column, int _fallbackColumn,
                                                     std::vector<std::string>& _diagnostics) const {
    std::map<std::string, std::string> texts;
    auto textAt = [](const Entry& e, int column) -> const std::string* {
        if (column < 2) return nullptr;
        const std::size_t i = static_cast<std::size_t>(column - 2);
        if (i >= e.texts.size() || e.texts[i].empty()) return nullptr;
        return &e.texts[i];
    };
    for (const Entry& e : m_entries) {
        const std::string* text = textAt(e, _column);
        if (!text) {
            _diagnostics.push_back("locale file: \"" + e.key + "\" has no text in column " + std::to_string(_column));
            text = textAt(e, _fallbackColumn);
        }
        // With no text in either column the key is left out of the map.
        if (!text) continue;
        // emplace does not overwrite, so the text stored earlier survives a repeated key.
        if (!texts.emplace(e.key, *text).second)
            _diagnostics.push_back("locale file: key \"" + e.key + "\" comes twice; the first is kept");
    }
    return texts;
}

} // namespace zanu
