#pragma once
// The car catalogue: the car templates (ids 1..N), the live cars kept between
// levels, and the two loading routines of the car images (one request in
// flight per routine, images fetched strictly one after another).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/flow/i_cars_catalogue.h"

namespace eng {
class IHttp;
}

namespace game {

class Car_General;

class Cars_Controller : public eng::Component, public ICarsCatalogue {
public:
    static eng::Ref<Cars_Controller> instance;
    /// The shared wheel images the resource routine loads.
    static constexpr const char* kVehicleTires[] = {"wheel"};

    std::function<void()> OnCarsController_LoadingResources_Complete;
    std::function<void()> OnCarsController_LoadingCars_Complete;

    eng::Ref<eng::Node> _transform; ///< the parent of the idle cars
    /// Resource paths of the car templates, one per car id (scene data).
    std::vector<std::string> list_CarsPrefabPath;
    /// The templates as inactive car objects, made at Init from list_CarsPrefabPath.
    std::vector<eng::Ref<Car_General>> list_CarsPrefab;
    std::vector<eng::Ref<Car_General>> list_Cars;
    /// Where images are fetched from (the program's HTTP client).
    eng::IHttp* http = nullptr;

    /// Publishes the instance and makes the template objects.
    void Init() override;
    int GetCarsCount() const { return static_cast<int>(list_CarsPrefab.size()); }
    Car_General* GetPrefabCar(int carID) const;
    /// The live car, activated; made from its template on first request.
    Car_General* GetCar(int carID);
    Car_General* CreateCar(int carID);
    Car_General* GetCarSelected();
    Car_General* GetCarRnd();
    int GetCarRndID();
    /// Back to the idle pool, stopped and with its callbacks cleared; it keeps its paint.
    void AddCar(Car_General* car);
    void AddCarsAll() override;
    void ReleaseParkedCars() override;
    void ReleaseUnshownImages() override;
    /// Destroys every live car; a new drawing plug-in object follows when there were any.
    void Release();
    void LoadingResources();
    void LoadingCars(std::vector<int> carsID);

    /// Requests answered so far by the two routines (for the frame-time check).
    int RequestsDone() const { return requestsDone; }

protected:
    void onDestroy() override;

private:
    eng::Node& Transform();
    friend struct CarsLoading;
    int requestsDone = 0;
};

} // namespace game
