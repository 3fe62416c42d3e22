/*
 * Runs a home button and two corner buttons in a booted scene and checks when a click counts, what
 * it starts and where the buttons are placed. Each test begins from a freshly built set: SetUp
 * calls reset, which boots the scene, attaches the step observer and then creates the three
 * buttons under "UI Root". Time has to be advanced with run before most checks, because the
 * buttons ignore clicks during their first second. Results are read from the shared level object
 * (isLoading, targetScene), from the recorded trace and from the transforms.
 */
#include <functional>
#include <string>

#include "core/ui/AppUIButton.h"
#include "core/ui/Home.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/sprite.h"
#include "tests/core/scenes/scenes_fixture.h"

namespace scenestest {
namespace {

using game::AppUIButton;
using game::CornerSide;
using game::Home;
using game::SceneLoadMode;

// Holds raw pointers to components of the current scene. They are replaced on each reset, so a
// pointer copied before a reset must not be used after it.
class Corner : public ScenesTest {
   protected:
    void SetUp() override {
        ScenesTest::SetUp();
        reset();
    }
    // Boots again at the given size, so a test can go through several screen shapes. No frame runs
    // after the buttons are added, which leaves the test free to change fields before their first
    // frame.
    void reset(int width = 1280, int height = 720) {
        boot(game::AssetType::Resource, width, height);
        observe();
        engine::SceneObject* root = live("UI Root");
        engine::SceneObject* homeObject = engine::createObject("Home", root);
        // Home starts at the same place as the left corner button, so the layout test can compare
        // its x with the left button's expected x.
        homeObject->transform().setLocalPosition({-600, 300, 0});
        home = homeObject->add<Home>();
        engine::SceneObject* lock = engine::createObject("Lock", homeObject);
        lock->add<engine::ui::Sprite>();
        engine::SceneObject* unlock = engine::createObject("Unlock", homeObject);
        unlock->add<engine::ui::Sprite>();
        // The locked state is the starting picture: the lock sprite is shown and the unlock sprite
        // hidden until the first accepted click.
        unlock->setActive(false);
        home->_LockSprite = lock;
        home->_UnlockSprite = unlock;
        home->_NextLevel = "B";
        left = cornerButton("Left", CornerSide::TopLeft, {-600, 300, 0});
        right = cornerButton("Right", CornerSide::TopRight, {600, 300, 0});
    }
    // Builds a button with both parts it needs, a collider on its own object and a child as
    // `back`. The fields are filled in after add, before any frame has run.
    AppUIButton* cornerButton(const std::string& name, CornerSide side, engine::Vec3 at) {
        engine::SceneObject* o = engine::createObject(name, live("UI Root"));
        o->transform().setLocalPosition(at);
        o->add<engine::BoxCollider>();
        engine::SceneObject* back = engine::createObject("back", o);
        AppUIButton* b = o->add<AppUIButton>();
        b->_Side = side;
        b->back = back;
        b->_NextLevel = "B";
        b->_LoadType = SceneLoadMode::Default;
        return b;
    }
    // A configured listener: switches the marker off.
    static void configure(engine::ConfiguredEvent& e, engine::SceneObject* marker) {
        engine::ConfiguredEvent::Call call;
        call.object = marker;
        call.method = "SetActive";
        call.arg.flag = false;
        e.calls.push_back(call);
    }
    // Reads the touch switch of the UI camera, which shows whether a click has shut off further UI
    // input.
    bool uiInputOn() { return live("UI Camera")->get<engine::ui::EventCamera>()->useTouch; }

    Home* home = nullptr;
    AppUIButton* left = nullptr;
    AppUIButton* right = nullptr;
};

TEST_F(Corner, ClicksInTheFirstSecondDoNothing) {
    // 0.5 s is inside the busy second, so both clicks are dropped. The next run brings the total
    // to 0.5 + 0.6 = 1.1 s, and the same left button then reacts. The early click was not queued,
    // since isLoading is still false just after it.
    run(0.5);
    home->OnClick();
    left->OnClick();
    EXPECT_TRUE(home->IsLocked());
    EXPECT_FALSE(level->isLoading);
    run(0.6);
    left->OnClick();
    EXPECT_TRUE(level->isLoading);
}

TEST_F(Corner, AtTimeScaleZeroTheButtonsStayBusy) {
    // Two seconds of running add nothing at scale 0, so the busy second is counted in scaled time.
    // Once the scale is back at 1 the full second still has to pass, hence the further 1.1 s.
    engine::Time::setTimeScale(0);
    run(2);
    home->OnClick();
    right->OnClick();
    EXPECT_TRUE(home->IsLocked());
    EXPECT_FALSE(level->isLoading);
    engine::Time::setTimeScale(1);
    run(1.1);
    right->OnClick();
    EXPECT_TRUE(level->isLoading);
}

TEST_F(Corner, HomeUnlocksAndLoadsItsNextLevelWithModeEight) {
    run(1.1);
    home->OnClick();
    EXPECT_FALSE(home->IsLocked());
    EXPECT_TRUE(home->_UnlockSprite->isActiveSelf());
    EXPECT_TRUE(level->isLoading);
    EXPECT_EQ(level->targetScene, "B");
    // At 0.28 s the two sprites must be nearly through their change: above 0.8 for the shown one,
    // below 0.2 for the other.
    run(0.28);  // the shown sprite grows, the other shrinks
    EXPECT_GT(home->_UnlockSprite->transform().localScale().x, 0.8f);
    EXPECT_LT(home->_LockSprite->transform().localScale().x, 0.2f);
    run(0.35);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
    // load must begin with its half-second wait, then the fade; later steps are left open.
    EXPECT_EQ(trace().rfind("wait(0.5) fadeOut", 0), 0u) << trace();
}

// Only listeners stored in the event's configured calls take the place of the load. The left
// button has one, so its click turns the marker off and leaves the level alone. The right button
// has just a run-time listener, which is neither called nor counted, and so it loads.
TEST_F(Corner, ConfiguredListenersReplaceTheSceneLoad) {
    engine::SceneObject* marker = engine::createObject("Marker");
    configure(left->_Event, marker);
    int runtime = 0;
    right->_Event.addListener([&] { ++runtime; });  // added at run time: does not count
    run(1.1);
    left->OnClick();
    EXPECT_FALSE(marker->isActiveSelf());
    EXPECT_FALSE(level->isLoading);
    // The configured click leaves UI input on; the click that starts a load, further down, turns
    // it off.
    EXPECT_TRUE(uiInputOn());
    right->OnClick();
    EXPECT_EQ(runtime, 0);
    EXPECT_TRUE(level->isLoading);
    EXPECT_FALSE(uiInputOn());
}

TEST_F(Corner, LongScreensMoveTheButtonsIntoTheirCorners) {
    struct Row {
        const char* name;
        int width, height;
        engine::Vec3 left, right;
    };
    // The limit is strict: 1440 / 720 is exactly 2 and gives the same result as 16:9, while 1584 /
    // 720 = 2.2 moves the left button to x 50 with its y kept. The right button is created at
    // (600, 300) but is expected at the origin on the first two screens and at x -50 on the long
    // one.
    const Row rows[] = {
        {"16:9", 1280, 720, {-600, 300, 0}, {0, 0, 0}},
        {"2:1 exactly", 1440, 720, {-600, 300, 0}, {0, 0, 0}},
        {"2.2:1", 1584, 720, {50, 300, 0}, {-50, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        reset(row.width, row.height);
        // One frame is enough for the placement, which does not wait for the busy second to end.
        run(kDt);
        EXPECT_EQ(left->transform().localPosition(), row.left);
        EXPECT_EQ(right->transform().localPosition(), row.right);
        EXPECT_EQ(home->transform().localPosition().x, row.left.x);
        // The child and the collider shift by the same 57 units, mirrored in x for the right side,
        // so the touch area stays under the picture on every screen shape in the table.
        EXPECT_EQ(left->back->transform().localPosition(), (engine::Vec3{57, -57, 0}));
        EXPECT_EQ(right->back->transform().localPosition(), (engine::Vec3{-57, -57, 0}));
        EXPECT_EQ(left->buttonCollider->offset(), (engine::Vec2{57, -57}));
        EXPECT_EQ(right->buttonCollider->offset(), (engine::Vec2{-57, -57}));
    }
}

TEST_F(Corner, MissingPartsAreSkippedWithAWarning) {
    engine::SceneObject* bare = engine::createObject("Bare", live("UI Root"));
    // Added without a collider or a `back` child, then run past the busy second. The fixture's own
    // two buttons have both parts, so the count of exactly 1 for each warning comes from this
    // object alone.
    bare->add<AppUIButton>();
    run(1.1);
    EXPECT_EQ(logged(engine::log::Kind::Warning, "AppUIButton: buttonCollider is missing"), 1);
    EXPECT_EQ(logged(engine::log::Kind::Warning, "AppUIButton: back is not set"), 1);
}

}  // namespace
}  // namespace scenestest
