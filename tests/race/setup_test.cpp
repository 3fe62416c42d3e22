/*
 * Runs the race set-up from a GameController prototype and checks what it leaves in the world: the
 * player's car, two rivals, seated drivers, the marker and the draw order. SetupTest prepares the
 * scene objects and a start point, and race() instantiates a controller with the chosen options.
 * The tests then reach the cars through the shared references in RaceCars. Car and driver names
 * travel through the app's data instead, so they have to be written before race() is called. A
 * separate fixture at the end checks how a floating object's centre is placed in the world.
 */
#include <set>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/data/MgrData.h"
#include "platform/base/random.h"
#include "platform/data/resources.h"
#include "platform/physics/body2d.h"
#include "platform/physics/fixed_joint.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_system.h"
#include "platform/render/sorting_group.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/setup/GameController.h"
#include "race/setup/PlayerMark.h"
#include "race/water/FloatingObject.h"
#include "tests/race/race_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/RaceCars.h"

namespace racetest {
namespace {

// The inputs that vary between tests. race() copies them to the controller's prototype, so they
// have no effect on a race already set up.
struct Options {
    int sceneNum = 0;
    bool isNight = false;
    std::string bossCarName;
};

class SetupTest : public RaceWorld {
   protected:
    void SetUp() override {
        RaceWorld::SetUp();
        for (const char* name : {"EndLine", "ProgressBar", "PhotoWall"}) engine::createObject(name);
        start = engine::createObject("StartPoint");
        start->transform().setPosition({-118, 2, 0});
        data = game::App::Data();
    }
    // The fields are set on the prototype, not on the copy, so that the copy already has them when
    // its start-up runs. Callers look at the cars straight after this returns, without running a
    // frame, so the set-up has to finish inside instantiate. Returns null if no copy was made.
    game::GameController* race(const Options& o = {}) {
        engine::SceneObject* proto = engine::makePrototype("GameController");
        auto* gc = proto->add<game::GameController>();
        gc->StartTs = start;
        gc->SceneNum = o.sceneNum;
        gc->isNight = o.isNight;
        gc->bossName = "driverboss1";
        gc->bossCarName = o.bossCarName;
        engine::SceneObject* made = engine::instantiate(proto);
        return made ? made->get<game::GameController>() : nullptr;
    }
    // Takes the seat's first child as the driver. A null or empty seat gives null, so check the
    // result before using it where a driver may be absent.
    static engine::SceneObject* driverOf(engine::SceneObject* seat) {
        return seat && seat->transform().childCount() > 0 ? &seat->transform().child(0)->object() : nullptr;
    }

    // Read by race() at the time of the call; a test that wants an unset start point clears it
    // first.
    engine::SceneObject* start = nullptr;
    // The app's own data rather than a copy: names written here before race() are the ones the
    // set-up tries to load.
    game::MgrData* data = nullptr;
};

TEST_F(SetupTest, DefaultsSpawnThePlayerAndTwoRivalsAtTheStart) {
    ASSERT_NE(race(), nullptr);
    // Nothing in the test chose a car or driver, so these two names are the defaults that other
    // tests here rely on.
    EXPECT_EQ(data->carName, "tolvetechnology5");
    EXPECT_EQ(data->driverName, "driver1");
    game::CarParent* player = game::RaceCars::playerCar.get();
    game::AutoCar* boss = game::RaceCars::bossCar.get();
    game::AutoCar* soldier = game::RaceCars::soldierCar.get();
    ASSERT_TRUE(player && boss && soldier);
    EXPECT_NE(boss, soldier);
    // All three cars stand on exactly the same spot, so only their sorting decides which one is
    // seen on top.
    for (engine::Component* car : std::vector<engine::Component*>{player, boss, soldier})
        EXPECT_TRUE(approxEqual(car->transform().position(), engine::Vec3{-118, 2, 0}));
    EXPECT_FALSE(boss->IsLowCar);
    EXPECT_TRUE(soldier->IsLowCar);
    // A higher order draws later and therefore on top: the boss at 29 covers the soldier at 28.
    EXPECT_EQ(boss->object().getInChildren<engine::SortingGroup>()->sortingOrder, 29);
    EXPECT_EQ(soldier->object().getInChildren<engine::SortingGroup>()->sortingOrder, 28);
    EXPECT_EQ(logCount("player:"), 1);
    EXPECT_EQ(logCount("AutoGo:"), 2);
    EXPECT_EQ(logCount("race scene: no"), 0);
}

TEST_F(SetupTest, AnUnsetStartPointLogsOneLineAndTheCarsStillCome) {
    start = nullptr;
    ASSERT_NE(race(), nullptr);
    EXPECT_EQ(logCount("race set-up: StartTs is not set"), 1);
    EXPECT_TRUE(game::RaceCars::playerCar && game::RaceCars::bossCar && game::RaceCars::soldierCar);
}

TEST_F(SetupTest, ThePlayersCarAndItsMarkerDrawOverTheRivalsOnTheSameSpot) {
    engine::SceneObject* cam = makeMainCamera(-118, 3);
    cam->get<engine::Camera>()->orthographic = true;
    // An orthographic size of 6 shows 6 units above and 6 below the camera's centre, which takes
    // in the cars at the start point (-118, 2). Cars out of view might add nothing to the draw
    // list.
    cam->get<engine::Camera>()->orthographicSize = 6;
    ASSERT_NE(race(), nullptr);
    runFrames(2);
    game::CarParent* player = game::RaceCars::playerCar.get();
    ASSERT_TRUE(player && game::RaceCars::bossCar && game::RaceCars::soldierCar);
    auto* markComponent = engine::findFirst<game::PlayerMark>();
    ASSERT_NE(markComponent, nullptr) << "the driver's marker";
    engine::SceneObject* mark = &markComponent->object();
    ASSERT_TRUE(mark->isActiveInTree());
    // Climbs the parents from the component's own object up to the root and compares addresses, so
    // a sprite nested at any depth is credited to the car or marker it belongs to.
    auto under = [](const engine::Component* c, const engine::SceneObject& root) {
        for (const engine::Transform* t = &c->transform(); t; t = t->parent())
            if (&t->object() == &root) return true;
        return false;
    };
    const engine::DrawList& list =
        engine::RenderSystem::current().buildCameraList(*cam->get<engine::Camera>());
    // -1 stands for not seen. Comparing the last rival item with the first player item is the
    // strictest test: if the rivals fill places 0 to 9, even the rearmost part of the player's car
    // must come at 10 or later.
    int lastRival = -1, firstPlayer = -1, firstMark = -1;
    for (size_t i = 0; i < list.items().size(); ++i) {
        const engine::Component* src = list.items()[i].source;
        // An item without a source component cannot be credited to a car or to the marker.
        if (!src) continue;
        const int at = static_cast<int>(i);
        // The rivals share one index, since only the topmost part of either matters. For the
        // player and the marker, the first hit is kept and later ones are ignored.
        if (under(src, game::RaceCars::bossCar->object()) || under(src, game::RaceCars::soldierCar->object()))
            lastRival = at;
        else if (under(src, *mark) && firstMark < 0)
            firstMark = at;
        else if (under(src, player->object()) && firstPlayer < 0)
            firstPlayer = at;
    }
    ASSERT_GE(lastRival, 0);
    ASSERT_GE(firstPlayer, 0);
    EXPECT_GT(firstPlayer, lastRival) << "every part of the player's car over both rivals";
    // firstMark has no assertion of its own: lastRival is at least 0 here, so a marker that was
    // never drawn, still at -1, fails this comparison.
    EXPECT_GT(firstMark, lastRival) << "and its marker, a group of its own";
}

TEST_F(SetupTest, PickRandomCarNameFollowsTheSubstringRuleAndNeverDrawsTheLastId) {
    engine::Random::seed(3);
    std::set<std::string> drawn;
    // Each round starts with an empty list, and the pick adds its own choice to it, hence the size
    // of 1. With 107 ids an even draw gives each about 93 hits in 10000 rounds, so the set holds
    // practically every id that can come up, and the seed keeps the result repeatable.
    for (int i = 0; i < 10000; ++i) {
        std::vector<std::string> used;
        drawn.insert(game::GameController::PickRandomCarName(used));
        ASSERT_EQ(used.size(), 1u);
    }
    EXPECT_EQ(drawn.count("tolvetechnology9"), 0u);
    EXPECT_EQ(drawn.size(), 107u);

    struct Row {
        std::string used, excluded, allowed;
    };
    // The rule works in one direction: a candidate is refused if it contains a used name. With
    // monster1 used, tolvemonster1 contains it and is out; with tolvemonster1 used, monster1 does
    // not contain it and must still turn up.
    for (const Row& row : {Row{"monster1", "tolvemonster1", ""}, Row{"tolvemonster1", "", "monster1"}}) {
        std::set<std::string> picks;
        // 3000 rounds give each id close to 30 chances, enough to trust both an absence and a
        // presence.
        for (int i = 0; i < 3000; ++i) {
            std::vector<std::string> used{row.used};
            picks.insert(game::GameController::PickRandomCarName(used));
        }
        EXPECT_EQ(picks.count(row.used), 0u);
        if (!row.excluded.empty()) {
            EXPECT_EQ(picks.count(row.excluded), 0u);
        }
        if (!row.allowed.empty()) {
            EXPECT_EQ(picks.count(row.allowed), 1u);
        }
    }
    std::vector<std::string> hopeless{"o", "a", "e", "i"};  // every id contains one of them
    // When every id is ruled out, the pick still returns a name and logs one line, so callers get
    // a car instead of an endless search.
    EXPECT_FALSE(game::GameController::PickRandomCarName(hopeless).empty());
    EXPECT_EQ(logCount("no random car id avoids the used ones"), 1);
}

TEST_F(SetupTest, ASetBossCarIsUsedEvenWhenItIsThePlayersCar) {
    // The first name is also the player's default car, so this row shows that a boss set by hand
    // skips the check against used names.
    for (const char* boss : {"tolvetechnology5", "monster3"}) {
        game::GameController* gc = race({0, false, boss});
        // The controller ends up with two forms of the name: bossCarName gets the suffix, as in
        // monster3autocar, while the used list keeps plain monster3, the form that random picks
        // are compared with.
        EXPECT_EQ(gc->bossCarName, std::string(boss) + "autocar");
        EXPECT_EQ(gc->usedCarNames[1], boss);
    }
}

TEST_F(SetupTest, SceneNumOneRemovesTheFloatingObjectAndNightSwitchesOnTheLights) {
    struct Row {
        int sceneNum;
        bool isNight;
    };
    // Both rows run in the same world, so the second race() must point the RaceCars references at
    // its own cars for the checks to mean anything.
    for (Row row : {Row{0, false}, Row{1, true}}) {
        race({row.sceneNum, row.isNight, ""});
        game::CarParent* player = game::RaceCars::playerCar.get();
        game::AutoCar* boss = game::RaceCars::bossCar.get();
        ASSERT_TRUE(player && boss);
        // Comparing absence with the condition tests both ways at once: the component must be
        // there for scene 0 and gone for scene 1.
        EXPECT_EQ(player->object().get<game::FloatingObject>() == nullptr, row.sceneNum == 1);
        EXPECT_EQ(boss->object().get<game::FloatingObject>() == nullptr, row.sceneNum == 1);
        // Only the floating part is taken away; the car keeps its physics body in either scene.
        EXPECT_NE(player->object().get<engine::Body2D>(), nullptr);
        EXPECT_EQ(player->light_NightControl->isActiveSelf(), row.isNight);
        EXPECT_EQ(player->light_NightControl2->isActiveSelf(), row.isNight);
    }
}

TEST_F(SetupTest, DriversSitHalfScaleWeldedToTheSeat) {
    engine::SceneObject* proto = engine::ResourceStore::current().loadTemplate("Prefabs/tolvetechnology5");
    ASSERT_NE(proto, nullptr);
    // Changed on the loaded template before race(), because the player's car is made from it. The
    // flag is what leads to the driver masses of 0.1 and 0.02 checked below.
    proto->get<game::CarParent>()->needChangeMass = true;
    race();
    game::CarParent* player = game::RaceCars::playerCar.get();
    ASSERT_NE(player, nullptr);
    engine::SceneObject* driver = driverOf(player->driverParent.get());
    ASSERT_NE(driver, nullptr);
    // rfind with position 0 is a starts-with test, so anything appended to the name of a copy does
    // not matter.
    EXPECT_EQ(driver->name().rfind("driver1", 0), 0u);
    EXPECT_TRUE(approxEqual(driver->transform().worldScale(), engine::Vec3{0.5f, 0.5f, 1}));
    EXPECT_TRUE(approxEqual(driver->transform().localPosition(), engine::Vec3{}));
    // The driver is a chain: the root sits in the seat, its first child is the body and the body's
    // first child is the head. The car's joint holds the body, not the root.
    engine::Transform& body = *driver->transform().child(0);
    EXPECT_EQ(player->fixedJoint->connectedBody(), body.object().get<engine::Body2D>());
    EXPECT_FALSE(player->fixedJoint->autoConnectedAnchor());
    EXPECT_FLOAT_EQ(body.object().get<engine::Body2D>()->mass(), 0.1f);
    EXPECT_FLOAT_EQ(body.child(0)->object().get<engine::Body2D>()->mass(), 0.02f);
    // Stored in the car's own space, so the comparison after 1.5 s still holds when the car itself
    // has fallen, rolled or tilted.
    engine::Vec3 seated = player->transform().toLocalPoint(body.position());
    runSeconds(1.5);
    EXPECT_TRUE(player->fixedJoint->inSimulation());
    EXPECT_TRUE(approxEqual(player->transform().toLocalPoint(body.position()), seated, 0.05f));
    // The head stays on the body at the half scale: 0.55 above it in the driver's own units.
    engine::Transform& head = *body.child(0);
    // toLocalPoint undoes the half scale, so the offset reads 0.55 here although it is only 0.275
    // in world units.
    EXPECT_TRUE(approxEqual(body.toLocalPoint(head.position()), engine::Vec3{0, 0.55f, 0}, 0.05f))
        << "head at " << body.toLocalPoint(head.position()).y;
    for (engine::Component* rival :
         std::vector<engine::Component*>{game::RaceCars::bossCar.get(), game::RaceCars::soldierCar.get()}) {
        auto* car = static_cast<game::AutoCar*>(rival);
        engine::SceneObject* d = driverOf(car->driverParent.get());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(approxEqual(d->transform().worldScale(), engine::Vec3{0.5f, 0.5f, 1}));
        EXPECT_EQ(car->fixedJoint->connectedBody(), d->transform().child(0)->object().get<engine::Body2D>());
    }
}

TEST_F(SetupTest, TheMarkerStaysUprightTwoAboveTheAnchor) {
    race();
    game::CarParent* player = game::RaceCars::playerCar.get();
    game::PlayerMark* mark = engine::findFirst<game::PlayerMark>();
    ASSERT_NE(mark, nullptr);
    // The marker is not a child of the car: as a child it would turn over with it. It follows
    // through m_followTarget instead.
    EXPECT_EQ(mark->transform().parent(), nullptr);
    EXPECT_TRUE(approxEqual(mark->transform().localScale(), engine::Vec3{0.8f, 0.8f, 1}));
    EXPECT_EQ(mark->object().get<engine::SortingGroup>()->sortingOrder, 30);
    EXPECT_EQ(mark->m_followTarget.get(), player->m_transMark.get());
    player->transform().setRotation(engine::Quat::fromEuler(0, 0, 180));
    runFrames(1);
    // The frame in between may move or turn the car, so the rotation is set again and Follow() is
    // called by hand. The marker is then compared with the anchor as it stands now, not as it was
    // a frame ago.
    player->transform().setRotation(engine::Quat::fromEuler(0, 0, 180));
    mark->Follow();
    // The 2 units are added along the world's y axis. With the car upside down, an offset in the
    // car's own space would put the marker below the anchor.
    EXPECT_TRUE(approxEqual(mark->transform().position(),
                            player->m_transMark->transform().position() + engine::Vec3{0, 2, 0}, 1e-4f));
    EXPECT_NEAR(mark->transform().worldEuler().z, 0, 1e-3);
}

// Unknown names must not stop the race: each logs one line and is replaced by the default car or
// driver, and the rivals still come.
TEST_F(SetupTest, MissingTemplatesFallBackToTheDefaults) {
    data->carName = "nosuchcar";
    data->driverName = "nosuchdriver";
    race();
    game::CarParent* player = game::RaceCars::playerCar.get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->object().name().rfind("tolvetechnology5", 0), 0u);
    EXPECT_EQ(logCount("race set-up: no template nosuchcar"), 1);
    EXPECT_EQ(logCount("race set-up: no template nosuchdriver"), 1);
    EXPECT_EQ(driverOf(player->driverParent.get())->name().rfind("driver1", 0), 0u);
    EXPECT_NE(game::RaceCars::bossCar.get(), nullptr);
    EXPECT_NE(game::RaceCars::soldierCar.get(), nullptr);
}

}  // namespace
}  // namespace racetest

namespace racetest {
namespace {

class FloatingObjectTest : public RaceWorld {};

TEST_F(FloatingObjectTest, GetCenterCarriesTheLocalCentreThroughThePlacement) {
    engine::SceneObject* o = engine::createObject("Float");
    o->transform().setPosition({3, 4, 0});
    o->transform().setRotation(engine::Quat::fromEuler(0, 0, 90));
    o->transform().setLocalScale({2, 2, 1});
    auto* floating = o->add<game::FloatingObject>();
    struct Row {
        engine::Vec2 center;
        engine::Vec3 world;
    };
    // The centre is scaled, then rotated, then moved. (1, 0) becomes (2, 0), turns by 90 degrees
    // to (0, 2) and lands at (3, 6); (0, 0.5) becomes (0, 1), turns to (-1, 0) and lands at (2,
    // 4).
    for (Row row : {Row{{0, 0}, {3, 4, 0}}, Row{{1, 0}, {3, 6, 0}}, Row{{0, 0.5f}, {2, 4, 0}}}) {
        floating->_Center = row.center;
        EXPECT_TRUE(approxEqual(floating->GetCenter(), row.world, 1e-4f))
            << row.center.x << ", " << row.center.y;
    }
}

}  // namespace
}  // namespace racetest
