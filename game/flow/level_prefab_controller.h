#pragma once
// The entry point: makes sure the SDK exists, initialises the persistent
// controllers, and creates and destroys level objects from level templates.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/platform/resources.h"
#include "game/flow/first_start_ad_hold.h"
#include "game/flow/level_type.h"

namespace game {

class AudioController;
class TouchController;
class CameraController;
class CameraFadeController;
class GameMainClass;
class ICarsCatalogue;

/// One entry of the level template list: the template's resource path and the
/// level its object stands for. An empty path is an empty entry.
struct LevelTemplate {
    std::string path;
    LEVEL_TYPE curentLevel = LEVEL_TYPE::None;
};

class LevelPrefabController : public eng::Component {
public:
    static eng::Ref<LevelPrefabController> instance;
    static LEVEL_TYPE prevLevelType;
    /// How the application quits (the program sets it); without one the SDK is asked.
    static std::function<void()> applicationQuit;

    LEVEL_TYPE startFrom = LEVEL_TYPE::Menu;
    bool isLoadFromAwake = false;
    std::vector<LevelTemplate> list_GamesMainPrefabs;
    LEVEL_TYPE levelType = LEVEL_TYPE::None;
    bool m_isFirst = true;

    eng::Ref<AudioController> mc_audioController;
    eng::Ref<TouchController> mc_touchController;
    eng::Ref<ICarsCatalogue> mc_carsController;
    eng::Ref<CameraController> mc_cameraController;
    eng::Ref<CameraFadeController> mc_cameraFadeController;

    void CreateLevel(LEVEL_TYPE type, GameMainClass* currentContainer);
    void Pull();
    /// The level object made last by Pull (null before the first).
    eng::Ref<eng::Node> currentLevelNode;
    /// What each level template held once built: kept cached across a switch to that level.
    std::map<std::string, std::set<eng::Resources::Key>> levelArt;
    /// True while the first level waits for the SDK to start (its start-up requests run).
    bool IsWaitingForSdk() const { return m_isWaitingForSdk; }

protected:
    void awake() override;
    void onDestroy() override;

    /// What holds interstitials back on a first start.
    const FirstStartAdHold& AdHold() const { return m_adHold; }

private:
    bool m_isWaitingForSdk = false;
    FirstStartAdHold m_adHold;
    void AfterSdk();
    void InitControllers();
};

} // namespace game
