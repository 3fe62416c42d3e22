/*
 * Races cars over level_bridges and holds the stored scenes to what the level generator produces.
 * The race tests load the level through the PropsWorld fixture, step the world frame by frame and
 * read places, car states, collision pairs, sounds and the log. The generator tests need no world:
 * they call levelgen::generate on text and compare its output or its error.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "content/tools/levelgen/level_generator.h"
#include "platform/base/log.h"
#include "platform/data/files.h"
#include "platform/physics/collider.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/finish/EndMove.h"
#include "race/props/ForceZones.h"
#include "race/props/PassThrough.h"
#include "tests/race/props/props_world.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"

namespace racetest {
namespace {

// The whole race on the level with every prop kit, driven by a finger held right of the car.
TEST_F(PropsWorld, TheBridgesRaceFinishesWithEveryCarThroughEveryProp) {
    loadLevel("level_bridges");
    game::EndMove* line = engine::findFirst<game::EndMove>();
    auto* uphill = engine::findFirst<game::AutoCarUpRode>();
    auto wheels = engine::findAll<game::TrainWheelIgnore>();
    ASSERT_TRUE(line && uphill && !wheels.empty());
    const engine::Bounds zone = uphill->object().get<engine::Collider>()->bounds();
    std::vector<game::AutoCar*> cars = rivals();
    ASSERT_EQ(cars.size(), 2u);
    // A missing key reads as false through operator[], so a rival not seen in the zone or after it
    // fails its check at the end.
    std::map<game::AutoCar*, bool> upInside, landAfter;
    h().clearLogs();
    drive();
    const double start = engine::Time::now();
    // With a step of 0.02 s, 7500 frames last 150 s, the same limit as the time check after the
    // loop.
    for (int frame = 0; frame < 7500; ++frame) {
        runFrames(1);
        for (game::AutoCar* rival : cars) {
            float x = rival->transform().position().x;
            // The margin of 2 at both ends keeps state changes at the edges out. One frame in
            // UpRode is enough, as the flag is not cleared again.
            if (x > zone.min().x + 2 && x < zone.max().x - 2 &&
                rival->enviormentstate == game::AutoCarEnvironment::UpRode)
                upInside[rival] = true;
            // Overwritten on each frame between 3 and 10 past the zone, so the last frame in that
            // band decides: a rival that lands and then changes state before leaving the band
            // fails.
            if (x > zone.max().x + 3 && x < zone.max().x + 10 && upInside[rival])
                landAfter[rival] = rival->enviormentstate == game::AutoCarEnvironment::Land;
        }
        // A place above 0 means the car has finished; the loop ends early once all three cars have
        // one.
        if (line->PlaceOf(*player()) && line->PlaceOf(*cars[0]) && line->PlaceOf(*cars[1])) break;
    }
    coast();
    EXPECT_LT(engine::Time::now() - start, 150);
    EXPECT_GT(line->PlaceOf(*player()), 0) << "player at x " << player()->transform().position().x;
    for (game::AutoCar* rival : cars) {
        EXPECT_GT(line->PlaceOf(*rival), 0)
            << rival->object().name() << " at x " << rival->transform().position().x;
        EXPECT_TRUE(upInside[rival]) << rival->object().name();
        EXPECT_TRUE(landAfter[rival]) << rival->object().name();
    }
    EXPECT_EQ(line->arrivalCount, 3);
    for (auto* w : wheels) {
        ASSERT_TRUE(w->done);
        engine::Collider* own = w->object().get<engine::Collider>();
        EXPECT_TRUE(carIgnores(player()->object(), *own));
        for (game::AutoCar* rival : cars) EXPECT_TRUE(carIgnores(rival->object(), *own));
    }
    int errors = 0;
    for (const auto& e : h().logs())
        if (e.kind == engine::log::Kind::Error || e.kind == engine::log::Kind::Exception) {
            ++errors;
            ADD_FAILURE() << e.text;
        }
    EXPECT_EQ(errors, 0);
}

// A rival made from the real rival template brakes aloud at the line while on screen.
TEST_F(PropsWorld, ARivalBrakesAloudAtTheFinishOnScreen) {
    loadLevel("level_bridges");
    game::EndMove* line = engine::findFirst<game::EndMove>();
    game::AutoCar* rival = rivals().front();
    // Switched off so that it adds nothing to the count of brake sounds.
    rivals().back()->object().setActive(false);
    const engine::Vec3 finish = line->transform().position();
    place(player()->object(), {finish.x - 6, 1.1f}, {0, 0});
    // The rival starts 4 short of the line and 2 ahead of the resting player. At speed 10 it needs
    // about 0.4 s of the 2 s run to reach the line.
    place(rival->object(), {finish.x - 4, 1.1f}, {10, 0});
    rival->carmovestate = game::AutoCarMoveState::Normal;
    clearAudio();
    runSeconds(2);
    ASSERT_GT(line->PlaceOf(*rival), 0);
    EXPECT_GE(playCount("car_brake"), 1);
}

TEST(BridgesLevel, TheCommittedScenesAreTheGeneratorsOutput) {
    for (const char* level : {"level_bridges", "level_hills"}) {
        std::string dir = RACE_CONTENT_DIR;
        auto description = engine::files::readText(dir + "/levels/" + level + ".level.json");
        auto committed = engine::files::readText(dir + "/scenes/" + level + ".scene.json");
        // Both reads must succeed before their bytes are used, and the message names the level at
        // fault.
        ASSERT_TRUE(description && committed) << level;
        levelgen::Result r =
            levelgen::generate(description.bytes, level, {dir + "/resources", RACE_GENERATED_DIR});
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.text, committed.bytes) << level << ": run levelgen again (see content/levels/README.md)";
    }
}

// Each kit rule refuses with the file and the rule.
struct RuleCase {
    const char* name;
    const char* props;  // the description's props list
    // Text the error must contain; a case without text expects the generator to succeed.
    const char* refusal;
};

class KitRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(KitRuleTest, Refuses) {
    const RuleCase& c = GetParam();
    // The road is flat at 0 up to x 20, climbs 8 over the next 10 and stays at 8. The climb is
    // atan(0.8), about 39 degrees, so an UphillZone at x 25 is steep enough while one at x 10 lies
    // on level ground.
    std::string description = R"({"scene": "kits", "leftBorderX": -20, "start": [-10, 2], "finishX": 100,
        "endX": 160, "terrain": [{"name": "Road", "material": "grass", "points": [[-20, 0], [20, 0], [30, 8],
        [200, 8]]}], "props": )" +
                              std::string(c.props) + "}";
    std::string dir = RACE_CONTENT_DIR;
    levelgen::Result r =
        levelgen::generate(description, "kits.level.json", {dir + "/resources", RACE_GENERATED_DIR});
    if (!*c.refusal) {
        EXPECT_TRUE(r.ok) << r.error;
        return;
    }
    EXPECT_FALSE(r.ok);
    // A reverse search from position 0 can match only at the start, so this checks for a prefix.
    EXPECT_EQ(r.error.rfind("kits.level.json: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.refusal), std::string::npos) << r.error;
}

// In the refused lists the box and the barrel stand 0.5 apart, the limits run from 120 down to
// 110, and the board renamed to Board leaves the down box without an AddSpeedBoard.
INSTANTIATE_TEST_SUITE_P(
    Cases, KitRuleTest,
    ::testing::Values(
        RuleCase{"Valid", R"([{"kind": "SpeedBoard", "pos": [10, 0], "downBox": true, "test": [0, 1.5]},
                               {"kind": "UphillZone", "pos": [25, 4], "width": 10}])",
                 ""},
        RuleCase{"OverlapsTheStart", R"([{"kind": "Overpass", "pos": [-6, 0]}])", "overlaps the start"},
        RuleCase{"OverlapsAnotherKit",
                 R"([{"kind": "BreakBox", "pos": [10, 0]}, {"kind": "Barrel", "pos": [10.5, 0]}])",
                 "overlaps another prop kit"},
        RuleCase{"GentleUphill", R"([{"kind": "UphillZone", "pos": [10, 0], "width": 10}])",
                 "at least 20 degrees"},
        RuleCase{"DownBoxWithoutItsBoard",
                 R"([{"kind": "SpeedBoard", "pos": [10, 0], "downBox": true, "name": "Board"}])",
                 "exactly one object named \"AddSpeedBoard\""},
        RuleCase{"LimitsReversed",
                 R"([{"kind": "EndTrain", "pos": [108, 8], "limitLow": 120, "limitHigh": 110}])",
                 "LimitPos[0] must be below LimitPos[1]"},
        RuleCase{"ColliderNameNotOnTheCars",
                 R"([{"kind": "EndTrain", "pos": [108, 8], "colliderName": "Bumper"}])",
                 "ColliderName 'Bumper'"},
        RuleCase{"BadTest", R"([{"kind": "Bird", "pos": [10, 0], "test": [1]}])", "test must be [x, y]"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace racetest
