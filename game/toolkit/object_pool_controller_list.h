#pragma once
// A pool of objects per template: taken objects come from the free list or are
// built fresh; returned ones are deactivated or parked far away.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class ObjectPoolItemList;

class ObjectPoolControllerList : public eng::Component {
public:
    enum class HIDE_TYPE : int { setactive = 0, position = 1 };

    HIDE_TYPE hideType = HIDE_TYPE::setactive;
    eng::Ref<eng::Node> _transform;
    /// The templates by resource path; a template's index is its object id.
    std::vector<std::string> prefabObjectList;

    std::vector<std::vector<eng::Ref<ObjectPoolItemList>>>& List_ObjectArray();

    ObjectPoolItemList* getObject();
    ObjectPoolItemList* getObject(int objectId);
    /// By template path; null when it is not one of the templates.
    ObjectPoolItemList* getObject(const std::string& item);
    virtual ObjectPoolItemList* getExistObject(int objectId);
    virtual ObjectPoolItemList* getNewObject(int objectId);
    virtual ObjectPoolItemList* addObject(ObjectPoolItemList* obj, int objectId, bool isActive);
    virtual ObjectPoolItemList* addObject(ObjectPoolItemList* obj, int objectId);
    virtual ObjectPoolItemList* addObject(ObjectPoolItemList* obj);

private:
    eng::Node& Transform();
    std::vector<std::vector<eng::Ref<ObjectPoolItemList>>> list_ObjectArray;
};

} // namespace game
