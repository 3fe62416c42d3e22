/*
 * Checks which object a screen point picks by adding one source at a time and asking again. Hit
 * providers come first, the higher order number before the lower, then the world pick, then the
 * fall-through object. A source that returns null passes the point on.
 */
#include "platform/input/hit_test.h"

#include <gtest/gtest.h>

#include "platform/engine/headless.h"

using namespace engine;

namespace {

TEST(Pick, ProvidersThenTheWorldThenTheFallThrough) {
    Headless h;
    SceneObject* button = createObject("Button");
    SceneObject* front = createObject("Front");
    SceneObject* ground = createObject("Ground");
    SceneObject* catcher = createObject("TouchCatcher");
    auto over = [](SceneObject* o, float maxX) {
        return [o, maxX](Vec2 p) { return p.x < maxX ? o : nullptr; };
    };
    EXPECT_EQ(input::pick({5, 5}), nullptr);
    input::setPickFallThrough(catcher);
    EXPECT_EQ(input::pick({5, 5}), catcher);
    input::setWorldPick(over(ground, 300));
    EXPECT_EQ(input::pick({5, 5}), ground);
    auto low = input::addHitProvider(0, over(button, 100));
    input::addHitProvider(10, over(front, 50));
    struct Case {
        float x;
        SceneObject* hit;
    } cases[] = {{10, front}, {70, button}, {200, ground}, {400, catcher}};
    // The regions nest: 10 is inside all three and goes to front, 70 is past front's limit of 50,
    // and 400 is past them all.
    for (auto& c : cases) EXPECT_EQ(input::pick({c.x, 5}), c.hit) << c.x;
    input::removeHitProvider(low);
    EXPECT_EQ(input::pick({70, 5}), ground);
    // An event camera on the main camera stands for it: no look through the main camera.
    input::addHitProvider(-5, over(nullptr, 0), true);
    EXPECT_EQ(input::pick({200, 5}), catcher);
    // A destroyed fall-through object must no longer be returned.
    destroyNow(catcher);
    EXPECT_EQ(input::pick({200, 5}), nullptr);
}

}  // namespace
