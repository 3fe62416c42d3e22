/*
 * Tests the road's trigger zones without physics or driving: the fixture builds two segments and
 * calls OnEnter by hand in the order a drive would cause. A move zone on the front segment carries
 * the rear one ahead, and on either segment it releases the rivals held by the stop zone and puts
 * back those the check point has not seen. Stop and check zones keep their lists between calls, so
 * the order of entries decides each result.
 */
#include <string>
#include <vector>

#include "menus/title/MapMoveTrigger.h"
#include "menus/title/TitleManager.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "tests/menus/menu_world.h"
#include "vehicles/AutoCar.h"

namespace menutest {
namespace {

// Two road segments, the title manager, two rivals and zones made in code; entries are scripted.
class Zones : public MenuWorld {
   protected:
    void SetUp() override {
        MenuWorld::SetUp();
        left = engine::createObject("RoadLeft");
        right = engine::createObject("RoadRight");
        // Right starts 337.5 ahead of left, one segment length, which makes left the rear segment
        // at the start of the tests.
        right->transform().setPosition({337.5f, 0, 0});
        engine::SceneObject* m = engine::createObject("TitleManager");
        manager = m->add<game::TitleManager>();
        manager->setEnabled(false);  // no cars: the zones alone
        manager->trans_Left = left;
        manager->trans_Right = right;
        boss = makeRival(100);
        soldier = makeRival(120);
        manager->car_boss = boss;
        manager->car_soldier = soldier;
        player = engine::createObject("Player");
        // The tag, not the object's type, is what lets this bare object stand for the player's
        // car.
        player->setTag("Player");
        stop = zone("Stop", left, 320, true);
        stop->isStopIdle = true;
        check = zone("Check", left, 60, true);
        check->isCheckPoint = true;
        // A child of the left segment, so the reset place travels with it: world x is 40 at first
        // and 675 + 40 = 715 after left has moved.
        engine::SceneObject* reset = engine::createObject("Reset", left);
        reset->transform().setLocalPosition({40, 2, 0});
        check->trans_CarResetPlace = reset;
        // Made last, because moveZone copies the stop and check pointers, which must be set by
        // then.
        moveLeft = moveZone(left, true);
        moveRight = moveZone(right, false);
    }

    // Parents the zone to its segment with a local x, so it moves with the road. isLeft is passed
    // separately from the parent, which lets a test set the two against each other.
    game::MapMoveTrigger* zone(const char* name, engine::SceneObject* seg, float x, bool isLeft) {
        engine::SceneObject* o = engine::createObject(name, seg);
        o->transform().setLocalPosition({x, 0, 0});
        auto* z = o->add<game::MapMoveTrigger>();
        z->titleManager = manager;
        z->isLeft = isLeft;
        return z;
    }
    game::MapMoveTrigger* moveZone(engine::SceneObject* seg, bool isLeft) {
        game::MapMoveTrigger* z = zone("Move", seg, 170, isLeft);
        z->isMapMoveTrigger = true;
        z->stopIdleTrigger = stop;
        z->checkPointTrigger = check;
        return z;
    }
    float leftX() const { return left->transform().position().x; }
    float rightX() const { return right->transform().position().x; }
    // Both halves must agree: the rival is in the stop zone's list and is flagged to idle. A rival
    // missing from the list is not held, whatever its flag says.
    bool held(const game::AutoCar* car) const {
        for (const auto& r : stop->heldRivals)
            if (r.get() == car) return car->needIdle;
        return false;
    }

    engine::SceneObject *left = nullptr, *right = nullptr, *player = nullptr;
    game::TitleManager* manager = nullptr;
    game::AutoCar *boss = nullptr, *soldier = nullptr;
    game::MapMoveTrigger *stop = nullptr, *check = nullptr, *moveLeft = nullptr, *moveRight = nullptr;
};

// Moving the road and tidying up the rivals are separate effects. The rear segment's zone skips
// the first but still does the second, so no rival stays held or left behind.
TEST_F(Zones, ARearSegmentZoneMovesNothingButStillReleasesAndResets) {
    stop->heldRivals.emplace_back(boss);
    boss->needIdle = true;
    moveLeft->OnEnter(*player);  // the left segment is the rear one
    EXPECT_FLOAT_EQ(leftX(), 0);
    EXPECT_FLOAT_EQ(rightX(), 337.5f);
    EXPECT_TRUE(stop->heldRivals.empty());
    EXPECT_FALSE(boss->needIdle);
    EXPECT_NEAR(boss->object().transform().position().x, 40, 1e-4);  // missed the check point
    EXPECT_NEAR(soldier->object().transform().position().y, 2, 1e-4);
}

TEST_F(Zones, TheFrontZoneTwiceInARowMovesTheRearSegmentOnce) {
    // Off-axis values on purpose: a move must set y and z to 0, not just shift x.
    left->transform().setPosition({0, 3, 1});
    moveRight->OnEnter(*player);
    EXPECT_FLOAT_EQ(leftX(), 675);
    EXPECT_EQ(left->transform().position().y, 0);
    EXPECT_EQ(left->transform().position().z, 0);
    // Guards against a double entry. Right (337.5) is now behind left (675), so a second move
    // would tear the road apart.
    moveRight->OnEnter(*player);  // its segment is now the rear one
    EXPECT_FLOAT_EQ(leftX(), 675);
    EXPECT_FLOAT_EQ(rightX(), 337.5f);
    moveLeft->OnEnter(*player);
    // 337.5 + 675 = 1012.5: the roles have swapped and right goes ahead of left.
    EXPECT_FLOAT_EQ(rightX(), 1012.5f);
}

TEST_F(Zones, StopZonesHoldOnlyOnTheFrontLeftSegment) {
    stop->OnEnter(boss->object());  // left segment behind: rear
    EXPECT_FALSE(held(boss));
    moveRight->OnEnter(*player);  // left moves ahead
    // The zone still hangs on the left segment, now in front; only the flag changes. The refusal
    // therefore comes from isLeft alone.
    stop->isLeft = false;
    stop->OnEnter(boss->object());
    EXPECT_FALSE(held(boss));
    stop->isLeft = true;
    stop->OnEnter(boss->object());
    EXPECT_TRUE(held(boss));
    moveLeft->OnEnter(*player);  // releases
    EXPECT_FALSE(boss->needIdle);
    EXPECT_TRUE(stop->heldRivals.empty());
}

TEST_F(Zones, ACheckPointKeepsRivalsThatPassedAndForgetsThemAtEachMove) {
    // Marks the soldier as passed before the move, while the boss is left unmarked to show the
    // difference.
    check->OnEnter(soldier->object());
    moveRight->OnEnter(*player);
    EXPECT_NEAR(soldier->object().transform().position().x, 120, 1e-4);    // passed: stays
    // Rivals are reset after the segment has moved; the other order would put the boss at 40, far
    // behind the player.
    EXPECT_NEAR(boss->object().transform().position().x, 675 + 40, 1e-4);  // the reset place moved along
    EXPECT_TRUE(check->passedRivals.empty());
    // With the list cleared, the soldier counts as missing again, so even a rival ahead at 900 is
    // brought back to 715. This move shifts the right segment, so the reset place stays where it
    // was.
    soldier->object().transform().setPosition({900, 1, 0});
    moveLeft->OnEnter(*player);
    EXPECT_NEAR(soldier->object().transform().position().x, 675 + 40, 1e-4);
}

TEST_F(Zones, AZoneThatIsStopAndCheckPointOnlyHolds) {
    // Brings left to the front first, since a stop zone on the rear segment holds nobody.
    moveRight->OnEnter(*player);
    stop->isCheckPoint = true;
    stop->OnEnter(boss->object());
    EXPECT_TRUE(held(boss));
    EXPECT_TRUE(stop->passedRivals.empty());
}

// Right is the front segment here, so a tagged player would move the road; the plain box shows
// that the tag is what counts.
TEST_F(Zones, OnlyTaggedCollidersCount) {
    engine::SceneObject* other = engine::createObject("Box");
    moveRight->OnEnter(*other);
    EXPECT_FLOAT_EQ(leftX(), 0);
    check->OnEnter(*other);
    EXPECT_TRUE(check->passedRivals.empty());
}

}  // namespace
}  // namespace menutest
