/*
 * Checks a pickup that bursts into a ring of stars when the player's car touches it, and a spawner
 * that puts copies of a template on distinct points. The star tests hand a contact straight to
 * onOverlap, then step frames while the ring opens, the stars travel and hide, and the pickup
 * destroys itself. The spawner tests place the points 10 units apart, so the x of a copy tells
 * which point it took. Both kinds of object need one frame after they are built before their
 * results can be read.
 */
#include <cmath>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/pickups/SpwanCamera.h"
#include "race/pickups/startPs.h"
#include "tests/race/race_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace racetest {
namespace {

class StarTest : public RaceWorld {
   protected:
    // A pickup at (x, 0) whose star model is its child, with a trigger and sprites.
    game::startPs* makeStarPickup(float x, int changeAngle = 15) {
        engine::SceneObject* o = engine::createObject("StarPickup");
        o->transform().setPosition({x, 0, 0});
        o->add<engine::SpriteRenderer>();
        o->add<engine::BoxCollider>()->setTrigger(true);
        engine::SceneObject* model = engine::createObject("Star", o);
        model->add<engine::SpriteRenderer>();
        model->add<engine::BoxCollider>()->setTrigger(true);
        // circleModel and changeAngle are set after the component is added, so the tests run a
        // frame before touching the star, which lets its start-up see both.
        auto* star = o->add<game::startPs>();
        star->circleModel = model;
        star->changeAngle = changeAngle;
        return star;
    }
    // The car's object must have a collider, because the result of the lookup is dereferenced
    // without a check.
    void touch(game::startPs* star, engine::Component* car) {
        star->onOverlap(engine::Phase::Enter, *car->object().get<engine::Collider>());
    }
    // Gives degrees from -180 to 180, counter-clockwise from the positive x axis. Compare two such
    // angles only after wrapping their difference.
    static float angleOf(const engine::Vec3& p, const engine::Vec3& c) {
        return std::atan2(p.y - c.y, p.x - c.x) * 180 / std::numbers::pi_v<float>;
    }
};

TEST_F(StarTest, TheRingHasOneStarPerAngleStepAndTurnsByTheRemainder) {
    struct Row {
        int changeAngle, stars;
        float turnPerStep;
    };
    // 360 / 15 gives 24 stars with nothing left over. 360 / 7 gives 51 stars and leaves 3 degrees,
    // which shows as a turn of -3. An angle of 0 cannot divide the circle, so it logs a line and
    // ends up with 24 stars, as 15 does.
    for (Row row : {Row{15, 24, 0}, Row{7, 51, -3}, Row{0, 24, 0}}) {
        SCOPED_TRACE(row.changeAngle);
        h().clearLogs();
        game::startPs* star = makeStarPickup(0, row.changeAngle);
        runFrames(1);
        EXPECT_EQ(star->starCount, row.stars);
        EXPECT_EQ(logCount("startPs: changeAngle"), row.changeAngle <= 0 ? 1 : 0);
        touch(star, makePlayer(500));
        ASSERT_EQ(star->startTs.size(), static_cast<size_t>(row.stars));
        runFrames(1);  // second ring step: radius 0.4
        engine::Vec3 c = star->circleModel->transform().position();
        // Read back from the component and not from the row, since a row of 0 has to use the step
        // that start-up chose in its place.
        float step = static_cast<float>(star->changeAngle);
        for (int i = 0; i < 3; ++i) {
            engine::Vec3 p = star->startTs[static_cast<size_t>(i)]->transform().position();
            EXPECT_NEAR((p - c).length(), 0.4f, 1e-4f);
            // For a step of 7, the first three stars are expected at -3, 4 and 11 degrees.
            float expected = std::remainder(row.turnPerStep + step * static_cast<float>(i), 360.f);
            // Wrapping the difference keeps angles on either side of the seam close together:
            // 359.99 against 0 counts as -0.01, not as almost a full turn.
            EXPECT_NEAR(std::remainder(angleOf(p, c) - expected, 360.f), 0, 1e-2f) << "star " << i;
            EXPECT_FLOAT_EQ(star->startTs[static_cast<size_t>(i)]->transform().localScale().x, 0.3f);
            // The model has a trigger collider but its copies must not, or the ring stars could
            // cause contacts of their own.
            EXPECT_EQ(star->startTs[static_cast<size_t>(i)]->get<engine::Collider>(), nullptr);
        }
        engine::destroyNow(&star->object());
    }
}

TEST_F(StarTest, ARivalDoesNotTriggerAndTwoPickupsShareOneParent) {
    game::startPs* a = makeStarPickup(0);
    game::startPs* b = makeStarPickup(50);
    runFrames(1);
    // Whichever pickup starts first, the other has to reuse its parent object instead of making a
    // second one.
    EXPECT_EQ(a->starsParent.get(), b->starsParent.get());
    EXPECT_EQ(a->starsParent->name(), "StartsParent");
    touch(a, makeRival(0));
    EXPECT_FALSE(a->collected);
    EXPECT_TRUE(a->startTs.empty());
    EXPECT_TRUE(a->object().get<engine::SpriteRenderer>()->enabled());
}

TEST_F(StarTest, StarsHideOnArrivalAndThePickupGoesAfterTheLast) {
    game::startPs* star = makeStarPickup(0);
    game::CarParent* player = makePlayer(30);
    runFrames(1);
    touch(star, player);
    EXPECT_FALSE(star->object().get<engine::SpriteRenderer>()->enabled());
    // A Ref turns false once its object is destroyed, so it can still be tested afterwards. The
    // raw star pointer must not be used after that.
    engine::Ref<engine::SceneObject> pickup = &star->object();
    // Copied out because startTs belongs to the component, which goes away together with the
    // pickup.
    std::vector<engine::Ref<engine::SceneObject>> stars(star->startTs.begin(), star->startTs.end());
    bool sawPartialArrival = false;
    for (int frame = 0; frame < 400 && pickup; ++frame) {
        runFrames(1);
        int hidden = 0;
        for (auto& s : stars)
            if (s && !s->isActiveSelf()) ++hidden;
        // Looked at after each frame, since the state with some stars hidden and others still
        // flying lasts only a short while. It proves that the pickup waits for the last star.
        if (pickup && hidden > 0 && hidden < static_cast<int>(stars.size())) sawPartialArrival = true;
    }
    EXPECT_TRUE(sawPartialArrival);
    EXPECT_FALSE(pickup);
    runFrames(1);
    for (auto& s : stars) EXPECT_FALSE(s);
}

TEST_F(StarTest, WithNoPlayerObjectTheStarsGoAfterTheRing) {
    game::startPs* star = makeStarPickup(0);
    game::CarParent* player = makePlayer(30);
    runFrames(1);
    player->object().setTag("Wheel");  // the toucher counts, but nothing is tagged "Player"
    touch(star, player);
    engine::Ref<engine::SceneObject> pickup = &star->object();
    runSeconds(1.3);
    EXPECT_FALSE(pickup);
}

class SpawnerTest : public RaceWorld {
   protected:
    game::SpwanCamera* makeSpawner(int points, int count) {
        engine::SceneObject* o = engine::createObject("SpwanCamera");
        for (int i = 0; i < points; ++i)
            engine::createObject("Point" + std::to_string(i), o)
                ->transform()
                .setPosition({10.f * static_cast<float>(i), 1, 0});
        auto* spawner = o->add<game::SpwanCamera>();
        spawner->count = count;
        spawner->CameraPrefab = codeTemplate("CameraPickup", engine::makePrototype("CameraPickup"));
        return spawner;
    }
    static std::set<float> copiesAt(game::SpwanCamera* s) {
        std::set<float> xs;
        // Copies and points are both children of the spawner, so the name prefix tells them apart.
        // The set merges equal x values: two copies on one point would lower the count and fail
        // the test.
        for (engine::Transform* child : s->transform().children())
            if (child->object().name().rfind("CameraPickup", 0) == 0) xs.insert(child->position().x);
        return xs;
    }
};

TEST_F(SpawnerTest, CopiesGoToDistinctPointsAndTooHighACountIsGuarded) {
    struct Row {
        int points, count, copies, logs;
    };
    // A count equal to the number of points is still allowed and logs nothing. Asking for 5 copies
    // on 2 points gives 2 copies and one line.
    for (Row row : {Row{5, 3, 3, 0}, Row{4, 4, 4, 0}, Row{2, 5, 2, 1}}) {
        h().clearLogs();
        game::SpwanCamera* spawner = makeSpawner(row.points, row.count);
        runFrames(1);
        std::set<float> xs = copiesAt(spawner);
        EXPECT_EQ(static_cast<int>(xs.size()), row.copies) << row.points << " points, count " << row.count;
        // Points lie at 0, 10, 20 and so on, so a remainder of 0 means that the copy sits on a
        // point.
        for (float x : xs) EXPECT_EQ(std::fmod(x, 10.f), 0.f);
        EXPECT_EQ(logCount("is above the number of points"), row.logs);
        engine::destroyNow(&spawner->object());
    }
}

}  // namespace
}  // namespace racetest
