#pragma once
// What the child made of each car, kept for good: the body canvas (paint, stickers, the washed
// body) and the wheel disk, in memory for the run and in the data folder across runs. Each
// car is one PNG picture with a small JSON record beside it ("car_<id>.json" names the picture
// "car_<id>_<generation>.png" and holds its size, byte count and CRC-32). A save writes the
// new picture under a new generation first, then the record, both atomically, and only then
// removes the old picture: a kill at any moment leaves a record that names a whole picture.
// A record or picture that is damaged, missing, oversized or of another size is ignored with a
// log line, and the car starts clean. In memory each car is kept as its PNG bytes too (a tenth of
// its pixels); Find decodes the one asked for.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/color32.h"

namespace game {

struct KeptCanvas {
    int width = 0;
    int height = 0;
    std::vector<eng::Color32> pixels; ///< row 0 at the bottom, as the canvas texture holds them
    int disk = -1;                    ///< the wheel disk chosen (-1: the car's own)
};

class KeptCars {
public:
    /// Largest canvas side kept (the car canvases are 520-680 px wide).
    static constexpr int kMaxSide = 2048;
    /// Largest record file read.
    static constexpr std::size_t kMaxRecordBytes = 4096;
    /// Largest picture file read: a canvas of the largest size with no compression at all.
    static constexpr std::size_t kMaxPictureBytes = std::size_t{kMaxSide} * kMaxSide * 4 + 65536;
    /// Car ids kept (the catalogue's ids are 1..N).
    static constexpr int kMaxCarID = 99;

    /// `folder` empty: kept in memory only.
    explicit KeptCars(std::filesystem::path folder);

    /// The run's store (null when none is installed).
    static KeptCars* current();
    static void setCurrent(KeptCars* store);

    /// Keeps the car's canvas (and writes it to the folder); false when the canvas is refused
    /// (bad id or size) or could not be written (it is still kept for this run then).
    bool Keep(int carID, int width, int height, std::span<const eng::Color32> pixels, int disk);
    /// The car as kept, or null; the first question about a car reads its files. The canvas is
    /// decoded for this call and stays valid until the next Find, Keep or Forget.
    const KeptCanvas* Find(int carID);
    /// Whether the car is kept (without decoding its canvas).
    bool Has(int carID);
    /// The car starts clean again (its files are removed).
    void Forget(int carID);
    /// Every car starts clean again.
    void ForgetAll();

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path RecordPath(int carID) const;
    std::filesystem::path PicturePath(int carID, std::uint64_t generation) const;

private:
    /// A kept canvas as its PNG picture.
    struct KeptPicture {
        int width = 0, height = 0, disk = -1;
        std::vector<std::uint8_t> png;
    };
    struct Slot {
        std::optional<KeptPicture> canvas;
        std::uint64_t generation = 0; ///< of the picture the record names (0: none)
    };
    Slot& Load(int carID);
    std::optional<KeptPicture> ReadFiles(int carID, std::uint64_t& generation, std::string& why) const;
    bool WriteFiles(int carID, Slot& slot, std::string& why);
    /// Removes the car's pictures other than the one of `keepGeneration`, and stray temporary files.
    void RemoveOldPictures(int carID, std::uint64_t keepGeneration) const;

    std::filesystem::path folder_;
    std::map<int, Slot> cars_;
    std::optional<KeptCanvas> shown_; ///< what the last Find decoded
};

} // namespace game
