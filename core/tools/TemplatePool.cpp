/*
 * Hands out copies of a template and makes a new one when none is free. There is no separate list
 * of free copies: being inactive is the only mark, so Return deactivates a copy and Get finds it
 * again by scanning from the oldest. The list holds Refs, which lets Get notice copies that were
 * destroyed elsewhere.
 */
#include "core/tools/TemplatePool.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace game {

TemplatePool::TemplatePool(engine::SceneObject* templateObject_, int count, std::string name,
                           engine::Transform* parent_)
    : templateObject(templateObject_),
      objectName(name.empty() ? std::string("ObjectName") : std::move(name)),
      parent(parent_ ? &parent_->object() : nullptr) {
    for (int i = 0; i < count; ++i) {
        engine::SceneObject* copy = MakeCopy();
        // Stops at the first failure, so a missing template logs one error instead of one for each
        // copy.
        if (!copy) break;
        copy->setActive(false);
    }
}

engine::SceneObject* TemplatePool::MakeCopy() {
    engine::SceneObject* source = templateObject.get();
    if (!source || source->destroyPending()) {
        engine::log::error("TemplatePool: the template is missing or destroyed");
        return nullptr;
    }
    engine::SceneObject* copy = engine::instantiate(source, engine::Vec3::zero(), engine::Quat::identity());
    if (!copy) return nullptr;
    copy->setName(objectName);
    if (engine::SceneObject* p = parent.get()) copy->transform().setParent(&p->transform(), true);
    objects.emplace_back(copy);
    return copy;
}

engine::SceneObject* TemplatePool::Get() {
    for (size_t i = 0; i < objects.size();) {
        engine::SceneObject* o = objects[i].get();
        if (!o || o->destroyPending()) {
            engine::log::warning("TemplatePool: dropped a destroyed copy");
            // The index stays put after the erase, because the next entry has moved into this
            // slot.
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (!o->isActiveInTree()) {
            o->setActive(true);
            return o;
        }
        ++i;
    }
    engine::SceneObject* copy = MakeCopy();
    if (copy) copy->setActive(true);
    return copy;
}

void TemplatePool::Return(engine::SceneObject* object) {
    if (!object || object->destroyed()) return;
    engine::SceneObject* p = parent.get();
    // Without a parent the object is detached from whatever holds it now. The object is not looked
    // up in the list, so one taken off by Remove is handled the same way.
    object->transform().setParent(p ? &p->transform() : nullptr, true);
    object->setName(objectName);
    object->setActive(false);
}

void TemplatePool::Remove(engine::SceneObject* object) {
    engine::Ref<engine::SceneObject> ref(object);
    auto it = std::find(objects.begin(), objects.end(), ref);
    if (it != objects.end()) objects.erase(it);
}

}  // namespace game
