// fuzz-libs: engine_platform engine_base
// fuzz-max-len: 300000
// Content files (Data/cars.json, level and template data) of any bytes, read the way the
// loaders read them. Never a crash; an entry whose fields are each asked for in every type is
// never usable, and one whose fields are asked for in their own type is usable exactly when
// its required whole-number "id" is there.
#include "engine/core/log.h"
#include "engine/platform/content_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
void walk(const eng::ContentEntry& entry, int depth) {
    for (const auto& [key, value] : entry.json().items()) {
        entry.integer(key, 0);
        entry.number(key, 0.0f);
        entry.text(key, "");
        entry.flag(key, false);
        entry.numbers(key, 2);
        if (depth < 3)
            for (const auto& child : entry.children(key)) walk(child, depth + 1);
    }
}

bool readInOwnTypes(const eng::ContentEntry& entry) {
    for (const auto& [key, value] : entry.json().items()) {
        if (value.is_number_integer() && key != "id") entry.number(key, 0.0f);
        else if (value.is_string()) entry.text(key, "");
        else if (value.is_boolean()) entry.flag(key, false);
    }
    return entry.usable();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::setPrintLevel(eng::LogLevel::Error);
    const auto file = eng::ContentFile::parse("Data/fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& entry : file.entries()) {
        entry.integer("id");
        walk(entry, 0);
        if (!entry.json().empty() && entry.usable()) std::abort();
    }
    for (const auto& entry : file.entries()) {
        entry.integer("id");
        const auto id = entry.json().find("id");
        const bool validId = id != entry.json().end() && id->is_number_integer() &&
                             id->get<long long>() >= INT32_MIN && id->get<long long>() <= INT32_MAX;
        if (readInOwnTypes(entry) != validId) std::abort();
    }
    return 0;
}
