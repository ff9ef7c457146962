/*
 * Turns JSON bytes into entries whose fields are type-checked as they are read. read() fetches the
 * bytes and hands them to parse(), which checks limits and syntax; entries() then wraps each
 * object of the top-level list. The getters look a value up with field() and note a mismatch with
 * fail(), which keeps only the first problem. usable() reports that problem, so call it after the
 * fields have been read. Entries from child() and children() hold their own problem, so each needs
 * its own usable() call.
 */
#include "engine/platform/content_file.h"

#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/platform/resources.h"

#include <algorithm>
#include <cstdint>

namespace eng {
namespace {

// Words for the error messages. Integers are tested first because is_number() is true for them
// too.
const char* typeName(const nlohmann::json& value) {
    if (value.is_number_integer()) return "a whole number";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "text";
    if (value.is_boolean()) return "true/false";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "null";
}

// Positions count from 1: index 0 with id 7 gives "entry 1 (id 7)". An id that is neither a number
// nor text is left out.
std::string entryName(std::size_t index, const nlohmann::json& value) {
    std::string name = "entry " + std::to_string(index + 1);
    if (const auto id = value.find("id"); id != value.end() && (id->is_number() || id->is_string()))
        name += " (id " + (id->is_string() ? id->get<std::string>() : id->dump()) + ")";
    return name;
}

} // namespace

ContentEntry::ContentEntry(std::string file, std::string name, const nlohmann::json& value)
    : file_(std::move(file)), name_(std::move(name)), value_(value) {}

// Null when the key is absent or the value is no object. A key holding JSON null does exist, so
// the getters treat it as wrongly typed, not as missing.
const nlohmann::json* ContentEntry::field(std::string_view key) const {
    if (!value_.is_object()) return nullptr;
    const auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
}

// Const, with problem_ mutable, because the const getters are what find problems.
void ContentEntry::fail(std::string_view fieldName, std::string_view problem) const {
    if (problem_.empty()) problem_ = "field \"" + std::string(fieldName) + "\" " + std::string(problem);
}

bool ContentEntry::usable() const {
    if (problem_.empty()) return true;
    // reported_ keeps this to one log line however often usable() is asked.
    if (!reported_) Log::error(file_, ": ", name_, ": ", problem_, "; the entry is skipped");
    reported_ = true;
    return false;
}

// Absence is noted here; the optional overload then returns 0 without adding a problem. A wrong
// type is noted by that overload.
int ContentEntry::integer(std::string_view key) const {
    if (!field(key)) fail(key, "is missing");
    return integer(key, 0);
}

float ContentEntry::number(std::string_view key) const {
    if (!field(key)) fail(key, "is missing");
    return number(key, 0.0f);
}

std::string ContentEntry::text(std::string_view key) const {
    if (!field(key)) fail(key, "is missing");
    return text(key, "");
}

int ContentEntry::integer(std::string_view key, int fallback) const {
    const nlohmann::json* value = field(key);
    if (!value) return fallback;
    // The range is checked before narrowing to int: 2147483648 is one past INT32_MAX and is
    // refused. So is 3.0, which the parser stores as floating point.
    if (value->is_number_integer() && value->get<long long>() >= INT32_MIN && value->get<long long>() <= INT32_MAX)
        return value->get<int>();
    fail(key, std::string("must be a whole number, not ") + typeName(*value));
    return fallback;
}

float ContentEntry::number(std::string_view key, float fallback) const {
    const nlohmann::json* value = field(key);
    if (!value) return fallback;
    // Whole numbers pass as well: 3 is read as 3.0f.
    if (value->is_number()) return value->get<float>();
    fail(key, std::string("must be a number, not ") + typeName(*value));
    return fallback;
}

std::string ContentEntry::text(std::string_view key, std::string_view fallback) const {
    const nlohmann::json* value = field(key);
    if (!value) return std::string(fallback);
    if (value->is_string()) return value->get<std::string>();
    fail(key, std::string("must be text, not ") + typeName(*value));
    return std::string(fallback);
}

bool ContentEntry::flag(std::string_view key, bool fallback) const {
    const nlohmann::json* value = field(key);
    if (!value) return fallback;
    // No conversion is tried: 1 and "true" are refused.
    if (value->is_boolean()) return value->get<bool>();
    fail(key, std::string("must be true or false, not ") + typeName(*value));
    return fallback;
}

std::optional<std::vector<float>> ContentEntry::numbers(std::string_view key, std::size_t count) const {
    const nlohmann::json* value = field(key);
    if (!value) return std::nullopt;
    // With count 2, [1, 2.5] passes, while [1] and [1, "2"] fail as a whole; no partial list is
    // returned.
    const bool right = value->is_array() && value->size() == count &&
                       std::all_of(value->begin(), value->end(), [](const auto& item) { return item.is_number(); });
    if (!right) {
        fail(key, "must be a list of " + std::to_string(count) + " numbers");
        return std::nullopt;
    }
    std::vector<float> out;
    for (const auto& item : *value) out.push_back(item.get<float>());
    return out;
}

std::optional<std::vector<float>> ContentEntry::requiredNumbers(std::string_view key, std::size_t count) const {
    // numbers() leaves the entry usable when the field is absent, so that case is noted first.
    if (!field(key)) fail(key, "is missing");
    return numbers(key, count);
}

std::vector<ContentEntry> ContentEntry::children(std::string_view key) const {
    std::vector<ContentEntry> out;
    const nlohmann::json* value = field(key);
    if (!value) return out;
    if (!value->is_array()) {
        fail(key, std::string("must be a list, not ") + typeName(*value));
        return out;
    }
    for (std::size_t i = 0; i < value->size(); ++i) {
        // Indexes here count from 0, unlike entry numbers: the first item of "parts" in entry 2 is
        // "entry 2.parts[0]".
        const std::string childName = name_ + "." + std::string(key) + "[" + std::to_string(i) + "]";
        // An item that is no object makes this parent unusable, yet the other items are still
        // returned.
        if ((*value)[i].is_object()) out.emplace_back(file_, childName, (*value)[i]);
        else fail(std::string(key) + "[" + std::to_string(i) + "]", "must be an object");
    }
    return out;
}

std::optional<ContentEntry> ContentEntry::child(std::string_view key) const {
    const nlohmann::json* value = field(key);
    if (!value) return std::nullopt;
    if (!value->is_object()) {
        fail(key, std::string("must be an object, not ") + typeName(*value));
        return std::nullopt;
    }
    return ContentEntry(file_, name_ + "." + std::string(key), *value);
}

ContentFile ContentFile::read(const std::string& path) {
    const auto bytes = Resources::current().readBytes(path);
    if (!bytes) {
        Log::error(path, ": content file is missing; nothing from it is shown");
        return {};
    }
    // Checked ahead of parse() so that the message can state the limit.
    if (bytes->size() > kMaxBytes) {
        Log::error(path, ": content file is larger than ", kMaxBytes / (1024 * 1024), " MB; nothing from it is shown");
        ContentFile file;
        file.path_ = path;
        return file;
    }
    return parse(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

ContentFile ContentFile::parse(std::string path, std::string_view text) {
    ContentFile file;
    file.path_ = std::move(path);
    // Both limits are tested before the JSON library builds anything from the text. Size is tested
    // again because parse() can be called without read().
    if (text.size() > kMaxBytes || !jsonNestingWithin(text)) {
        Log::error(file.path_, ": content file is too large or nested too deeply; nothing from it is shown");
        return file;
    }
    // The false turns parse exceptions off: a syntax error yields a discarded value, replaced
    // below by null so that root() stays an ordinary value.
    file.root_ = nlohmann::json::parse(text, nullptr, false);
    if (file.root_.is_discarded()) {
        file.root_ = nullptr;
        Log::error(file.path_, ": content file is not valid JSON; nothing from it is shown");
        return file;
    }
    file.ok_ = true;
    return file;
}

std::vector<ContentEntry> ContentFile::entries() const {
    std::vector<ContentEntry> out;
    // The failed load was already logged, so nothing is said again.
    if (!ok_) return out;
    if (!root_.is_array()) {
        Log::error(path_, ": content file must hold a list of entries, not ", typeName(root_), "; nothing from it is shown");
        return out;
    }
    for (std::size_t i = 0; i < root_.size(); ++i) {
        // Skipped items still count: after a bad second item, the next is "entry 3".
        if (root_[i].is_object()) out.emplace_back(path_, entryName(i, root_[i]), root_[i]);
        else Log::error(path_, ": entry ", i + 1, " must be an object, not ", typeName(root_[i]), "; the entry is skipped");
    }
    return out;
}

} // namespace eng
