/*
 * Checks which scene change each button, key, timer or routine asks for, and with what delay and
 * mode. Every row starts a scene, waits until it accepts input, empties the recorded calls and
 * fires its trigger; the last accepted call must then match the row. Longer triggers are free
 * functions that also check refused taps, a busy loader and a scene name that cannot be loaded.
 * They work through the public methods of the fixture and share its list of calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/app/App.h"
#include "core/scenes/FadeScene.h"
#include "core/scenes/MgrLevel.h"
#include "core/ui/QuitApp.h"
#include "devtools/aids/QuickTest.h"
#include "menus/garage/LevelManager_SelectCar.h"
#include "menus/map/LevelManager_SelectMap.h"
#include "menus/title/StartButtonClick.h"
#include "platform/data/scenes.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/photos/jirping.h"
#include "tests/support/case_name.h"
#include "tests/visit/visit_world.h"

namespace visittest {
namespace {

// Declared ahead because the rows hold functions that take the fixture, while the fixture is
// itself parameterized by the rows.
class SceneChanges;

// A scene started directly, a trigger fired as a child (or the scene's own timer) fires it, and the
// LoadScene call it makes: (target, delay, mode, 0, true, true), accepted.
struct ChangeCase {
    const char* name;
    const char* scene;
    std::function<void(SceneChanges&)> fire;
    const char* target;
    float delay;
    SceneLoadMode mode;
    // Parts of error messages that the row provokes on purpose; any other error fails the test.
    std::vector<std::string> allowedErrors = {};
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class SceneChanges : public VisitWorld, public ::testing::WithParamInterface<ChangeCase> {
   public:
    testsupport::Visit& v() { return visit(); }
    engine::Headless& host() { return h(); }
    size_t callCount() const { return calls.size(); }
    const std::vector<game::MgrLevel::LoadCall>& allCalls() const { return calls; }
    int logCount(const std::string& needle) {
        int n = 0;
        // Counts log entries, so an entry that contains the text twice still adds one.
        for (const auto& e : h().logs()) n += e.text.find(needle) != std::string::npos;
        return n;
    }
    // A direct load (Default) into scene, run until seconds after its arrival.
    void arriveDirectly(const std::string& scene, double seconds) {
        // A failed ASSERT leaves only this method, not its caller, so the trigger carries on after
        // it.
        ASSERT_TRUE(game::App::Level()->LoadScene(scene, 0, SceneLoadMode::Default));
        ASSERT_TRUE(v().waitUntil(
            "direct arrival", [&] { return engine::Scenes::activeSceneName() == scene; }, 3));
        const double at = engine::Time::now();
        // The small allowance keeps rounding in the summed frame times from costing one more
        // frame.
        ASSERT_TRUE(v().waitUntil(
            "time after arrival", [&] { return engine::Time::now() - at >= seconds - 1e-6; }, seconds + 0.1));
    }
};

TEST_P(SceneChanges, MakeTheirCall) {
    const ChangeCase& c = GetParam();
    allowedErrors = c.allowedErrors;
    start(c.scene);
    // The boot row does not wait here, because its trigger watches the clock itself and must act
    // before the timed change.
    if (std::string(c.scene) != "boot") {
        ASSERT_TRUE(visit().waitScene(c.scene, 5));
        if (auto* garage = engine::findFirst<game::LevelManager_SelectCar>()) {
            // The garage first plays its entry, and input counts only once the driver row is
            // reached.
            ASSERT_TRUE(visit().waitUntil(
                "driver row", [&] { return garage->curState == game::SelectCarState::chooseDriver; }, 8));
        }
        visit().run(1.2);  // corner buttons are busy for their first second
    }
    calls.clear();
    c.fire(*this);
    // An ASSERT that fails inside a trigger returns from that function only; without this line the
    // checks below would add misleading failures.
    if (HasFatalFailure()) return;
    EXPECT_TRUE(lastAcceptedIs(c.target, c.delay, c.mode));
    EXPECT_EQ(unexpectedErrors(), std::vector<std::string>{});
}

void tap(SceneChanges& t, const char* path) { ASSERT_TRUE(t.v().tapObject(path)); }

// A tap the loader refuses changes nothing: no flag stays set, the back key still works.
void titleTapsAfterADirectArrival(SceneChanges& t) {
    t.arriveDirectly("title", 0.1);
    ASSERT_TRUE(t.v().tapObject("UI Root/StartButton"));
    // The tap must reach the loader and be turned down there. The loop in the map version also
    // accepts a tap that makes no call at all.
    ASSERT_FALSE(t.allCalls().empty());
    EXPECT_FALSE(t.allCalls().back().accepted) << "a tap at 0.1 s";
    auto* start = engine::findFirst<game::StartButtonClick>();
    ASSERT_NE(start, nullptr);
    // The second tap below can only work if the refused one has left this flag unset.
    EXPECT_FALSE(start->isClicked);
    auto* quit = engine::findFirst<game::QuitApp>();
    ASSERT_TRUE(quit && quit->enabled());
    // 0.1 s at arrival plus 0.4 s makes the second tap come at 0.5 s.
    t.v().run(0.4);
    ASSERT_TRUE(t.v().tapObject("UI Root/StartButton"));  // at 0.5 s
}

void mapBackAfterADirectArrival(SceneChanges& t) {
    t.arriveDirectly("selectscenenew", 0.1);
    // Calls up to here include the accepted load that led to this scene, so only later ones are
    // examined.
    const size_t before = t.callCount();
    ASSERT_TRUE(t.v().tapObject("Return/BackButton"));
    for (size_t i = before; i < t.callCount(); ++i)
        EXPECT_FALSE(t.allCalls()[i].accepted) << "a tap at 0.1 s";
    auto* map = engine::findFirst<game::LevelManager_SelectMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->isChangingLevel);
    ASSERT_TRUE(map->m_quitApp && map->m_quitApp->enabled());
    t.v().run(1.0);  // the back button's own first second
    ASSERT_TRUE(t.v().tapObject("Return/BackButton"));
}

// boot's timed change meets a busy loader (a load that then fails): refused with one line, it arrives once
// the loader is free.
void bootTimerMeetsABusyLoader(SceneChanges& t) {
    ASSERT_TRUE(t.v().waitUntil(
        "4 s", [] { return engine::Time::now() >= 4.0; }, 5));
    // The unknown name is accepted at first and fails only after the 0.5 s delay, which keeps the
    // loader busy when boot's own change comes due.
    ASSERT_TRUE(game::App::Level()->LoadScene("no_such_scene", 0.5f, SceneLoadMode::Default));
    ASSERT_TRUE(t.v().waitUntil(
        "the refusal", [&] { return t.logCount("scene change refused: logo") > 0; }, 1));
    ASSERT_TRUE(t.v().waitScene("logo", 5));
    // Counted after the arrival, so repeated attempts during the wait must not have logged the
    // refusal again.
    EXPECT_EQ(t.logCount("scene change refused: logo"), 1);
    EXPECT_EQ(t.logCount("MgrLevel: could not load \"no_such_scene\""), 1);
}

void quickTest(const char* next, SceneChanges& t) {
    engine::SceneObject* o = engine::createObject("QuickTest");
    auto* q = o->add<game::QuickTest>();
    q->NextLevel = next;
    q->loadType = SceneLoadMode::Default;
    // Gives the new component a frame with its fields already set before Run is called.
    t.v().frames(1);
    q->Run();
    t.v().frames(1);
}

// A name outside the build list: the loader logs it and fades back in; the scene stays.
void quickTestUnknownScene(SceneChanges& t) {
    quickTest("no_such_scene", t);
    ASSERT_TRUE(t.v().waitUntil(
        "the failure", [&] { return t.logCount("could not load") > 0; }, 2));
    EXPECT_EQ(t.logCount("MgrLevel: could not load \"no_such_scene\""), 1);
    // No fade object at all counts as clear. Otherwise the direction is checked along with the
    // alpha, because a fade that is only about to darken is fully transparent as well.
    ASSERT_TRUE(t.v().waitUntil(
        "fade clear",
        [] {
            game::FadeScene* f = game::FadeScene::Current();
            return !f || (f->color.a <= 0 && f->direction <= 0);
        },
        2));
    EXPECT_EQ(engine::Scenes::activeSceneName(), "title");
    EXPECT_FALSE(game::App::Level()->isLoading);
}

// The rope demo's menu buttons are drawn by the immediate-mode GUI: 70 x 30 at (width - 100, 10 + 40 k) from
// the top, pressed with the mouse.
void ropeMenuButton(SceneChanges& t, int k) {
    // The GUI measures y from the top and the mouse from the bottom of a 1280 x 720 screen. The
    // offsets 35 and 15 hit the middle of the button: x is 1215, and y is 695 for k = 0 and 615
    // for k = 2.
    const float x = 1280 - 100 + 35, y = 720 - (10.f + 40.f * static_cast<float>(k) + 15);
    t.host().mouseMove(x, y);
    // Moving, pressing and releasing fall in separate frames, so that the GUI can see each of
    // them.
    t.v().frames(2);
    t.host().mouseDown(0, x, y);
    t.v().frames(1);
    t.host().mouseUp(0, x, y);
    t.v().frames(2);
}

// The expected delay tells apart two ways to the same scene: on the map the button asks for 0.5 s
// and the back key for 0. The two direct arrival rows begin in logo so that the scene under test
// is entered through a load and not by the start itself.
const ChangeCase kCases[] = {
    {"GarageBackKey", "selectcarnew2", [](SceneChanges& t) { t.v().pressBack(); }, "title", 0.8f, kMenu},
    {"GarageReturnButton", "selectcarnew2",
     [](SceneChanges& t) { tap(t, "ReturnButtonAnchor/ReturnButton"); }, "title", 0.8f, kMenu},
    {"MapBackButton", "selectscenenew", [](SceneChanges& t) { tap(t, "Return/BackButton"); }, "selectcarnew2",
     0.5f, kMenu},
    {"MapBackKey", "selectscenenew", [](SceneChanges& t) { t.v().pressBack(); }, "selectcarnew2", 0, kMenu},
    {"WallWithNoPhoto", "level_flat",
     [](SceneChanges& t) {
         auto* wall = engine::findFirst<game::jirping>();
         ASSERT_NE(wall, nullptr);
         // Runs the routine directly, so no car has to reach the wall first; its call is expected
         // within the 5.1 s that follow.
         wall->startRoutine(wall->ShowPhotoWall());
         t.v().run(5.1);
     },
     "selectcarnew2", 1, kMenu},
    {"RaceReturnButton", "level_flat", [](SceneChanges& t) { tap(t, "Return/ReturnButton"); },
     "selectcarnew2", 0.5f, kMenu},
    {"QuickTest", "title", [](SceneChanges& t) { quickTest("level_hills", t); }, "level_hills", 0,
     SceneLoadMode::Default},
    {"QuickTestUnknownScene",
     "title",
     quickTestUnknownScene,
     "no_such_scene",
     0,
     SceneLoadMode::Default,
     {"could not load", "is not in the build list"}},
    {"RopeRestart", "rope_demo_2", [](SceneChanges& t) { tap(t, "Main Camera/Restart"); }, "rope_demo_2", 0,
     SceneLoadMode::Default},
    {"RopeMenuFirst", "rope_demo_2", [](SceneChanges& t) { ropeMenuButton(t, 0); }, "rope_demo_1", 0,
     SceneLoadMode::Default},
    {"RopeMenuThird", "rope_demo_1", [](SceneChanges& t) { ropeMenuButton(t, 2); }, "rope_demo_3", 0,
     SceneLoadMode::Default},
    {"TimerRefusedWhileBusy",
     "boot",
     bootTimerMeetsABusyLoader,
     "logo",
     0.1f,
     SceneLoadMode::StreamFadeAsync,
     {"could not load", "is not in the build list"}},
    {"TitleTapAfterDirectArrival", "logo", titleTapsAfterADirectArrival, "selectcarnew2", 0.5f, kMenu},
    {"MapBackAfterDirectArrival", "logo", mapBackAfterADirectArrival, "selectcarnew2", 0.5f, kMenu},
};

INSTANTIATE_TEST_SUITE_P(Rows, SceneChanges, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testsupport::caseName(info.index, info.param.name); });

}  // namespace
}  // namespace visittest
