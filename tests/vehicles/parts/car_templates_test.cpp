/*
 * Loads the car templates from the resource store and checks them in two ways: by letting a copy
 * of each drive on a flat ground, and by applying the part rules to the stored prototype without
 * running it. The last test feeds the same rules small hand-made prototypes, to show that they
 * accept a sound car and report a broken one. The fixture registers the engine, vehicle, race and
 * part types before a test loads a template.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/data/MgrData.h"
#include "platform/data/resources.h"
#include "platform/engine/engine_types.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"
#include "race/setup/RaceRegistry.h"
#include "tests/vehicles/parts/parts_fixture.h"
#include "vehicles/VehicleRegistry.h"
#include "vehicles/parts/CarPartRegistry.h"
#include "vehicles/parts/CarPartRules.h"
#include "vehicles/parts/CarRead.h"
#include "vehicles/parts/bobbing/Monster1.h"
#include "vehicles/parts/bobbing/Monster6.h"
#include "vehicles/parts/lights/LightCycle.h"
#include "vehicles/parts/tracks/TrackControlPoint.h"

namespace {

class CarTemplatesTest : public partstest::PartsTest {
   protected:
    void SetUp() override {
        PartsTest::SetUp();
        engine::registerEngineTypes();
        game::registerVehicleTypes();
        game::registerRaceTypes();  // the car templates carry a FloatingObject
        game::registerCarPartTypes();
        engine::SceneObject* ground = engine::createObject("Ground");
        ground->setLayer(10);
        // The box is 2 high around y -1, so the ground's top lies at 0, which is 1.5 below the
        // height at which spawn places a car.
        ground->transform().setPosition({100, -1, 0});
        ground->add<engine::BoxCollider>()->setSize({400, 2});
    }

    engine::SceneObject* spawn(const std::string& path, float x) {
        engine::SceneObject* prototype = engine::ResourceStore::current().loadTemplate(path);
        // Callers assert on the null, so a template that cannot be loaded ends the test with its
        // path in the trace.
        if (!prototype) return nullptr;
        return engine::instantiate(prototype, {x, 1.5f, 0}, engine::Quat());
    }

    // No NaN anywhere below the car, and every part within 5 units of it.
    static void expectSound(engine::SceneObject* car) {
        const engine::Vec3 at = car->transform().position();
        std::vector<engine::Transform*> stack{&car->transform()};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            const engine::Vec3 p = t->position();
            // ASSERT leaves this helper only, not the calling test. It comes first because a NaN
            // position would make the distance meaningless. The distance check does not stop the
            // walk, so each stray part is reported by name.
            ASSERT_TRUE(game::carread::finite(p) && game::carread::finite(t->localScale()))
                << t->object().name();
            EXPECT_LT((p - at).length(), 5.f) << t->object().name();
            for (engine::Transform* c : t->children()) stack.push_back(c);
        }
    }
};

TEST_F(CarTemplatesTest, EveryCarTemplateDrivesForTwoSecondsWithoutErrors) {
    int checked = 0;
    for (const std::string& id : game::MgrData::makeCarIds()) {
        for (bool rival : {false, true}) {
            const std::string path = "Prefabs/" + id + (rival ? "autocar" : "");
            SCOPED_TRACE(path);
            h().clearLogs();
            // A rival runs beside a player, so its rows spawn a fixed player template first; in
            // the other rows the player is itself the car under test.
            engine::SceneObject* player = spawn(rival ? "Prefabs/tolvetechnology5" : path, 0);
            ASSERT_NE(player, nullptr);
            engine::SceneObject* car = rival ? spawn(path, 0) : player;
            ASSERT_NE(car, nullptr);
            frames(1);
            if (auto* p = player->get<game::CarParent>()) p->SetMoveState(game::CarMoveState::RightMove);
            if (auto* r = car->get<game::AutoCar>()) r->carmovestate = game::AutoCarMoveState::Normal;
            run(2);
            for (const engine::log::Entry& e : h().logs())
                EXPECT_NE(e.kind, engine::log::Kind::Error) << e.text;
            expectSound(car);
            engine::destroyNow(car);
            // Player and car are one object unless a rival is tested, and the condition keeps it
            // from being destroyed twice.
            if (rival) engine::destroyNow(player);
            frames(1);
            ++checked;
        }
    }
    // That is 108 ids with two templates each. The count also keeps an empty id list from passing
    // as success.
    EXPECT_EQ(checked, 216);
}

TEST_F(CarTemplatesTest, TheCarTemplatesKeepTheMassRuleAndCarryEveryPart) {
    std::set<std::string> carried;
    for (const std::string& id : game::MgrData::makeCarIds())
        for (const char* suffix : {"", "autocar"}) {
            const std::string path = "Prefabs/" + id + suffix;
            engine::SceneObject* prototype = engine::ResourceStore::current().loadTemplate(path);
            ASSERT_NE(prototype, nullptr) << path;
            // Comparing with an empty list, not just its size, makes a failure print the problems
            // found.
            EXPECT_EQ(game::carparts::checkCarTemplate(*prototype), std::vector<std::string>()) << path;
            game::carparts::collectMembers(*prototype, carried);
        }
    // Checked after the loop because carried gathers the members of all templates; no single car
    // has to hold each of them.
    EXPECT_EQ(game::carparts::missingMembers(carried), std::vector<std::string>());

    // The light patterns chosen by number.
    const std::pair<const char*, game::LightCycleType> patterns[] = {
        {"christmas1", game::LightCycleType::type1},        {"christmas5", game::LightCycleType::type2},
        {"christmas6autocar", game::LightCycleType::type3}, {"christmas9", game::LightCycleType::type4},
        {"technology8", game::LightCycleType::type1},       {"tolvebasic3", game::LightCycleType::type3}};
    // The ids are used as they stand, so a rival's template is listed with its suffix, as
    // christmas6autocar is.
    for (auto [id, type] : patterns) {
        engine::SceneObject* prototype =
            engine::ResourceStore::current().loadTemplate(std::string("Prefabs/") + id);
        ASSERT_NE(prototype, nullptr) << id;
        engine::Transform* lights = prototype->transform().find("Model/Lights");
        ASSERT_NE(lights, nullptr) << id;
        EXPECT_TRUE(lights->object().isActiveSelf()) << id;
        EXPECT_EQ(lights->object().get<game::LightCycle>()->type, type) << id;
    }
}

TEST_F(CarTemplatesTest, TheRulesFindHeavyPartsAndShortLists) {
    struct Case {
        const char* name;
        float extraMass;
        int monsterLamps;
        int cycleLamps;
        int timers;
        int trackJoints;
        size_t problems;
    };
    // Each row after the first breaks one rule and expects one problem. Wheel and head together
    // weigh 6.9 beside the root's 15 in the sound row and 7 in the heavy one, which is already too
    // much. The other rows shorten one list each: 2 lamps of 3, 1 lamp for type4, 2 timers for 3
    // lights, 1 joint for 2 wheels.
    const Case cases[] = {{"sound", 2.9f, 3, 2, 3, 2, 0},        {"too heavy", 3, 3, 2, 3, 2, 1},
                          {"two screw lamps", 0, 2, 2, 3, 2, 1}, {"type4 with one lamp", 0, 3, 1, 3, 2, 1},
                          {"fewer timers", 0, 3, 2, 2, 2, 1},    {"uneven track lists", 0, 3, 2, 3, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SceneObject* root = engine::makePrototype("Car");
        root->add<engine::Body2D>()->setMass(15);
        root->add<game::CarParent>();
        engine::SceneObject* wheel = engine::makePrototype("Wheel", root);
        wheel->add<engine::Body2D>()->setMass(4);
        if (c.extraMass > 0) engine::makePrototype("Head", root)->add<engine::Body2D>()->setMass(c.extraMass);
        auto* m1 = engine::makePrototype("M1", root)->add<game::Monster1>();
        // The lists are sized but not filled, as their lengths are enough for these rules.
        m1->lights_open.resize(c.monsterLamps);
        m1->lights_close.resize(3);
        auto* cycle = engine::makePrototype("Lights", root)->add<game::LightCycle>();
        cycle->type = game::LightCycleType::type4;
        cycle->sprites.resize(c.cycleLamps);
        auto* m6 = engine::makePrototype("M6", root)->add<game::Monster6>();
        m6->lights.resize(3);
        m6->timers.resize(c.timers);
        auto* track = engine::makePrototype("Track", root)->add<game::TrackControlPoint>();
        track->m_wheelRigids.resize(2);
        track->m_wheelColliders.resize(2);
        track->m_wheelJoints.resize(c.trackJoints);
        track->m_InitPosArrayWheels.resize(2);
        track->m_transControlPoints_UpDown.resize(2);
        EXPECT_EQ(game::carparts::checkCarTemplate(*root).size(), c.problems);
    }
    std::set<std::string> carried{"MaxFire"};
    // One known name leaves one fewer missing, which also shows that MaxFire is among the names
    // asked for.
    EXPECT_EQ(game::carparts::missingMembers(carried).size(), game::carparts::memberNames().size() - 1);
}

}  // namespace
