#pragma once
// Reading the game's JSON content files (Data/cars.json, level and template data) so that a
// bad file or entry never breaks a scene: the file is read with a size and nesting limit, and
// each entry's fields are read through ContentEntry, which checks their types. A problem is
// logged once, naming the file, the entry and the field; a bad entry is skipped, the rest used.
//
//   const auto file = ContentFile::read("Data/cars.json");
//   for (const ContentEntry& car : file.entries()) {
//       const int id = car.integer("id");                 // required
//       const std::string back = car.text("back", "");    // optional, with a fallback
//       if (!car.usable()) continue;                      // logged: file, entry, field, skipped
//       ...
//   }
// Entries refer into their file: keep the ContentFile while they are used.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ContentEntry {
public:
    ContentEntry(std::string file, std::string name, const nlohmann::json& value);

    /// Required fields: a missing or wrongly typed one makes the entry unusable (value 0 / "").
    int integer(std::string_view field) const;
    float number(std::string_view field) const;
    std::string text(std::string_view field) const;
    /// Optional fields: missing gives the fallback; wrongly typed gives it too and makes the
    /// entry unusable, so a typo in a file is seen rather than silently ignored.
    int integer(std::string_view field, int fallback) const;
    float number(std::string_view field, float fallback) const;
    std::string text(std::string_view field, std::string_view fallback) const;
    bool flag(std::string_view field, bool fallback) const;
    /// An optional list of numbers (e.g. a position [x, y]); nothing when missing, and when
    /// wrongly typed or of another length (the entry then is unusable).
    std::optional<std::vector<float>> numbers(std::string_view field, std::size_t count) const;
    /// The same list, required: missing makes the entry unusable too.
    std::optional<std::vector<float>> requiredNumbers(std::string_view field, std::size_t count) const;
    /// The object entries of an optional list field, each named "<entry>.<field>[i]".
    std::vector<ContentEntry> children(std::string_view field) const;
    /// An optional object field as an entry of its own, named "<entry>.<field>".
    std::optional<ContentEntry> child(std::string_view field) const;

    /// True while no field read so far was missing or wrongly typed; the first false logs the
    /// problem and that the entry is skipped.
    bool usable() const;
    const std::string& name() const { return name_; }
    const nlohmann::json& json() const { return value_; }

private:
    const nlohmann::json* field(std::string_view key) const;
    void fail(std::string_view field, std::string_view problem) const;

    std::string file_;
    std::string name_;
    const nlohmann::json& value_;
    mutable std::string problem_;
    mutable bool reported_ = false;
};

class ContentFile {
public:
    /// Larger content files are refused: the biggest real one is a few kilobytes.
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;

    /// Reads `path` from the current resources. Missing, too large, nested too deeply or not
    /// JSON: one logged error naming the file, and no entries.
    static ContentFile read(const std::string& path);
    static ContentFile parse(std::string path, std::string_view text);

    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }
    const nlohmann::json& root() const { return root_; }
    /// The entries of a top-level list; items that are not objects are logged and skipped.
    /// Entries are named by their position and, where they have one, their "id".
    std::vector<ContentEntry> entries() const;

private:
    std::string path_;
    nlohmann::json root_;
    bool ok_ = false;
};

} // namespace eng
