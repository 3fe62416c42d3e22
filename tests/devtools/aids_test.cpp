/*
 * Exercises the developer aids: quick scene start, frame-rate and resolution labels, a
 * speed-dependent trail, car placement, a layer logger, a car-id field and the key that steps
 * through cars. Each test boots an app, adds the component under test and advances frames by hand,
 * then reads logs, drawn labels or scene objects. Components that read their fields on start are
 * put on an inactive object, configured and then activated. CarCycler and the id field work on the
 * shared car data, so they are checked against that.
 */
#include <string>
#include <vector>

#include "core/data/MgrData.h"
#include "core/resources/MgrResource.h"
#include "devtools/CarCycler.h"
#include "devtools/aids/MyWdsCompoment.h"
#include "devtools/aids/QuickTest.h"
#include "devtools/aids/ShowFPS.h"
#include "devtools/aids/ShowResolution.h"
#include "devtools/aids/Test1.h"
#include "devtools/aids/TestCreatCar.h"
#include "devtools/aids/UITest.h"
#include "devtools_fixture.h"
#include "platform/device/screen.h"
#include "platform/physics/body2d.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "vehicles/CarParent.h"

namespace devtest {
namespace {

using engine::log::Kind;

class Aids : public DevtoolsTest {
   protected:
    // Adds the component to a new object in the current world, so boot has to come first.
    template <class T>
    T* make(const std::string& name = "Aid") {
        return engine::World::current().createObject(name)->add<T>();
    }
    static std::vector<std::string> logTexts(const engine::Headless& host) {
        std::vector<std::string> out;
        for (const auto& e : host.logs()) out.push_back(e.text);
        return out;
    }
};

TEST_F(Aids, QuickTestLoadsItsLevelInModeEightWithoutDelay) {
    boot();
    std::vector<std::string> steps;
    // Collects the step names in order; the time passed along is ignored. It is attached before
    // Run, so that no early step is missed.
    game::App::Level()->SetStepObserver([&steps](const std::string& s, double) { steps.push_back(s); });
    auto* test = make<game::QuickTest>();
    test->NextLevel = "title";
    test->Run();
    EXPECT_EQ(loggedExactly("quick test:  next level : title   loadType: LoadingCacheStreamFadeAsync"), 1);
    // Three seconds cover the listed waits, 0.3 + 1 + 0.3 = 1.6 s, with room left for the fades.
    h().runFor(3, kDt);
    EXPECT_EQ(engine::Scenes::activeSceneName(), "title");
    std::string trace;
    for (const std::string& s : steps) trace += (trace.empty() ? "" : " ") + s;
    // No delay before the fade; the title is built behind "Loading".
    EXPECT_EQ(trace,
              "wait(0) fadeOut wait(0.3) cleanup load(Loading) fadeIn wait(1) fadeOut wait(0.3) log(title) "
              "load(title) fadeIn release");
}

TEST_F(Aids, QuickTestRunsItsEventInsteadOfLoading) {
    boot();
    auto* test = make<game::QuickTest>();
    test->NextLevel = "B";
    int runs = 0;
    // With an event set, NextLevel is ignored even though it names a scene.
    test->Event = [&runs] { ++runs; };
    test->Run();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(loggedExactly("quick test : event"), 1);
    // The event message has a space before its colon, so this text matches the load message alone
    // and shows that none was written.
    EXPECT_EQ(logged(Kind::Info, "quick test:"), 0);
    h().runFor(2, kDt);
    EXPECT_EQ(engine::Scenes::activeSceneName(), "A");
}

TEST_F(Aids, QuickTestIsInertInRelease) {
    boot(game::ExportModel::Release);
    // Logging is switched on by hand, so that the zero count below shows QuickTest's silence and
    // not that of a disabled log.
    engine::log::setEnabled(true);
    auto* test = make<game::QuickTest>();
    test->NextLevel = "B";
    int runs = 0;
    test->Event = [&runs] { ++runs; };
    test->Run();
    // The first Run had an event and the second has none, so both paths, event and scene load, are
    // shown to do nothing.
    test->Event = {};
    test->Run();
    h().runFor(2, kDt);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(logged(Kind::Info, "quick test"), 0);
    EXPECT_EQ(engine::Scenes::activeSceneName(), "A");
}

TEST_F(Aids, ShowFpsSmoothsTheFrameTimeAndGuardsTheFirstPass) {
    boot();
    auto* fps = make<game::ShowFPS>();
    // Before any frame there is no frame time, and dividing by it has to be avoided; the text
    // shows 0 fps instead.
    EXPECT_EQ(fps->Text(), "0.0 ms (0 fps)");
    // The value is smoothed, so it needs many frames to settle. At 60 frames a second it ends at
    // 1000 / 60 = 16.7 ms.
    h().runFrames(200);
    EXPECT_EQ(fps->Text(), "16.7 ms (60 fps)");
    const auto* label = item("16.7 ms (60 fps)");
    ASSERT_NE(label, nullptr);
    // On a 1280 by 720 screen the label starts at 0.85 * 1280 = 1088 and is 720 / 50 = 14.4 high.
    EXPECT_EQ(label->rect, (engine::Rect{0.85f * 1280, 0, 1280, 720 / 50.f}));
    EXPECT_FLOAT_EQ(label->fontSize, 25);  // 1280 / 50 in whole pixels
}

TEST_F(Aids, ShowResolutionSetsTheWindowStaysAcrossScenesAndRemovesItself) {
    boot();
    auto* shown = make<game::ShowResolution>("Resolution");
    ASSERT_FALSE(engine::screen::resolutionCalls().empty());
    EXPECT_EQ(engine::screen::resolutionCalls().back(), (engine::screen::ResolutionCall{1920, 886, false}));
    // The component must survive a scene change and later destroy itself, so it is followed
    // through a Ref and not the raw pointer.
    engine::Ref<game::ShowResolution> ref(shown);
    h().runFrames(1);
    loadScene("B");
    ASSERT_NE(ref.get(), nullptr);
    h().runFrames(1);
    const auto* label = item("Resolution  width 1920  height886");
    ASSERT_NE(label, nullptr);
    const auto* button = item("清除打印");
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->rect.y, label->rect.y);  // one row
    EXPECT_GT(button->rect.x, label->rect.x);
    // The click removes the whole object at once; the checks below run no further frame.
    clickGui(button->rect);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(engine::findByName("Resolution"), nullptr);
}

// Sets up a car, an anchor one unit beside it and a line. The body is kinematic and without
// gravity, so its velocity is exactly what the test sets.
class Trail : public Aids {
   protected:
    void SetUp() override {
        Aids::SetUp();
        boot();
        engine::World& world = engine::World::current();
        engine::SceneObject* carObject = world.createObject("Car");
        body = carObject->add<engine::Body2D>();
        body->setGravityScale(0);
        body->setKinematic(true);
        car = carObject->add<game::CarParent>();
        car->CarBody = body;
        anchor = world.createObject("Anchor");
        // False keeps the anchor's local values on parenting; the local position is then given
        // outright.
        anchor->transform().setParent(&carObject->transform(), false);
        anchor->transform().setLocalPosition({1, 0, 0});
        line = world.createObject("Line")->add<engine::LineRenderer>();
        // Inactive until start, so a test can still change fields such as maxPoints before the
        // trail reads them.
        trail = inactive("Trail")->add<game::Test1>();
        trail->useLineRenderer = true;
        trail->car = car;
        trail->trans = anchor;
        trail->lineRenderer = line;
    }
    void start() {
        trail->object().setActive(true);
        h().runFrames(1);
    }
    engine::Body2D* body = nullptr;
    game::CarParent* car = nullptr;
    engine::SceneObject* anchor = nullptr;
    engine::LineRenderer* line = nullptr;
    game::Test1* trail = nullptr;
};

// The visible count changes by one per frame and stays between 0 and 50. Slow: 50 becomes 49 in
// the start frame, 39 after 10 more, and 45 further frames stop at 0 instead of -6. Fast: 3 frames
// give 3, and 60 more stop at 50 instead of 63.
TEST_F(Trail, ShrinksWhileSlowAndGrowsWhileFast) {
    body->setVelocity({0, 0});
    start();
    EXPECT_FLOAT_EQ(anchor->transform().localPosition().y, 1);  // lifted by height
    ASSERT_EQ(trail->posArray.size(), 50u);
    // The newest point is at the front of the array, and the line's point 0 matches it at the end
    // of the test.
    EXPECT_EQ(trail->posArray.front(), anchor->transform().position());
    EXPECT_EQ(line->positionCount(), 49);  // the start frame was already slow
    h().runFrames(10);
    EXPECT_EQ(line->positionCount(), 39);
    h().runFrames(45);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_EQ(trail->posArray.size(), 50u);  // the points stay
    body->setVelocity({0, 5});
    h().runFrames(3);
    EXPECT_EQ(line->positionCount(), 3);
    h().runFrames(60);
    EXPECT_EQ(line->positionCount(), 50);
    EXPECT_EQ(line->getPosition(0), anchor->transform().position());
}

TEST_F(Trail, WithoutACarOrPointsItStaysEmpty) {
    // Neither a car nor any points: the start must cope with both, and a direct AddTrailPoint on
    // an empty array must leave the line empty.
    trail->car = {};
    trail->maxPoints = 0;
    start();
    EXPECT_TRUE(trail->posArray.empty());
    EXPECT_EQ(line->positionCount(), 0);
    trail->AddTrailPoint();
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(Aids, TestCreatCarPlacesBothCarsAndNamesABadIndex) {
    boot();
    auto* placer = inactive("Placer")->add<game::TestCreatCar>();
    placer->_CarName = {"Prefabs/animal1", "Prefabs/animal2autocar"};
    // Both are indices into _CarName, so 1 is the automatic car and 0 the player's. They are
    // placed at x -3 and 3, both at height 6.
    placer->_auto = 1;
    placer->_player = 0;
    placer->object().setActive(true);
    h().runFrames(1);
    engine::SceneObject* autoCar = engine::findByName("animal2autocar(Clone)");
    engine::SceneObject* player = engine::findByName("animal1(Clone)");
    ASSERT_TRUE(autoCar && player);
    EXPECT_EQ(autoCar->transform().position(), (engine::Vec3{-3, 6, 0}));
    EXPECT_EQ(player->transform().position(), (engine::Vec3{3, 6, 0}));

    auto* bad = inactive("Bad")->add<game::TestCreatCar>();
    bad->_CarName = {"Prefabs/nothing"};
    bad->_auto = 0;
    // The list has one entry, so index 3 is out of range and must be reported with its number.
    // Index 0 is valid but names no existing prefab, which gives a different error; one failure
    // does not hide the other.
    bad->_player = 3;
    // Drops the messages of the first half, so the counts belong to the bad placer.
    h().clearLogs();
    bad->object().setActive(true);
    h().runFrames(1);
    EXPECT_EQ(logged(Kind::Error, "TestCreatCar: no car name at index 3"), 1);
    EXPECT_EQ(logged(Kind::Error, "Prefabs/nothing"), 1);
}

TEST_F(Aids, LayerLoggerNamesTheFirstSevenBits) {
    boot();
    auto* layers = inactive("Layers")->add<game::MyWdsCompoment>();
    // Bits 0 and 2 are set. Names count from 1, so these are Layer1 and Layer3 in the expected
    // lines.
    layers->layer = 0b101;
    layers->object().setActive(true);
    h().runFrames(1);
    std::vector<std::string> lines = logTexts(h());
    // Keeps the lines that begin with "Layer", so the comparison can demand exact content and
    // order.
    std::erase_if(lines,
                  [](const std::string& t) { return t.rfind("Layer", 0) != 0; });  // the app's own lines
    EXPECT_EQ(lines, (std::vector<std::string>{"Layer1True", "Layer2False", "Layer3True", "Layer4False",
                                               "Layer5False", "Layer6False", "Layer7False"}));
    EXPECT_TRUE(layers->IsLayerSet(game::LayerFlags::Layer3));
    // Layer10 is beyond the seven logged layers but can still be asked for.
    EXPECT_FALSE(layers->IsLayerSet(game::LayerFlags::Layer10));
}

// The car-id field's button: only an exact car id becomes the chosen car.
struct CarIdCase {
    // Becomes part of the generated test name through caseName, since GoogleTest accepts no spaces
    // there.
    const char* name;
    const char* text;
    bool taken;
};

class CarIdField : public Aids, public ::testing::WithParamInterface<CarIdCase> {};

TEST_P(CarIdField, TakesOnlyAnExactCarId) {
    const CarIdCase& c = GetParam();
    boot();
    // A known starting value, so a refused text can be recognised by it being unchanged.
    game::App::Data()->carName = "animal1";
    engine::SceneObject* o = inactive("CarId");
    auto* field = o->add<engine::ui::InputField>();
    auto* button = o->add<engine::ui::Button>();
    auto* test = o->add<game::UITest>();
    test->inputText = field;
    o->setActive(true);
    h().runFrames(1);
    field->setText(c.text);
    // Fires the click directly, without a touch. The component connected itself during the frame
    // run above.
    button->onClickEvent();
    EXPECT_EQ(game::App::Data()->carName, c.taken ? c.text : "animal1");
    // An empty field is refused silently, while any other wrong text gives one warning that quotes
    // it.
    const bool refused = !c.taken && std::string(c.text).size() > 0;
    EXPECT_EQ(logged(Kind::Warning, std::string("UITest: not a car id: ") + c.text), refused ? 1 : 0);
}

// The refused texts differ in kind: a relative path, a well-formed name with a number not in the
// list, and a real id in the wrong case. Matching is therefore exact and against the known ids,
// not by pattern.
INSTANTIATE_TEST_SUITE_P(Cases, CarIdField,
                         ::testing::Values(CarIdCase{"empty", "", false},
                                           CarIdCase{"an id", "technology3", true},
                                           CarIdCase{"a path", "../x", false},
                                           CarIdCase{"an unknown number", "technology99", false},
                                           CarIdCase{"another case", "Technology3", false}),
                         [](const ::testing::TestParamInfo<CarIdCase>& i) { return caseName(i.param.name); });

class Cycler : public Aids {
   protected:
    // Puts one car at (2, 3) and lets the cycler find it in its first frame. The instance is
    // renamed to the bare id, as the cycler's carId is then expected to equal it.
    game::CarCycler* startWith(const std::string& id) {
        boot();
        engine::SceneObject* prototype =
            game::App::Resource()->Load<engine::TemplateAsset>("Prefabs/" + id)->root();
        engine::SceneObject* first =
            engine::instantiate(prototype, engine::Vec3{2, 3, 0}, engine::Quat::identity());
        first->setName(id);
        game::CarCycler* cycler = make<game::CarCycler>("Cycler");
        h().runFrames(1);
        EXPECT_EQ(cycler->carId, id);
        return cycler;
    }
    // Skips cars already marked for destruction, because a replaced car can still be found in the
    // world until it is really removed.
    static std::vector<game::CarParent*> cars() {
        std::vector<game::CarParent*> out;
        for (game::CarParent* c : engine::World::current().findAll<game::CarParent>())
            if (!c->object().destroyPending()) out.push_back(c);
        return out;
    }
    // The release gets a frame of its own, so the next call counts as a new press.
    void pressN() {
        h().keyDown(engine::Key::N);
        h().runFrames(1);
        h().keyUp(engine::Key::N);
        h().runFrames(1);
    }
};

TEST_F(Cycler, KeyNStepsThroughTheIdsInPlace) {
    game::CarCycler* cycler = startWith("animal1");
    const std::vector<std::string>& ids = game::App::Data()->carIds;
    // Starts at 1 because the car at index 0 is already there. After each press there must be one
    // car, carrying the next id as its name and standing at the old x of 2.
    for (int i = 1; i <= 3; ++i) {
        pressN();
        EXPECT_EQ(cycler->carId, ids[static_cast<size_t>(i)]);
        ASSERT_EQ(cars().size(), 1u);
        EXPECT_EQ(cars()[0]->object().name(), ids[static_cast<size_t>(i)]);
        EXPECT_EQ(cars()[0]->transform().position().x, 2);
    }
    EXPECT_NE(item(ids[3]), nullptr);
}

TEST_F(Cycler, TheLastIdWrapsToTheFirst) {
    // Starts from the last id, so a step past the end must return to the first one and still leave
    // a single car.
    game::CarCycler* cycler = startWith("tolvetechnology9");
    pressN();
    EXPECT_EQ(cycler->carId, "animal1");
    EXPECT_EQ(cars().size(), 1u);
}

}  // namespace
}  // namespace devtest
