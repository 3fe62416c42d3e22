#pragma once

#include <vector>

#include "platform/base/event.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace engine::ui {

// Multicast pointer events of one object, for code that does not derive a handler. Handlers run in the
// order added; each event's add returns a token for remove.
class Listener : public ComponentT<Listener>, public PointerHandler {
   public:
    // The object's listener, added when missing (null for a null object).
    static Listener* get(SceneObject* object);
    // Active, enabled listeners across every loaded scene (kept objects included), in listing order.
    static std::vector<Listener*> allActive();

    Event<SceneObject*> onClickEvent;
    Event<SceneObject*, bool> onPressEvent;
    Event<SceneObject*, Vec2> onDragEvent;
    Event<SceneObject*, SceneObject*> onDropEvent;  // (this object, the dragged one)
    Event<SceneObject*, Vec2> onScrollEvent;

    void clear();

    void onPress(bool down) override { onPressEvent(&object(), down); }
    void onClick() override { onClickEvent(&object()); }
    void onDrag(Vec2 delta) override { onDragEvent(&object(), delta); }
    void onDrop(SceneObject* dragged) override { onDropEvent(&object(), dragged); }
    void onScroll(Vec2 delta) override { onScrollEvent(&object(), delta); }
};

}  // namespace engine::ui
