#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/ref.h"
#include "platform/ui/colliders.h"
#include "platform/ui/pointer.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class EventCamera;

// What lies under a screen point for one kind of input.
struct HitResult {
    SceneObject* object = nullptr;  // the best hit, or null
    EventCamera* camera = nullptr;  // the camera that found it (or the first one that took this input)
    Vec3 point;                     // world point of the hit
    bool accepted = false;          // some event camera takes this kind of input
};

// The toolkit's per-engine state: pointer dispatch in the input-dispatch phase (real time, so it works while
// the time scale is 0), screen-resize notices, and the pick providers of the event cameras.
class UiSystem {
   public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem& current();
    // Null while no engine runs or while it is torn down.
    static UiSystem* find();

    // Camera by camera, highest depth first; real hits only (no fall-through).
    HitResult hitTest(Vec2 screenPoint, bool mouse) const;
    // Hits of one camera, best first.
    void hitsOf(const EventCamera& camera, Vec2 screenPoint, std::vector<colliders::Hit>& out) const;

    // A press began (the pressed object, which may be null); pop-ups and input fields close on it.
    Event<SceneObject*> pressed;
    // The screen size changed; roots and anchors follow.
    Event<> screenResized;

    Ref<SceneObject> fallThrough;

    // Pointers being tracked (mouse buttons -1..-3, touches 0 and up).
    const std::map<int, Touch>& pointers() const { return pointers_; }

    void dispatchFrame();
    void syncPickProviders();

    // Enabled event cameras, in the order they were enabled (EventCamera::list sorts them).
    void addEventCamera(EventCamera& c);
    void removeEventCamera(EventCamera& c);
    const std::vector<Ref<EventCamera>>& eventCameras() const { return eventCameras_; }
    // The enabled ones with an enabled camera in pick order (EventCamera::list); valid until the next call.
    const std::vector<EventCamera*>& liveEventCameras() const;

   private:
    struct Record {
        Ref<EventCamera> camera;
        Vec3 point;
    };
    void press(Touch& t, Vec2 pos, bool mouse);
    void move(Touch& t, Vec2 pos, bool mouse);
    void release(Touch& t, Vec2 pos, bool mouse, bool canceled);
    SceneObject* under(Touch& t, Vec2 pos, bool mouse);
    bool cameraTakes(const Touch& t, bool mouse) const;
    void notify(Touch& t, SceneObject* target, const char* what, void (*fn)(PointerHandler&, void*),
                void* arg, const Record* record = nullptr);

    std::map<int, Touch> pointers_;
    std::map<int, Record> records_;
    uint64_t hook_ = 0;
    int screenW_ = -1, screenH_ = -1;
    Vec2 lastMouse_;
    std::vector<Ref<EventCamera>> eventCameras_;
    mutable std::vector<EventCamera*> live_;
    std::vector<int> seen_;
};

}  // namespace engine::ui
