/*
 * Hands out objects made from a list of prefabs and takes them back for reuse. Each prefab has its
 * own list of free objects, found by the same index. A request takes a free object first and
 * instantiates one only when none is left; a new object is tagged with its pool and index so that
 * it can later be returned without naming them.
 */
#include "game/toolkit/object_pool_controller_list.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/world.h"
#include "game/toolkit/object_pool_item_list.h"

namespace game {

eng::Node& ObjectPoolControllerList::Transform() {
    if (!_transform) _transform = eng::Ref<eng::Node>(&node());
    return *_transform;
}

std::vector<std::vector<eng::Ref<ObjectPoolItemList>>>& ObjectPoolControllerList::List_ObjectArray() {
    // Grows the free lists to match the prefabs, so an index checked against prefabObjectList is
    // also valid here. It never shrinks them, which keeps the objects already stored.
    if (list_ObjectArray.size() < prefabObjectList.size()) list_ObjectArray.resize(prefabObjectList.size());
    return list_ObjectArray;
}

ObjectPoolItemList* ObjectPoolControllerList::getObject() {
    if (prefabObjectList.empty()) return nullptr;
    return getObject(node().world().random().range(0, static_cast<int>(prefabObjectList.size())));
}

ObjectPoolItemList* ObjectPoolControllerList::getObject(int objectId) {
    if (objectId < 0 || objectId >= static_cast<int>(prefabObjectList.size())) return nullptr;
    ObjectPoolItemList* obj = getExistObject(objectId);
    if (!obj) obj = getNewObject(objectId);
    // An object returned as inactive is switched on here. One hidden by position is not moved
    // back, so the caller has to place it.
    if (obj && !obj->node().activeSelf()) obj->node().setActive(true);
    return obj;
}

ObjectPoolItemList* ObjectPoolControllerList::getObject(const std::string& item) {
    // With duplicate names the first entry is used.
    auto it = std::find(prefabObjectList.begin(), prefabObjectList.end(), item);
    if (it == prefabObjectList.end()) return nullptr;
    return getObject(static_cast<int>(it - prefabObjectList.begin()));
}

ObjectPoolItemList* ObjectPoolControllerList::getExistObject(int objectId) {
    auto& free = List_ObjectArray()[static_cast<std::size_t>(objectId)];
    // Takes the object that has waited longest. Entries whose object has been destroyed are
    // dropped on the way, so null means that no usable one is left.
    while (!free.empty()) {
        eng::Ref<ObjectPoolItemList> r = free.front();
        free.erase(free.begin());
        if (r) return r.get();
    }
    return nullptr;
}

ObjectPoolItemList* ObjectPoolControllerList::getNewObject(int objectId) {
    eng::Node* n = node().world().instantiate(prefabObjectList[static_cast<std::size_t>(objectId)], &Transform());
    if (!n) return nullptr;
    ObjectPoolItemList* item = n->get<ObjectPoolItemList>();
    // A prefab without the item component gets one, since the pool needs it to carry the tag.
    if (!item) item = n->add<ObjectPoolItemList>();
    item->_transform = eng::Ref<eng::Node>(n);
    item->objectPool = eng::Ref<ObjectPoolControllerList>(this);
    item->objectPrefabId = objectId;
    return item;
}

ObjectPoolItemList* ObjectPoolControllerList::addObject(ObjectPoolItemList* obj, int objectId, bool isActive) {
    if (!obj || objectId < 0 || objectId >= static_cast<int>(prefabObjectList.size())) return obj;
    // A second return of an object already in the pool is ignored: it would be handed out twice.
    for (const auto& free : List_ObjectArray())
        if (std::any_of(free.begin(), free.end(), [&](const auto& r) { return r.get() == obj; })) return obj;
    // In position mode the object is moved far away and its active state is left alone, so
    // isActive has no effect.
    if (hideType == HIDE_TYPE::position) obj->node().setPosition({1000, 1000, 1000});
    else if (obj->node().activeSelf() != isActive) obj->node().setActive(isActive);
    obj->node().setParent(&Transform());
    // Stored under the given index, which should match the object's prefab: a later request for
    // that index returns whatever lies in this list.
    List_ObjectArray()[static_cast<std::size_t>(objectId)].push_back(eng::Ref<ObjectPoolItemList>(obj));
    return obj;
}

ObjectPoolItemList* ObjectPoolControllerList::addObject(ObjectPoolItemList* obj, int objectId) {
    return addObject(obj, objectId, false);
}

ObjectPoolItemList* ObjectPoolControllerList::addObject(ObjectPoolItemList* obj) {
    return obj ? addObject(obj, obj->objectPrefabId) : nullptr;
}

} // namespace game
