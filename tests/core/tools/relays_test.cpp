#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tools/Collider2DEvent.h"
#include "core/tools/VisibleEvent.h"
#include "platform/physics/body2d.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "tests/core/core_fixture.h"

using game::Collider2DEvent;
using game::VisibleEvent;

namespace {

class RelaysTest : public coretest::CoreTest {};

TEST_F(RelaysTest, OneRelayPerObjectHandlersInAddOrderWithTheRelaysObject) {
    auto* car = engine::createObject("Car");
    car->add<engine::BoxCollider>();
    car->add<engine::Body2D>()->setKind(engine::BodyKind::Kinematic);
    auto* wall = engine::createObject("Wall");
    wall->add<engine::BoxCollider>();
    wall->add<engine::Body2D>();
    Collider2DEvent* relay = Collider2DEvent::Get(car);
    ASSERT_EQ(Collider2DEvent::Get(car), relay);
    EXPECT_EQ(car->getAll<Collider2DEvent>().size(), 1u);

    std::vector<std::string> calls;
    relay->Event_ColliderEnter2D.add([&](engine::SceneObject* own, const engine::Collision& c) {
        calls.push_back("first " + own->name() + " " + (c.object ? c.object->name() : "?"));
    });
    relay->Event_ColliderEnter2D.add([&](engine::SceneObject* own, const engine::Collision&) {
        calls.push_back("second " + own->name());
    });
    h().runFor(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first Car Wall", "second Car"}));
}

TEST_F(RelaysTest, CollisionWithOnlyTriggerHandlersRaisesNothing) {
    auto* sensor = engine::createObject("Sensor");
    auto* relay = Collider2DEvent::Get(sensor);
    int triggers = 0;
    relay->Event_TriggerEnter2D.add([&](engine::SceneObject*, engine::Collider*) { ++triggers; });
    engine::Collision collision;
    for (auto phase : {engine::Phase::Enter, engine::Phase::Stay, engine::Phase::Exit})
        relay->onCollide(phase, collision);
    EXPECT_EQ(triggers, 0);
    auto* other = engine::createObject("Other")->add<engine::BoxCollider>();
    std::vector<engine::Collider*> seen;
    relay->Event_TriggerExit2D.add([&](engine::SceneObject* own, engine::Collider* c) {
        EXPECT_EQ(own, sensor);
        seen.push_back(c);
    });
    relay->onOverlap(engine::Phase::Exit, *other);
    EXPECT_EQ(seen, (std::vector<engine::Collider*>{other}));
    EXPECT_EQ(Collider2DEvent::Get(nullptr), nullptr);
}

TEST_F(RelaysTest, VisibilityIsRelayedUntilQuitBegins) {
    auto* sign = engine::createObject("Sign");
    VisibleEvent* relay = VisibleEvent::Get(sign);
    ASSERT_EQ(VisibleEvent::Get(sign), relay);
    int visible = 0, invisible = 0;
    relay->Event_BecameVisible.add([&] { ++visible; });
    relay->Event_BecameInvisible.add([&] { ++invisible; });
    relay->onVisible();
    relay->onInvisible();
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(invisible, 1);
    h().quit();
    EXPECT_FALSE(relay->enabled());
    relay->setEnabled(true);  // even switched on again, nothing passes after quit
    relay->onVisible();
    relay->onInvisible();
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(invisible, 1);
}

}  // namespace
