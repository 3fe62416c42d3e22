/*
 * Checks how touches and the mouse are turned into press, release, click, drag and drop
 * notifications, and which object receives them. Two widgets side by side carry logs that append
 * each notification to a shared event list, and tests compare that list exactly, so order matters
 * as much as content. Other tests cover the choice of target by camera, panel and widget depth,
 * clip regions and the fall-through object, and how dispatch copes with handlers that throw or
 * targets that are destroyed. Frames have to run after input for the notifications to arrive.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/input/hit_test.h"
#include "platform/ui/listener.h"
#include "platform/ui/panel.h"
#include "platform/ui/ui_system.h"
#include "ui_fixture.h"

namespace engine::ui::testing {
namespace {

using Events = std::vector<std::string>;

class Dispatch : public UiFixture {
   public:
    Dispatch() {
        a = widgetAt("A", kA, {60, 60});
        b = widgetAt("B", kB, {60, 60});
        logA = logOn(a);
        logOn(b);
        frames();
    }
    EventCamera* eventCamera() { return root->object().getInChildren<EventCamera>(); }

    // With 60 px sides, A covers x from 370 to 430 and B from 470 to 530. The offsets in the
    // scripts rely on these edges and on the 40 px gap between them.
    static constexpr Vec2 kA{400, 360};
    static constexpr Vec2 kB{500, 360};
    Widget* a = nullptr;
    Widget* b = nullptr;
    PointerLog* logA = nullptr;
};

// One scenario: run sends input and frames, and expected is the complete log in order. A line
// names the receiver first; touches appear by their id and the mouse as -1.
struct Script {
    const char* name;
    std::function<void(Dispatch&, Headless&)> run;
    Events expected;
};

// All scripts share one fixture, so each must release what it pressed. Any further setting that a
// script changes needs a reset in the loop at the end.
TEST_F(Dispatch, PointerRules) {
    const Vec2 A = kA;
    const Script scripts[] = {
        {"tap",
         [&](Dispatch& f, Headless& h) {
             h.touchDown(0, A.x, A.y);
             f.frames();
             h.touchUp(0, A.x, A.y);
             f.frames();
         },
         {"A press 0", "A release 0 over", "A click 0"}},
        {"touch moved 20 px still clicks",
         [&](Dispatch& f, Headless& h) {
             // Starting 10 px left of the centre and ending 10 px right of it keeps both points on
             // A, and 20 px is too short to start a touch drag.
             h.touchDown(0, A.x - 10, A.y);
             f.frames();
             h.touchMove(0, A.x + 10, A.y);
             f.frames();
             h.touchUp(0, A.x + 10, A.y);
             f.frames();
         },
         {"A press 0", "A release 0 over", "A click 0"}},
        {"dragged 100 px onto B",
         [&](Dispatch& f, Headless& h) {
             h.touchDown(0, A.x, A.y);
             f.frames();
             // Steps of 25 px: the first is still below the touch threshold, the second (50 px)
             // starts the drag and reports the first "drag", and the last two report one each.
             // That makes three drags from four moves.
             for (int i = 1; i <= 4; ++i) {
                 h.touchMove(0, A.x + 25.f * i, A.y);
                 f.frames();
             }
             h.touchUp(0, A.x + 100, A.y);
             f.frames();
         },
         {"A press 0", "A dragstart", "A drag", "A drag", "A drag", "A release 0 off", "A dragend",
          "B drop A"}},
        {"released off A",
         [&](Dispatch& f, Headless& h) {
             h.touchDown(0, A.x, A.y);
             f.frames();
             // 35 px passes A's edge, 30 px from its centre, but starts no drag. With the 50 px
             // script this puts the touch threshold between 35 and 50 px. Letting go off the
             // object means no click.
             h.touchMove(0, A.x, A.y + 35);
             f.frames();
             h.touchUp(0, A.x, A.y + 35);
             f.frames();
         },
         {"A press 0", "A release 0 off"}},
        {"mouse 6 px with BasedOnDelta clicks",
         [&](Dispatch& f, Headless& h) {
             f.logA->basedOnDeltaInDrag = true;
             h.mouseMove(A.x, A.y);
             h.mouseDown(0, A.x, A.y);
             f.frames();
             // 6 px is enough to start a drag with the mouse, unlike with a touch. With
             // basedOnDeltaInDrag on, such a short drag still ends in a click, sent after the drag
             // end.
             h.mouseMove(A.x + 6, A.y);
             f.frames();
             h.mouseUp(0, A.x + 6, A.y);
             f.frames();
         },
         {"A press -1", "A dragstart", "A drag", "A release -1 over", "A dragend", "A click -1"}},
        {"mouse 30 px with BasedOnDelta does not click",
         [&](Dispatch& f, Headless& h) {
             f.logA->basedOnDeltaInDrag = true;
             // From 385 to 415 the pointer stays on A, so the release is still "over". The click
             // is lost because of the distance and not because the pointer left.
             h.mouseMove(A.x - 15, A.y);
             h.mouseDown(0, A.x - 15, A.y);
             f.frames();
             h.mouseMove(A.x + 15, A.y);
             f.frames();
             h.mouseUp(0, A.x + 15, A.y);
             f.frames();
         },
         {"A press -1", "A dragstart", "A drag", "A release -1 over", "A dragend"}},
        {"mouse dragged past the threshold does not click",
         [&](Dispatch& f, Headless& h) {
             h.mouseMove(A.x, A.y);
             h.mouseDown(0, A.x, A.y);
             f.frames();
             // The same 6 px as in the script with basedOnDeltaInDrag, now with the flag off: once
             // a drag has started, the click is dropped.
             h.mouseMove(A.x + 6, A.y);
             f.frames();
             h.mouseUp(0, A.x + 6, A.y);
             f.frames();
         },
         {"A press -1", "A dragstart", "A drag", "A release -1 over", "A dragend"}},
        {"useTouch off: no press",
         [&](Dispatch& f, Headless& h) {
             f.eventCamera()->useTouch = false;
             h.touchDown(0, A.x, A.y);
             f.frames();
             h.touchUp(0, A.x, A.y);
             f.frames();
         },
         {}},
        {"switched off between press and release",
         [&](Dispatch& f, Headless& h) {
             h.touchDown(0, A.x, A.y);
             f.frames();
             // A press that was already delivered must still be closed. A gets its release, marked
             // "off" although the finger is on it, and so no click.
             f.eventCamera()->useTouch = false;
             h.touchUp(0, A.x, A.y);
             f.frames();
         },
         {"A press 0", "A release 0 off"}},
        {"switched off during a drag: release and drag end, no click",
         [&](Dispatch& f, Headless& h) {
             h.touchDown(0, A.x, A.y);
             f.frames();
             h.touchMove(0, A.x + 50, A.y);
             f.frames();
             // An open drag has to be closed as well, so the drag end follows the release.
             f.eventCamera()->useTouch = false;
             h.touchUp(0, A.x + 50, A.y);
             f.frames();
         },
         {"A press 0", "A dragstart", "A drag", "A release 0 off", "A dragend"}},
        {"two touches on A",
         [&](Dispatch& f, Headless& h) {
             // Both touches go down before the same frames. Each one keeps its own press, so
             // lifting touch 1 clicks without ending touch 0.
             h.touchDown(0, A.x, A.y);
             h.touchDown(1, A.x + 5, A.y);
             f.frames();
             h.touchUp(1, A.x + 5, A.y);
             f.frames();
             h.touchUp(0, A.x, A.y);
             f.frames();
         },
         {"A press 0", "A press 1", "A release 1 over", "A click 1", "A release 0 over", "A click 0"}},
        {"the mouse's own touch is not dispatched twice",
         [&](Dispatch& f, Headless& h) {
             // The expected log has lines for pointer -1 only; a second press under a touch id
             // would make the comparison fail.
             h.mouseMove(A.x, A.y);
             h.mouseDown(0, A.x, A.y);
             f.frames();
             h.mouseUp(0, A.x, A.y);
             f.frames();
         },
         {"A press -1", "A release -1 over", "A click -1"}},
    };
    for (const Script& s : scripts) {
        Dispatch& f = *this;
        // Put back what earlier scripts may have changed, since a leftover useTouch = false would
        // silence all later ones.
        f.events.clear();
        f.logA->basedOnDeltaInDrag = false;
        f.eventCamera()->useTouch = true;
        s.run(f, *host);
        // Extra frames let a late or repeated notification show up in the log before it is
        // compared.
        f.frames(2);
        EXPECT_EQ(f.events, s.expected) << s.name;
        // The empty test comes first because begin() of an empty map must not be dereferenced. An
        // entry may remain after the release, but the first one must no longer hold a pressed
        // object.
        EXPECT_TRUE(UiSystem::current().pointers().empty() ||
                    UiSystem::current().pointers().begin()->second.pressed.get() == nullptr)
            << s.name << ": something stayed pressed";
    }
}

TEST_F(Dispatch, ListenerHandlersRunInOrderAndClear) {
    Events order;
    Listener* l = Listener::get(&a->object());
    // A second get() must return the same listener, or handlers would end up spread over several
    // components.
    EXPECT_EQ(Listener::get(&a->object()), l);
    l->onClickEvent.add([&](SceneObject* o) { order.push_back("first " + o->name()); });
    // add() returns a token for this one handler, and remove() takes it out without disturbing the
    // order of the others.
    auto second = l->onClickEvent.add([&](SceneObject*) { order.push_back("second"); });
    l->onClickEvent.add([&](SceneObject*) { order.push_back("third"); });
    l->onClickEvent.remove(second);
    l->onPressEvent.add([&](SceneObject*, bool down) { order.push_back(down ? "down" : "up"); });
    auto tap = [&] {
        host->touchDown(0, kA.x, kA.y);
        frames();
        host->touchUp(0, kA.x, kA.y);
        frames();
    };
    tap();
    EXPECT_EQ(order, (Events{"down", "up", "first A", "third"}));
    // clear() empties the press event as well as the click event, so the second tap leaves no
    // trace.
    l->clear();
    order.clear();
    tap();
    EXPECT_TRUE(order.empty());
}

TEST_F(Dispatch, CurrentDescribesTheTouchDuringNotifications) {
    struct Probe : ComponentT<Probe>, PointerHandler {
        Current seen;
        Touch copy;
        void onPress(bool down) override {
            // Ignoring the release keeps the values recorded at the press, even if more frames run
            // before they are checked.
            if (!down) return;
            seen = current();
            // current().touch is a pointer that is null again after the notification, so the touch
            // itself is copied here for the later checks.
            copy = *current().touch;
        }
    };
    auto* probe = a->object().add<Probe>();
    // An id other than 0 shows that the touch's own id is passed on, not its position in a list.
    host->touchDown(3, kA.x, kA.y);
    frames();
    EXPECT_EQ(probe->seen.touchId, 3);
    EXPECT_EQ(probe->copy.id, 3);
    EXPECT_EQ(probe->seen.camera.get(), eventCamera());
    EXPECT_NEAR(probe->seen.hitPoint.x, a->transform().position().x, 1e-3f);
    EXPECT_NEAR(probe->seen.hitPoint.y, a->transform().position().y, 1e-3f);
    EXPECT_EQ(probe->copy.pressed.get(), &a->object());
    EXPECT_EQ(current().touch, nullptr);  // only during a notification
    host->touchUp(3, kA.x, kA.y);
    frames();
}

TEST_F(Dispatch, HitOrderByPanelAndWidgetDepth) {
    // C overlaps A with a higher widget depth; D sits in a deeper panel with a lower widget depth.
    Widget* c = widgetAt("C", kA, {40, 40});
    c->setDepth(5);
    logOn(c);
    // Taps A's centre and returns the first log line, which names the object that took the press,
    // or an empty string if nothing did.
    auto press = [&] {
        events.clear();
        host->touchDown(0, kA.x, kA.y);
        frames();
        host->touchUp(0, kA.x, kA.y);
        frames();
        return events.empty() ? std::string() : events.front();
    };
    EXPECT_EQ(press(), "C press 0");
    SceneObject* panelObj = host->world().createObject("Top panel", &root->object());
    panelObj->setLayer(kUiLayer);
    panelObj->add<Panel>()->depth = 2;
    Widget* d = widgetAt("D", kA, {20, 20}, panelObj);
    // Depth -10 is far below C's 5, yet D wins: the panels' depths are compared first, and widget
    // depth decides only within a panel.
    d->setDepth(-10);
    logOn(d);
    EXPECT_EQ(press(), "D press 0");
}

TEST_F(Dispatch, HigherCameraWinsAndFallThroughCatchesMisses) {
    // A second UI on its own layer, drawn and hit-tested by a camera above the first one.
    Root* top = makeRoot("Top Root", 5, 6);
    SceneObject* o = host->world().createObject("E", &top->object());
    o->setLayer(6);
    // The first root turns the pixel kA into a world point, so E lies right over A although it
    // belongs to another root.
    o->transform().setPosition(root->transform().toWorldPoint(Vec3(toUi(kA))));
    auto* e = o->add<Widget>();
    e->setSize(50, 50);
    o->add<BoxCollider>();
    e->resizeCollider();
    // The lowest widget depth here, so E can win only through its camera.
    e->setDepth(-100);
    logOn(e);
    SceneObject* catcher = host->world().createObject("Catcher");
    // The catcher has no collider, so it can be reached only as the fall-through object.
    catcher->add<PointerLog>()->log = &events;
    EventCamera::setFallThrough(catcher);
    frames();
    host->touchDown(0, kA.x, kA.y);
    frames();
    // Touch 0 ends and touch 1 begins before the same frames; the log must show the whole of touch
    // 0 first.
    host->touchUp(0, kA.x, kA.y);
    host->touchDown(1, 900, 600);
    frames();
    host->touchUp(1, 900, 600);
    frames();
    // A release over empty space counts as "over" for the catcher, so it gets a click too.
    EXPECT_EQ(events, (Events{"E press 0", "E release 0 over", "E click 0", "Catcher press 1",
                              "Catcher release 1 over", "Catcher click 1"}));
    EXPECT_EQ(EventCamera::fallThrough(), catcher);
}

TEST_F(Dispatch, ColliderOutsideAPanelClipIsNotHit) {
    SceneObject* panelObj = host->world().createObject("Clip", &root->object());
    panelObj->setLayer(kUiLayer);
    Panel* p = panelObj->add<Panel>();
    p->clipping = Clipping::Clip;
    Vec2 aroundB = toUi(kB);
    // The region is a centre and a size in UI units: 200 units are 93.75 px, so it covers x from
    // about 453 to 547. A ends at 430 and is outside.
    p->setClipRegion({aroundB.x, aroundB.y, 200, 200});  // B only
    a->object().transform().setParent(&panelObj->transform());
    host->touchDown(0, kA.x, kA.y);
    frames();
    host->touchUp(0, kA.x, kA.y);
    frames();
    EXPECT_TRUE(events.empty());
    b->object().transform().setParent(&panelObj->transform());
    host->touchDown(0, kB.x, kB.y);
    frames();
    host->touchUp(0, kB.x, kB.y);
    frames();
    EXPECT_EQ(events, (Events{"B press 0", "B release 0 over", "B click 0"}));
}

TEST_F(Dispatch, EventCamerasArePickProviders) {
    // pick() answers at once from the cameras, without any touch or frame.
    EXPECT_EQ(input::pick(kA), &a->object());
    EXPECT_EQ(input::pick({900, 600}), nullptr);
    SceneObject* catcher = host->world().createObject("Catcher");
    EventCamera::setFallThrough(catcher);
    EXPECT_EQ(input::pick({900, 600}), catcher);
    eventCamera()->useTouch = false;  // a camera that takes no touches reports nothing
    EXPECT_EQ(input::pick(kA), catcher);
}

TEST_F(Dispatch, DestroyedWhilePressedIsSafe) {
    host->touchDown(0, kA.x, kA.y);
    frames();
    // A disappears while touch 0 still holds it. The move and release over B must then reach
    // nobody: no release or drag end for A, and no drop on B.
    host->world().destroyNow(&a->object());
    host->touchMove(0, kB.x, kB.y);
    frames();
    host->touchUp(0, kB.x, kB.y);
    frames();
    EXPECT_EQ(events, (Events{"A press 0"}));
}

TEST_F(Dispatch, ThrowingHandlerIsLoggedAndDispatchGoesOn) {
    struct Thrower : ComponentT<Thrower>, PointerHandler {
        // Throws on press and release alike. A's log must still be complete, so an exception may
        // stop neither the other handlers nor the later notifications.
        void onPress(bool) override { throw std::runtime_error("boom"); }
    };
    a->object().add<Thrower>();
    host->touchDown(0, kA.x, kA.y);
    frames();
    host->touchUp(0, kA.x, kA.y);
    frames();
    EXPECT_EQ(events, (Events{"A press 0", "A release 0 over", "A click 0"}));
    // One tap calls onPress twice, so more than one exception may be logged.
    EXPECT_GE(host->capture().count(log::Kind::Exception), 1);
}

}  // namespace
}  // namespace engine::ui::testing
