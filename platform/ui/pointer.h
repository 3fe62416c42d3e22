#pragma once

#include "platform/base/ref.h"
#include "platform/base/vec.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class EventCamera;

enum class ClickNotification { Never, Always, BasedOnDelta };

// One pointer as the toolkit tracks it: mouse buttons -1, -2, -3; touches 0 and up.
struct Touch {
    int id = 0;
    Vec2 pos;         // pixels, origin bottom-left
    Vec2 delta;       // this move
    Vec2 totalDelta;  // since the press
    Ref<SceneObject> pressed;
    Ref<SceneObject> current;  // under the pointer now
    bool dragStarted = false;
    ClickNotification clickNotification = ClickNotification::Always;
    Ref<EventCamera> pressCamera;  // the camera that saw the press
    bool down = false;
    bool isMouse() const { return id < 0; }
};

// What a notification is about: valid while the toolkit dispatches one.
struct Current {
    Touch* touch = nullptr;
    int touchId = 0;
    Ref<EventCamera> camera;  // the event camera that saw the touch
    Vec3 hitPoint;            // world point of the last hit
};
const Current& current();

// Components that take pointer notifications implement this next to their component base.
class PointerHandler {
   public:
    virtual ~PointerHandler() = default;
    virtual void onPress(bool /*down*/) {}
    virtual void onClick() {}
    virtual void onDrag(Vec2 /*delta*/) {}
    virtual void onDragStart() {}
    virtual void onDragEnd() {}
    virtual void onDrop(SceneObject* /*dragged*/) {}
    virtual void onScroll(Vec2 /*delta*/) {}
};

}  // namespace engine::ui
