#pragma once
// Keeps one screenshot of every level a run passes through — taken when the
// level shows what was done in it (a workshop stage as Next is pressed, the
// introduction when the car is fully dirty, any level as it begins its switch),
// or, for the level still running, two frames before the run's last frame —
// and then a contact strip of them all, closed by the last photo the run took.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/flow/level_type.h"

namespace game {

class LevelShots : public eng::Component {
public:
    using Request = std::function<void(const std::string& path, std::function<void(bool)> done)>;

    std::string folder;      ///< where the pictures go
    int lastFrame = -1;      ///< the run's last frame (-1: not known)
    Request requestScreenshot;

    const std::vector<std::string>& Shots() const { return shots_; }
    /// The contact strip's path, once written.
    const std::string& StripPath() const { return stripPath_; }

protected:
    void start() override;
    void update() override;

private:
    void Shoot(LEVEL_TYPE level);
    void WriteStrip();
    int frame_ = 0;
    const void* shotLevel_ = nullptr; ///< the level object already shot
    std::vector<std::string> shots_;
    std::string stripPath_;
    std::filesystem::path photoAtStart_; ///< the album's newest photo before the run
};

} // namespace game
