#pragma once
// The car catalogue (Data/cars.json): the cars the templates can build, in id order. A car's id
// is also where its images are found ("Cars/v_<id>"), so ids are never shifted: a catalogue is
// used only when its usable cars are 1..N. Bad entries are skipped (logged with file, entry and
// field); a file that leaves no cars 1..N (unreadable, not a list, a gap after a skipped car)
// gives way to the catalogue built into the program from the same packaged file.
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {
class ContentFile;
}

namespace content {

class CarCatalogue {
public:
    static constexpr const char* kPath = "Data/cars.json";
    /// More cars than the menu could ever page through is not a catalogue.
    static constexpr int kMaxCars = 256;

    /// The usable cars of `file` in id order; empty (logged) unless their ids are 1..N.
    static std::vector<nlohmann::json> Read(const eng::ContentFile& file);
    /// The catalogue of the current resources, else the built-in one; read once per run.
    static const std::vector<nlohmann::json>& Current();
    /// The text of the packaged catalogue, as the program was built with it.
    static std::string_view BuiltIn();
};

} // namespace content
