#pragma once
// The locale file: rows end in CR LF, columns are split by TAB. Row 0 is the header (columns 2+
// hold language codes); a row with column 0 set starts a category, a row with column 0 empty is an
// entry whose key is the category + column 1. Faults are reported as diagnostics and the faulty
// part is left out: a header column that is not a code, an entry row that lacks a column, a key
// that comes twice. A file larger than kMaxBytes is refused whole.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zanu {

class LocaleFile {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;

    struct Entry {
        std::string key;
        /// Columns 2.. of the row (index 0 is column 2); may be shorter than the header.
        std::vector<std::string> texts;
    };

    static LocaleFile Parse(std::string_view _text, std::vector<std::string>& _diagnostics);

    /// Language codes of the header, in column order; -1 where a column holds no code.
    const std::vector<int>& _codes() const { return m_codes; }
    const std::vector<Entry>& _entries() const { return m_entries; }
    /// File column (2..) of a language, or -1.
    int ColumnOf(int _languageID) const;
    /// Every key with its text in `_column`; a row without that text takes `_fallbackColumn`'s
    /// (-1: none), and a row with neither is left out.
    std::map<std::string, std::string> Texts(int _column, int _fallbackColumn,
                                             std::vector<std::string>& _diagnostics) const;

private:
    std::vector<int> m_codes;
    std::vector<Entry> m_entries;
};

} // namespace zanu
