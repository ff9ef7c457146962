#pragma once
// Marks a pooled object with its pool and template index.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ObjectPoolControllerList;

class ObjectPoolItemList : public eng::Component {
public:
    eng::Ref<eng::Node> _transform;
    eng::Ref<ObjectPoolControllerList> objectPool;
    int objectPrefabId = -1;
};

} // namespace game
