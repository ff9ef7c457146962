/*
 * Stores each car's painted canvas as PNG bytes in a slot in memory and, when a folder is set, as
 * files. Load fills a slot from the files at the first question about a car, and later calls work
 * on the slot alone. Keep encodes, updates the slot and then writes; Find decodes the slot into
 * one shared result. The generation in the slot ties the two file kinds together: it names the
 * picture the record on disk points to, and it moves on only after a complete save.
 */
#include "game/cars/kept_cars.h"

#include <nlohmann/json.hpp>
#include <system_error>
#include <zlib.h>

#include "engine/core/log.h"
#include "engine/core/small_file.h"
#include "engine/core/atomic_file.h"
#include "engine/render/image_codec.h"

namespace game {
namespace {

// Not owned: the store set here must outlive its use or be replaced with null first.
KeptCars* g_current = nullptr;

// Checked before an id reaches the map or a file name; ids 1 to 99 pass, 0 and 100 do not.
bool ValidID(int carID) { return carID >= 1 && carID <= KeptCars::kMaxCarID; }

std::uint32_t Crc(std::span<const std::uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GiB a call; pictures are far smaller.
    crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size()));
    // uLong may be 64 bits wide; the checksum itself fits in 32.
    return static_cast<std::uint32_t>(crc);
}

// A view, not a copy: the string must outlive the span.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string_view Text(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

template <class T> bool Field(const nlohmann::json& record, const char* name, T& out) {
    const auto it = record.find(name);
    // A fraction or a quoted "600" is refused. The range is left to the caller: a byte count of -1
    // turns into a huge unsigned number, which the size limit in ReadFiles then rejects.
    if (it == record.end() || !it->is_number_integer()) return false;
    out = it->get<T>();
    return true;
}

} // namespace

KeptCars::KeptCars(std::filesystem::path folder) : folder_(std::move(folder)) {}

KeptCars* KeptCars::current() { return g_current; }
void KeptCars::setCurrent(KeptCars* store) { g_current = store; }

std::filesystem::path KeptCars::RecordPath(int carID) const {
    return folder_ / ("car_" + std::to_string(carID) + ".json");
}

std::filesystem::path KeptCars::PicturePath(int carID, std::uint64_t generation) const {
    // Built from numbers only: nothing read from a file ever becomes part of a path.
    return folder_ / ("car_" + std::to_string(carID) + "_" + std::to_string(generation) + ".png");
}

// An empty `why` with no result means the car was never kept; a filled one means its files were
// refused. `generation` is set as soon as the record's field is read, even if a later check fails.
std::optional<KeptCars::KeptPicture> KeptCars::ReadFiles(int carID, std::uint64_t& generation, std::string& why) const {
    std::string text;
    const std::filesystem::path recordPath = RecordPath(carID);
    std::error_code ec;
    if (!std::filesystem::exists(recordPath, ec)) return std::nullopt; // never kept: no complaint
    switch (eng::readSmallFile(recordPath, kMaxRecordBytes, text)) {
    case eng::SmallFileError::None: break;
    case eng::SmallFileError::TooLarge: why = "the record is too large"; return std::nullopt;
    default: why = "the record cannot be read"; return std::nullopt;
    }
    // With exceptions off, broken JSON gives a discarded value, which is not an object and so ends
    // in the "damaged" branch.
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    int car = 0, disk = -1;
    KeptPicture canvas;
    std::uint64_t bytes = 0, crc = 0;
    if (!record.is_object() || !Field(record, "car", car) || !Field(record, "generation", generation) ||
        !Field(record, "width", canvas.width) || !Field(record, "height", canvas.height) ||
        !Field(record, "bytes", bytes) || !Field(record, "crc32", crc) || !Field(record, "disk", disk)) {
        why = "the record is damaged";
        return std::nullopt;
    }
    // The car number inside must match too, so a record copied under another car's name is
    // refused. The limits are checked before the picture is read.
    if (car != carID || canvas.width <= 0 || canvas.height <= 0 || canvas.width > kMaxSide ||
        canvas.height > kMaxSide || bytes > kMaxPictureBytes) {
        why = "the record does not describe a canvas of this car";
        return std::nullopt;
    }
    std::string png;
    if (eng::readSmallFile(PicturePath(carID, generation), kMaxPictureBytes, png) != eng::SmallFileError::None) {
        why = "the picture is missing, unreadable or too large";
        return std::nullopt;
    }
    // The length is compared first, so a cut-off file is turned down without computing its
    // checksum.
    if (png.size() != bytes || Crc(Bytes(png)) != crc) {
        why = "the picture is truncated or damaged";
        return std::nullopt;
    }
    std::string error;
    // A trial decode: the pixels are dropped afterwards and just the PNG bytes are kept.
    auto image = eng::ImageCodec::decode(Bytes(png), &error);
    if (!image || image->width != canvas.width || image->height != canvas.height) {
        why = image ? "the picture has another size than its record" : "the picture does not decode (" + error + ")";
        return std::nullopt;
    }
    const auto bytesRead = Bytes(png);
    canvas.png.assign(bytesRead.begin(), bytesRead.end());
    canvas.disk = disk;
    return canvas;
}

KeptCars::Slot& KeptCars::Load(int carID) {
    // `added` is true once per car, so the files are read at most once in a run, also when they
    // were refused. Map references stay valid as other cars are added, so callers may hold the
    // slot.
    auto [it, added] = cars_.try_emplace(carID);
    if (!added || folder_.empty()) return it->second;
    std::string why;
    std::uint64_t generation = 0;
    it->second.canvas = ReadFiles(carID, generation, why);
    if (it->second.canvas) it->second.generation = generation;
    else if (!why.empty()) {
        eng::Log::warning("KeptCars: car ", carID, " starts clean: ", why, " (", RecordPath(carID).string(), ")");
        // The damaged record is replaced by the next save; its generation is not reused.
        it->second.generation = generation;
    }
    return it->second;
}

const KeptCanvas* KeptCars::Find(int carID) {
    // This frees the pixels of the previous call, so a pointer returned earlier is dead even when
    // this call finds nothing.
    shown_.reset();
    if (!ValidID(carID)) return nullptr;
    Slot& slot = Load(carID);
    if (!slot.canvas) return nullptr;
    auto image = eng::ImageCodec::decode(slot.canvas->png);
    if (!image || image->width != slot.canvas->width || image->height != slot.canvas->height) {
        eng::Log::error("KeptCars: car ", carID, "'s kept picture does not decode; the car starts clean");
        return nullptr;
    }
    shown_ = KeptCanvas{image->width, image->height, std::move(image->pixels), slot.canvas->disk};
    return &*shown_;
}

bool KeptCars::Has(int carID) { return ValidID(carID) && Load(carID).canvas.has_value(); }

bool KeptCars::Keep(int carID, int width, int height, std::span<const eng::Color32> pixels, int disk) {
    // The product is taken in size_t, and the span must match it exactly: a 600 x 300 canvas needs
    // 180000 pixels.
    if (!ValidID(carID) || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        eng::Log::warning("KeptCars: car ", carID, "'s canvas (", width, " x ", height, ") is not kept");
        return false;
    }
    // The canvas of the last Find is gone from here on, so `pixels` must not be a view of it.
    shown_.reset();
    std::vector<std::uint8_t> png = eng::ImageCodec::encodePng(width, height, pixels);
    if (png.empty()) {
        eng::Log::warning("KeptCars: car ", carID, "'s canvas does not encode; it is not kept");
        return false;
    }
    // Loading first brings in the generation on disk, so the first save of a run counts on from it
    // instead of starting at 1.
    Slot& slot = Load(carID);
    // Memory is updated before the files, which is why a failed write still leaves the car kept
    // for this run.
    slot.canvas = KeptPicture{width, height, disk, std::move(png)};
    if (folder_.empty()) return true;
    std::string why;
    if (!WriteFiles(carID, slot, why)) {
        eng::Log::error("KeptCars: car ", carID, " is kept for this run only: ", why);
        return false;
    }
    return true;
}

bool KeptCars::WriteFiles(int carID, Slot& slot, std::string& why) {
    std::error_code ec;
    // The error is not examined here: without the folder the picture write below fails and gives
    // the reason.
    std::filesystem::create_directories(folder_, ec);
    const KeptPicture& canvas = *slot.canvas;
    const std::vector<std::uint8_t>& png = canvas.png;
    // What an earlier save left when it was cut off goes first, so the files stay bounded: the
    // record, the picture it names, and at most the new picture and two temporary files.
    RemoveOldPictures(carID, slot.generation);
    // With generation 4 on disk, car 7 gets "car_7_5.png", then a record naming 5, and only then
    // loses "car_7_4.png".
    const std::uint64_t generation = slot.generation + 1;
    if (!eng::writeFileAtomically(PicturePath(carID, generation), Text(png), why)) return false;
    const nlohmann::json record = {{"car", carID},          {"generation", generation}, {"width", canvas.width},
                                   {"height", canvas.height}, {"bytes", png.size()},    {"crc32", Crc(png)},
                                   {"disk", canvas.disk}};
    if (!eng::writeFileAtomically(RecordPath(carID), record.dump(), why)) {
        // The old record still names the old picture, so the new one would be an orphan. The
        // slot's generation stays as it was, and the next save tries the same number again.
        std::filesystem::remove(PicturePath(carID, generation), ec);
        return false;
    }
    slot.generation = generation;
    RemoveOldPictures(carID, generation);
    return true;
}

void KeptCars::RemoveOldPictures(int carID, std::uint64_t keepGeneration) const {
    // The closing underscore keeps car 1 from matching "car_12_3.png".
    const std::string prefix = "car_" + std::to_string(carID) + "_";
    const std::string kept = PicturePath(carID, keepGeneration).filename().string();
    std::error_code ec;
    // Paths are collected first and deleted after the loop, because whether a running directory
    // iterator notices removals is unspecified.
    std::vector<std::filesystem::path> old;
    for (std::filesystem::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The record "car_7.json" itself matches neither prefix, so it is left alone here.
        const bool ofThisCar = name.starts_with(prefix) || name.starts_with("car_" + std::to_string(carID) + ".json.tmp");
        if (ofThisCar && name != kept) old.push_back(it->path());
    }
    for (const auto& path : old) std::filesystem::remove(path, ec);
}

void KeptCars::Forget(int carID) {
    if (!ValidID(carID)) return;
    shown_.reset();
    // Taken without Load: the files are about to go, and an existing slot stops Load from reading
    // them later.
    Slot& slot = cars_[carID];
    slot.canvas.reset();
    if (folder_.empty()) return;
    std::error_code ec;
    // The record goes first: if the removal is cut off here, the pictures left have no record and
    // the car counts as never kept.
    std::filesystem::remove(RecordPath(carID), ec);
    RemoveOldPictures(carID, 0); // generation 0 is never written: every picture goes
}

void KeptCars::ForgetAll() {
    // Goes through the whole id range rather than cars_, since cars not asked about in this run
    // may still have files.
    for (int id = 1; id <= kMaxCarID; ++id) Forget(id);
}

} // namespace game
