#pragma once

#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/scene_object.h"

namespace game {

// A pool of copies of one template object (a prototype or a live scene object), all named objectName and
// kept under parent. A copy is free while it is not active in the scene. The pool never destroys a copy.
class TemplatePool {
   public:
    std::vector<engine::Ref<engine::SceneObject>> objects;  // in creation order
    engine::Ref<engine::SceneObject> templateObject;
    std::string objectName;
    engine::Ref<engine::SceneObject> parent;

    // Makes count free copies (none for count <= 0); an empty name gives "ObjectName".
    TemplatePool(engine::SceneObject* templateObject, int count, std::string name, engine::Transform* parent);

    // The first free copy, activated; with none, a new copy, returned active. A copy that is active itself
    // under an inactive parent counts as free and comes back so. Destroyed copies still listed are dropped
    // with a warning. None (with an error) when the template is gone.
    engine::SceneObject* Get();
    // Back under parent, renamed and deactivated; the list is not changed.
    void Return(engine::SceneObject* object);
    // Off the list; the object is untouched.
    void Remove(engine::SceneObject* object);

   private:
    engine::SceneObject* MakeCopy();
};

using GameObjectPool = TemplatePool;

}  // namespace game
