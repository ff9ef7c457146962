#pragma once
// The few C++20 library pieces that an older standard library lacks (the web build's libc++ 13
// has no <coroutine>, no std::bit_cast and no float from_chars/to_chars), kept here so the rest
// of the code reads the same on every platform. Nothing here adds to namespace std.
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace eng::coro
#endif

namespace eng {

/// std::bit_cast: the same bits seen as another type of the same size.
template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

/// std::from_chars for a float: the whole of `text` in plain decimal or exponent form (no
/// leading blanks, no '+'); false (and `out` untouched) when it is not a number or out of range.
inline bool parseFloat(std::string_view text, float& out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
#else
    if (text.empty() || text.size() > 64 || text[0] == '+' || text[0] == ' ' || text[0] == '\t') return false;
    // strtof also takes hexadecimal ("0x..."), which from_chars does not: no 'x' gets through.
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || std::strchr("-.eE+infatyINFATY", c))) return false;
    char buffer[65];
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(buffer, &end);
    if (end != buffer + text.size() || errno == ERANGE) return false;
    out = value;
    return true;
#endif
}

/// std::to_chars for a float: the shortest text that reads back as the same value.
inline std::string floatText(float value) {
    char buffer[64];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    // The fewest significant digits that read back, then the shorter of the plain and the
    // exponent form (the plain one on a tie), as std::to_chars chooses.
    int digits = 1;
    for (; digits < 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    std::string scientific = buffer;
    // Drop the mantissa's trailing zeros ("1.50e+01" -> "1.5e+01").
    if (const std::size_t e = scientific.find('e'); scientific.find('.') != std::string::npos) {
        std::size_t cut = e;
        while (scientific[cut - 1] == '0') --cut;
        if (scientific[cut - 1] == '.') --cut;
        scientific.erase(cut, e - cut);
    }
    std::string plain;
    for (int decimals = 0; decimals <= 60; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) {
            plain = buffer;
            break;
        }
    }
    return !plain.empty() && plain.size() <= scientific.size() ? plain : scientific;
#endif
}

} // namespace eng
