/*
 * Loads car pictures over the frames and hands out car objects by id. Init builds inactive
 * templates from the prefab paths; GetCar then reuses a live object from list_Cars or has
 * CreateCar make one, and AddCar parks it again for the next level. The loading routines fill the
 * Cars_Textures catalogue, which the cars read when they are set up, so a car's images should be
 * loaded before it is created. Release and ReleaseParkedCars destroy the objects.
 */
#include "game/cars/cars_controller.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/flow/routine.h"
#include "engine/platform/http.h"
#include "game/cars/car_fire.h"
#include "game/cars/car_general.h"
#include "game/cars/car_keeping.h"
#include "game/cars/car_move.h"
#include "game/cars/car_paint_sprites.h"
#include "game/cars/car_shake.h"
#include "game/cars/cars_textures.h"
#include "game/draw/draw_platform.h"
#include "game/flow/config_games.h"
#include "game/input/touch_controller.h"
#include "game/input/touch_object.h"

namespace game {

eng::Ref<Cars_Controller> Cars_Controller::instance;

using ImgInfo = Cars_Textures::ImgInfo;

// Coroutines that outlive the call that started them. They hold the controller through a Ref and
// test it again after a wait, because it may be destroyed while a request is running.
struct CarsLoading {
    /// Fetches one image and waits for it, polling once per frame. Errors are
    /// not examined: whatever the request delivered is kept.
    static eng::Routine Fetch(eng::Ref<Cars_Controller> self, std::shared_ptr<ImgInfo> image) {
        eng::IHttp* http = self ? self->http : nullptr;
        if (!http) {
            eng::Log::error("Cars_Controller: no HTTP client; ", image->GetImgPath(), " stays empty");
            co_return;
        }
        // The flag is shared by the callback and the coroutine, so a late answer still writes to
        // valid memory if the coroutine has already gone.
        auto done = std::make_shared<bool>(false);
        // The game's own packaged file: the one kind of request that may use a file:// URL.
        http->send(eng::HttpRequest::packagedFile(image->GetAssetsPath()), [image, done](const eng::HttpResponse& r) {
            image->ImgLoadBytes(r.body);
            *done = true;
        });
        std::function<bool()> ready = [done] { return *done; };
        co_await eng::until(ready);
        // Counts answered requests, whatever they delivered; without an HTTP client the routine
        // returns earlier and nothing is counted.
        if (self) ++self->requestsDone;
    }

    static eng::Routine Resources(eng::Ref<Cars_Controller> self) {
        Cars_Textures* textures = Cars_Textures::instance.get();
        if (textures && textures->List_VehicleTires().empty()) {
            for (const char* name : Cars_Controller::kVehicleTires) {
                auto record = Cars_Textures::CreateVehicleTiresImgInfo(name);
                if (record->ImgLoadBytes().empty()) co_await Fetch(self, record);
                // The catalogue is looked up anew after the wait; the pointer taken at the start
                // may no longer be valid here. Leaving this way skips the completion callback.
                if (!self || !Cars_Textures::instance) co_return;
                record->ImgTexture();
                Cars_Textures::instance->MutableVehicleTires().push_back(record);
            }
        }
        if (self && self->OnCarsController_LoadingResources_Complete) self->OnCarsController_LoadingResources_Complete();
    }

    static eng::Routine FetchAndDecode(eng::Ref<Cars_Controller> self, std::shared_ptr<ImgInfo> image) {
        co_await Fetch(self, image);
        image->ImgTexture();
        image->ImgSprite();
    }

    // The ids are taken by value, so the list lives in the coroutine while it waits across frames.
    static eng::Routine Cars(eng::Ref<Cars_Controller> self, std::vector<int> ids) {
        for (int id : ids) {
            if (!self || !Cars_Textures::instance) co_return;
            Car_General* prefab = self->GetPrefabCar(id);
            auto info = Cars_Textures::instance->GetCarInfo(id);
            // Bytes in the back image mark the car as already fetched, so a repeated id causes no
            // further request.
            if (!info->bodyBack_ImgInfo->ImgLoadBytes().empty()) continue;
            co_await FetchAndDecode(self, info->bodyBack_ImgInfo);
            if (!self) co_return;
            co_await FetchAndDecode(self, info->bodyFront_ImgInfo);
            if (!self) co_return;
            // The names are copied before the next wait, so the loop below does not depend on the
            // prefab staying alive.
            std::vector<std::string> wheels;
            if (prefab && prefab->script_PaintSprites)
                for (const auto& w : prefab->script_PaintSprites->list_WhellsInfo) wheels.push_back(w.textureName);
            for (const std::string& name : wheels) {
                // Shared wheels have no name and need no fetch here. Each record is added to the
                // list once loaded, so for wheels "a", "a" and "" a single image is fetched.
                if (name.empty() || info->GetWingInfo(name)) continue;
                auto record = Cars_Textures::CreateVehicleWingImgInfo(id, name);
                co_await FetchAndDecode(self, record);
                if (!self) co_return;
                info->list_Wings_ImgInfo.push_back(record);
            }
            info->IsLoadingComplete(true);
        }
        // Also reached when the id list is empty or all its cars were loaded before, so the caller
        // still hears that loading is over.
        if (self && self->OnCarsController_LoadingCars_Complete) self->OnCarsController_LoadingCars_Complete();
    }
};

eng::Node& Cars_Controller::Transform() { return _transform ? *_transform : node(); }

void Cars_Controller::onDestroy() {
    // A newer controller may have taken over the static instance in its Init; that one must stay.
    if (instance.get() == this) instance.reset();
}

void Cars_Controller::Init() {
    instance = eng::Ref<Cars_Controller>(this);
    // The templates are built once; a repeated Init just makes this controller the current
    // instance.
    if (!list_CarsPrefab.empty()) return;
    eng::Node* templates = node().createChild("CarTemplates");
    templates->setActive(false); // the template objects never wake up
    for (const std::string& path : list_CarsPrefabPath) {
        eng::Node* n = node().world().instantiate(path, templates);
        Car_General* car = n ? n->get<Car_General>() : nullptr;
        if (!car) {
            eng::Log::error("Cars_Controller: template '", path, "' is not a car");
            continue;
        }
        list_CarsPrefab.push_back(eng::Ref<Car_General>(car));
    }
}

Car_General* Cars_Controller::GetPrefabCar(int carID) const {
    for (const auto& p : list_CarsPrefab)
        if (p && p->carID == carID) return p.get();
    return nullptr;
}

// A reused object is woken without Init or Restore, so it still carries the drawing it was parked
// with.
Car_General* Cars_Controller::GetCar(int carID) {
    for (const auto& c : list_Cars)
        if (c && c->carID == carID) {
            c->node().setActive(true);
            return c.get();
        }
    return CreateCar(carID);
}

Car_General* Cars_Controller::CreateCar(int carID) {
    std::string path;
    for (std::size_t i = 0; i < list_CarsPrefab.size() && i < list_CarsPrefabPath.size(); ++i)
        if (list_CarsPrefab[i] && list_CarsPrefab[i]->carID == carID) path = list_CarsPrefabPath[i];
    if (path.empty()) return nullptr;
    eng::Node* n = node().world().instantiate(path, &Transform());
    Car_General* car = n ? n->get<Car_General>() : nullptr;
    if (!car) return nullptr;
    n->setActive(true);
    car->Init(false);
    // Restore writes into a canvas that is already there and does nothing without one, so it has
    // to follow Init.
    CarKeeping::Restore(*car);
    list_Cars.push_back(eng::Ref<Car_General>(car));
    return car;
}

Car_General* Cars_Controller::GetCarSelected() { return GetCar(ConfigGames::selectedCarID); }

Car_General* Cars_Controller::GetCarRnd() { return GetCar(node().world().random().rangeInclusive(1, GetCarsCount())); }

// Returns 0 when there are no templates or the one picked is gone.
int Cars_Controller::GetCarRndID() {
    if (list_CarsPrefab.empty()) return 0;
    const auto& p = list_CarsPrefab[static_cast<std::size_t>(
        node().world().random().range(0, static_cast<int>(list_CarsPrefab.size())))];
    return p ? p->carID : 0;
}

// Parks a car for reuse. It is stopped first, then put back to a neutral place and scale, and
// switched off last; GetCar recognises it later by its id.
void Cars_Controller::AddCar(Car_General* car) {
    if (!car) return;
    car->Stop();
    eng::Node& n = car->node();
    n.setParent(&Transform(), false);
    n.setLocalPosition({0, 0, 0});
    n.setLocalScale({1, 1, 1});
    // The callbacks cleared from here on may refer to objects of the level that set them, and the
    // car can outlive that level.
    car->OnCarGeneral_TouchDown = nullptr;
    if (Car_Move* move = car->script_Move.get()) {
        move->OnCarMove_ShowComplete = nullptr;
        move->OnCarMove_HideComplete = nullptr;
        if (Car_Shake* shake = move->script_Shake.get()) {
            shake->OnShake_StopComplete = nullptr;
            shake->OnShake_JumpComplete = nullptr;
        }
    }
    n.setActive(false);
}

// Destroys the cars that are switched off, except the selected one. With car 1 active, car 2
// parked and car 3 parked but selected, 1 and 3 stay. A destroyed car is made anew by GetCar and
// gets its kept look from Restore.
void Cars_Controller::ReleaseParkedCars() {
    TouchController* touch = TouchController::instance.get();
    std::vector<eng::Ref<Car_General>> kept;
    for (const auto& c : list_Cars) {
        if (!c) continue;
        if (c->node().activeSelf() || c->carID == ConfigGames::selectedCarID) {
            kept.push_back(c);
            continue;
        }
        // Taken off the touch controller while the object still exists, before its node is
        // destroyed.
        if (touch && c->script_TouchObject) touch->RemoveObject(c->script_TouchObject.get());
        c->node().destroy();
    }
    list_Cars = std::move(kept);
}

void Cars_Controller::ReleaseUnshownImages() {
    if (Cars_Textures* textures = Cars_Textures::instance.get()) {
        const int released = textures->ReleaseUnshownCars();
        eng::Log::info("Cars_Controller: ", released, " car pictures let go");
    }
}

void Cars_Controller::AddCarsAll() {
    // Walks a copy, so a change to list_Cars while a car is being stopped or switched off cannot
    // upset the loop.
    for (const auto& c : std::vector<eng::Ref<Car_General>>(list_Cars))
        if (c) AddCar(c.get());
}

void Cars_Controller::Release() {
    bool any = false;
    for (const auto& c : list_Cars) any = any || static_cast<bool>(c);
    // The drawing platform is released before the car nodes go, and is not even asked for when no
    // live car is left.
    if (any) DrawPlatform::getInstanse()->ReleaseSelf();
    TouchController* touch = TouchController::instance.get();
    for (const auto& c : list_Cars) {
        if (!c) continue;
        if (touch && c->script_TouchObject) touch->RemoveObject(c->script_TouchObject.get());
        c->node().destroy();
    }
    list_Cars.clear();
}

void Cars_Controller::LoadingResources() { startRoutine(CarsLoading::Resources(eng::Ref<Cars_Controller>(this))); }

void Cars_Controller::LoadingCars(std::vector<int> carsID) {
    startRoutine(CarsLoading::Cars(eng::Ref<Cars_Controller>(this), std::move(carsID)));
}

} // namespace game
