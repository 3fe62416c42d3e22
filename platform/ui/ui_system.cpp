/*
 * Turns mouse and touch input into PointerHandler calls on scene objects, once per frame from an
 * InputDispatch hook. dispatchFrame() feeds each button and finger through press(), move() and
 * release(), which find the object below with hitTest() and call its handlers through notify(). A
 * pointer stays bound to the object it pressed until release, wherever it moves. pointers_ holds
 * the state of pointers that are down, and records_ the camera and point of their latest hit,
 * under the same ids. Handlers may destroy objects, so targets are kept as Ref and read again
 * after each call.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/input/hit_test.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/time/runtime.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/panel.h"
#include "platform/ui/root.h"
#include "platform/ui/widget.h"

namespace engine::ui {
namespace {

Current gCurrent;

// Sets ui::current for the length of one notification.
class CurrentScope {
   public:
    // The whole earlier value is saved, so a notification sent from inside a handler gives the
    // outer handler its own touch back when it ends.
    CurrentScope(Touch& t, EventCamera* camera, const Vec3& point) : saved_(gCurrent) {
        gCurrent.touch = &t;
        gCurrent.touchId = t.id;
        gCurrent.camera = camera;
        gCurrent.hitPoint = point;
    }
    ~CurrentScope() { gCurrent = saved_; }
    CurrentScope(const CurrentScope&) = delete;
    CurrentScope& operator=(const CurrentScope&) = delete;

   private:
    Current saved_;
};

float dragThreshold(const EventCamera* c, bool mouse) {
    // Without a camera to ask, a mouse drag needs more than 4 pixels and a finger more than 40.
    if (!c) return mouse ? 4.f : 40.f;
    return mouse ? c->mouseDragThreshold : c->touchDragThreshold;
}
float clickThreshold(const EventCamera* c, bool mouse) {
    if (!c) return mouse ? 10.f : 40.f;
    return mouse ? c->mouseClickThreshold : c->touchClickThreshold;
}

bool takes(const EventCamera& c, bool mouse) { return mouse ? c.useMouse : c.useTouch; }

}  // namespace

const Current& current() { return gCurrent; }

UiSystem& UiSystem::current() { return Runtime::current().service<UiSystem>(); }

UiSystem* UiSystem::find() {
    return Runtime::exists() ? Runtime::current().findService<UiSystem>() : nullptr;
}

UiSystem::UiSystem() {
    // Before the gesture recogniser, which shares the phase.
    hook_ = Runtime::current().addPhaseHook(
        FramePhase::InputDispatch, [this] { dispatchFrame(); }, hook_order::kUiDispatch);
}

UiSystem::~UiSystem() {
    // The hook captures this, so it must not outlive the system. The runtime may already be gone,
    // and then there is nothing to remove it from.
    if (Runtime::exists()) Runtime::current().removePhaseHook(hook_);
}

void UiSystem::hitsOf(const EventCamera& ec, Vec2 screenPoint, std::vector<colliders::Hit>& out) const {
    out.clear();
    Camera* cam = ec.camera();
    if (!cam) return;
    // A camera that covers part of the screen takes no input outside that part.
    if (!cam->pixelRect().contains(screenPoint)) return;
    Ray ray = cam->screenPointToRay(screenPoint);
    float reach = cam->farClip;
    if (cam->orthographic) {
        // Orthographic cameras draw on both sides of their near plane, so they take hits there too.
        ray.origin = ray.origin - ray.direction * cam->farClip;
        // The start moved back by farClip, so doubling the reach keeps the far end where it was.
        reach = cam->farClip * 2;
    }
    std::vector<colliders::Hit> raw;
    colliders::rayHits(ray, reach, ec.eventMask, raw);
    struct Ranked {
        colliders::Hit hit;
        bool widget;
        int panelDepth, widgetDepth;
    };
    std::vector<Ranked> ranked;
    for (const colliders::Hit& h : raw) {
        if (!h.object || !h.object->isActiveInTree()) continue;
        Widget* w = h.object->get<Widget>();
        // A disabled widget counts as no widget: its object ranks as a plain collider, or drops
        // out if the collider is a trigger.
        if (w && !w->enabled()) w = nullptr;
        if (!w && h.isTrigger) continue;
        if (Panel::clippedAway(*h.object, h.point)) continue;
        Panel* p = w ? w->panel() : nullptr;
        ranked.push_back({h, w != nullptr, p ? p->depth : 0, w ? w->depth() : 0});
    }
    // Widgets come before plain colliders whatever the distance, since UI order follows depth and
    // not space: panel depth first, then widget depth, then the nearer hit. A widget in a panel of
    // depth 5 beats a nearer one in a panel of depth 2.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.widget != b.widget) return a.widget;
        if (a.widget) {
            if (a.panelDepth != b.panelDepth) return a.panelDepth > b.panelDepth;
            if (a.widgetDepth != b.widgetDepth) return a.widgetDepth > b.widgetDepth;
        }
        return a.hit.distance < b.hit.distance;
    });
    for (auto& r : ranked) out.push_back(r.hit);
}

HitResult UiSystem::hitTest(Vec2 screenPoint, bool mouse) const {
    HitResult result;
    std::vector<colliders::Hit> hits;
    for (EventCamera* ec : liveEventCameras()) {
        if (!takes(*ec, mouse)) continue;
        // Until something is hit, the result names the first camera that takes this input.
        // Accepted without an object means the pointer is over nothing, which callers send to
        // fallThrough.
        if (!result.accepted) result.camera = ec;
        result.accepted = true;
        hitsOf(*ec, screenPoint, hits);
        if (!hits.empty()) {
            result.object = hits.front().object;
            result.camera = ec;
            result.point = hits.front().point;
            return result;
        }
    }
    return result;
}

void UiSystem::addEventCamera(EventCamera& c) {
    for (auto& r : eventCameras_)
        if (r.get() == &c) return;
    eventCameras_.emplace_back(&c);
}

void UiSystem::removeEventCamera(EventCamera& c) {
    // Entries whose camera no longer exists are swept out on the way.
    std::erase_if(eventCameras_, [&](const Ref<EventCamera>& r) { return !r.get() || r.get() == &c; });
}

// Returns the shared live_ buffer, which the next call refills, so a loop over the result must not
// reach code that calls this again.
const std::vector<EventCamera*>& UiSystem::liveEventCameras() const {
    live_.clear();
    for (const Ref<EventCamera>& r : eventCameras_)
        if (EventCamera* e = r.get(); e && e->isActiveAndEnabled() && e->camera()) live_.push_back(e);
    // Highest camera depth first, ties by object creation, then listing order. An insertion sort: the
    // list is short, keeps its order when nothing changed and needs no buffer.
    auto before = [](EventCamera* a, EventCamera* b) {
        float da = a->camera()->depth, db = b->camera()->depth;
        if (da != db) return da > db;
        return a->object().instanceId() < b->object().instanceId();
    };
    for (size_t i = 1; i < live_.size(); ++i)
        for (size_t j = i; j > 0 && before(live_[j], live_[j - 1]); --j) std::swap(live_[j], live_[j - 1]);
    return live_;
}

void UiSystem::syncPickProviders() {
    Camera* mainCam = Camera::main();
    for (EventCamera* ec : liveEventCameras()) {
        Camera* cam = ec->camera();
        // A provider is registered with a fixed depth, so a changed camera depth means removing it
        // and adding a new one.
        if (ec->pickToken_ != 0 && ec->pickDepth_ == cam->depth) continue;
        if (ec->pickToken_ != 0) input::removeHitProvider(ec->pickToken_);
        Ref<EventCamera> ref(ec);
        ec->pickDepth_ = cam->depth;
        ec->pickToken_ = input::addHitProvider(
            cam->depth,
            [this, ref](Vec2 p) -> SceneObject* {
                EventCamera* e = ref.get();
                // The provider stays registered while its camera is disabled or gone, so that is
                // checked at each pick.
                if (!e || !e->isActiveAndEnabled() || !e->useTouch) return nullptr;
                std::vector<colliders::Hit> hits;
                hitsOf(*e, p, hits);
                return hits.empty() ? nullptr : hits.front().object;
            },
            cam == mainCam);
    }
}

SceneObject* UiSystem::under(Touch& t, Vec2 pos, bool mouse) {
    HitResult h = hitTest(pos, mouse);
    Record& r = records_[t.id];
    // A miss leaves the record alone, so handlers still get the camera and point of the last hit
    // once the pointer has left everything.
    if (h.object) {
        r.camera = h.camera;
        r.point = h.point;
    }
    SceneObject* o = h.object ? h.object : (h.accepted ? fallThrough.get() : nullptr);
    t.current = o;
    return o;
}

// The camera may have been disabled or stopped taking this kind of input since the press;
// release() then gives no click and no drop.
bool UiSystem::cameraTakes(const Touch& t, bool mouse) const {
    EventCamera* c = t.pressCamera.get();
    return c && c->isActiveAndEnabled() && takes(*c, mouse);
}

void UiSystem::notify(Touch& t, SceneObject* target, const char* what, void (*fn)(PointerHandler&, void*),
                      void* arg, const Record* record) {
    if (!target || target->destroyed()) return;
    // The handlers are collected before the first call, because a handler may add, remove or
    // destroy components while the list is being walked. Each one is checked again just before its
    // turn.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    // A copy, so that a handler causing changes to records_ cannot alter what the remaining
    // handlers see.
    Record r = record ? *record : records_[t.id];
    for (auto& ref : handlers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        CurrentScope scope(t, r.camera.get(), r.point);
        World::current().guarded(*c, what, [&] { fn(*h, arg); });
    }
}

void UiSystem::press(Touch& t, Vec2 pos, bool mouse) {
    t.down = true;
    t.pos = pos;
    t.delta = t.totalDelta = {};
    t.dragStarted = false;
    // Set afresh for each press, so a click refused in an earlier one does not carry over.
    t.clickNotification = ClickNotification::Always;
    HitResult h = hitTest(pos, mouse);
    records_[t.id] = {h.camera, h.point};
    if (!h.accepted) {  // no camera takes this input now: no press starts
        t.pressed.reset();
        t.current.reset();
        t.pressCamera.reset();
        return;
    }
    SceneObject* o = h.object ? h.object : fallThrough.get();
    t.pressed = o;
    t.current = o;
    t.pressCamera = h.camera;
    // Called before the object's own onPress, and also with null when nothing was hit and no
    // fallThrough is set.
    pressed(o);
    notify(
        t, o, "onPress", [](PointerHandler& p, void*) { p.onPress(true); }, nullptr);
}

void UiSystem::move(Touch& t, Vec2 pos, bool mouse) {
    Vec2 delta = pos - t.pos;
    if (delta == Vec2{}) return;
    t.pos = pos;
    t.delta = delta;
    // A sum of vectors, not a path length: 30 pixels right and 30 back leave it at zero.
    t.totalDelta += delta;
    if (!t.pressed.get()) return;
    under(t, pos, mouse);
    SceneObject* target = t.pressed.get();
    if (!target) return;
    // With a threshold of 4, moves of 3 and then 2 pixels the same way reach 5 and start the drag.
    // The first onDrag then carries only the last 2.
    if (!t.dragStarted && t.totalDelta.length() > dragThreshold(t.pressCamera.get(), mouse)) {
        t.dragStarted = true;
        // A drag rules out the click unless the mode was changed: BasedOnDelta is left for
        // release() to judge by distance.
        if (t.clickNotification == ClickNotification::Always) t.clickNotification = ClickNotification::Never;
        notify(
            t, target, "onDragStart", [](PointerHandler& p, void*) { p.onDragStart(); }, nullptr);
    }
    if (t.dragStarted)
        notify(
            t, t.pressed.get(), "onDrag",
            [](PointerHandler& p, void* d) { p.onDrag(*static_cast<Vec2*>(d)); }, &delta);
}

void UiSystem::release(Touch& t, Vec2 pos, bool mouse, bool canceled) {
    // The last stretch counts as movement, so it can still start a drag or deliver a final onDrag
    // before the release.
    move(t, pos, mouse);
    t.down = false;
    SceneObject* target = t.pressed.get();
    if (!target) {
        t.pressed.reset();
        return;
    }
    bool live = cameraTakes(t, mouse);
    SceneObject* over = live ? under(t, pos, mouse) : nullptr;
    if (!live) t.current.reset();
    // Each handler below may destroy either object, so both are read through a Ref from here on.
    Ref<SceneObject> overRef(over), targetRef(target);
    // The order is onPress(false), onDragEnd, onDrop, onClick. ScrollView relies on the first of
    // these to end its drag.
    notify(
        t, target, "onPress", [](PointerHandler& p, void*) { p.onPress(false); }, nullptr);
    if (t.dragStarted) {
        notify(
            t, targetRef.get(), "onDragEnd", [](PointerHandler& p, void*) { p.onDragEnd(); }, nullptr);
        if (live && overRef.get() && overRef.get() != targetRef.get()) {
            SceneObject* dragged = targetRef.get();
            notify(
                t, overRef.get(), "onDrop",
                [](PointerHandler& p, void* d) { p.onDrop(static_cast<SceneObject*>(d)); }, dragged);
        }
    }
    bool clickAllowed = t.clickNotification == ClickNotification::Always ||
                        (t.clickNotification == ClickNotification::BasedOnDelta &&
                         t.totalDelta.length() < clickThreshold(t.pressCamera.get(), mouse));
    // A click needs the release over the very object that was pressed; sliding off it before
    // letting go gives none.
    if (live && !canceled && clickAllowed && targetRef.get() && overRef.get() == targetRef.get())
        notify(
            t, targetRef.get(), "onClick", [](PointerHandler& p, void*) { p.onClick(); }, nullptr);
    t.pressed.reset();
}

void UiSystem::dispatchFrame() {
    int w = Device::screenWidth(), h = Device::screenHeight();
    if (w != screenW_ || h != screenH_) {
        // The stored width is negative until the first frame, so learning the initial size is not
        // reported as a resize.
        bool first = screenW_ < 0;
        screenW_ = w;
        screenH_ = h;
        if (!first) {
            // The roots are fitted before screenResized is called, so its listeners meet the new
            // layout, as do the hit tests below.
            for (Root* r : Root::list()) r->fit();
            screenResized();
        }
    }
    syncPickProviders();
    Input& in = Input::current();

    // The mouse: buttons -1, -2, -3 share its position.
    Vec2 mouse = in.mousePosition();
    for (int b = 0; b < 3; ++b) {
        int id = -1 - b;
        auto it = pointers_.find(id);
        if (in.mouseDown(b)) {
            Touch& t = pointers_[id];
            t.id = id;
            press(t, mouse, true);
            it = pointers_.find(id);
        }
        if (it == pointers_.end()) continue;
        Touch& t = it->second;
        if (!t.down) continue;
        // A button no longer held is released even if its up event was missed. Down and up within
        // one frame give a press and a release in the same pass.
        if (in.mouseUp(b) || !in.mouseHeld(b)) {
            release(t, mouse, true, false);
            pointers_.erase(id);
            records_.erase(id);
        } else {
            move(t, mouse, true);
        }
    }
    lastMouse_ = mouse;
    Vec2 wheel = in.wheel();
    if (wheel != Vec2{}) {
        HitResult hit = hitTest(mouse, true);
        SceneObject* o = hit.object ? hit.object : (hit.accepted ? fallThrough.get() : nullptr);
        if (o) {
            // A temporary touch with its own record: scrolling while the left button is held must
            // not disturb the state kept under id -1.
            Touch t;
            t.id = -1;
            t.pos = mouse;
            t.current = o;
            Record r{hit.camera, hit.point};
            notify(
                t, o, "onScroll", [](PointerHandler& p, void* d) { p.onScroll(*static_cast<Vec2*>(d)); },
                &wheel, &r);
        }
    }

    // Fingers; the mouse's own touch is skipped (the mouse is handled as the mouse).
    std::vector<int>& seen = seen_;
    seen.clear();
    for (const engine::Touch& raw : in.touches()) {
        if (raw.fromMouse) continue;
        seen.push_back(raw.id);
        bool ending = raw.phase == TouchPhase::Ended || raw.phase == TouchPhase::Canceled;
        auto it = pointers_.find(raw.id);
        // A finger first seen in the middle of its touch is pressed where it is now. One first
        // seen as it ends is ignored.
        if (raw.phase == TouchPhase::Began || it == pointers_.end()) {
            if (ending && it == pointers_.end()) continue;
            Touch& t = pointers_[raw.id];
            t.id = raw.id;
            press(t, raw.position, false);
            it = pointers_.find(raw.id);
        }
        Touch& t = it->second;
        if (ending) {
            release(t, raw.position, false, raw.phase == TouchPhase::Canceled);
            pointers_.erase(raw.id);
            records_.erase(raw.id);
        } else {
            move(t, raw.position, false);
        }
    }
    // Touches that vanished without an end (input cleared) are released without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // Only fingers have ids of 0 and above; the mouse buttons are negative, do not appear in
        // seen, and must not be released here.
        if (it->first >= 0 && std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            release(it->second, it->second.pos, false, true);
            records_.erase(it->first);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::ui
