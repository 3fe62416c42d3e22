/*
 * Checks which screen shapes count as extreme, where items are moved on them, and what the hiding
 * component switches off. The layout tests boot one scene per screen size and call the static
 * Detection functions directly, with no frame in between. The last test boots once as Debug and
 * once as Release, because the console exists only when a template was given to the app.
 */
#include "core/ui/Detection.h"

#include <string>

#include "core/ui/HideApp.h"
#include "tests/core/scenes/scenes_fixture.h"

namespace scenestest {
namespace {

using game::Detection;
using game::DetectionOrientation;
using game::DetectionSlot;

class Layout : public ScenesTest {};

TEST_F(Layout, OnlyScreensBeyondTwoToOneEitherWayMoveThings) {
    struct Row {
        const char* name;
        int width, height;
        DetectionSlot slot;
        DetectionOrientation orientation;
        engine::Vec3 expected;
        bool extreme;
    };
    // Three different coordinates make it visible which axes a placement writes and which it
    // leaves alone.
    const engine::Vec3 start{1, 2, 3};
    // Extreme means beyond 2:1 in either direction: 1584 / 720 = 2.2 and 720 / 1560 = 0.46
    // qualify, 1440 / 720 = 2 does not. The orientation argument picks the set of offsets and is
    // independent of the real screen, as the wide Portrait row shows. Most placements write x
    // only; two Portrait rows write y as well. An unknown slot or orientation leaves the item
    // where it was, yet the screen still counts as extreme.
    const Row rows[] = {
        {"16:9 Home", 1280, 720, DetectionSlot::Home, DetectionOrientation::LandScape, start, false},
        {"2:1 Home", 1440, 720, DetectionSlot::Home, DetectionOrientation::LandScape, start, false},
        {"2.2:1 Home", 1584, 720, DetectionSlot::Home, DetectionOrientation::LandScape, {50, 2, 3}, true},
        {"2.2:1 Ad", 1584, 720, DetectionSlot::Ad, DetectionOrientation::LandScape, {-170, 2, 3}, true},
        {"2.2:1 Rate Portrait",
         1584,
         720,
         DetectionSlot::Rate,
         DetectionOrientation::Portrait,
         {-1.44f, 2, 3},
         true},
        {"9:19.5 AdClose Portrait",
         720,
         1560,
         DetectionSlot::AdClose,
         DetectionOrientation::Portrait,
         {-425.3f, -100, 3},
         true},
        {"9:19.5 Home Portrait",
         720,
         1560,
         DetectionSlot::Home,
         DetectionOrientation::Portrait,
         {20, -20, 3},
         true},
        {"2.2:1 None", 1584, 720, DetectionSlot::None, DetectionOrientation::LandScape, start, true},
        {"2.2:1 slot 9", 1584, 720, static_cast<DetectionSlot>(9), DetectionOrientation::LandScape, start,
         true},
        {"2.2:1 orientation 5", 1584, 720, DetectionSlot::Home, static_cast<DetectionOrientation>(5), start,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The screen size is fixed at boot, so each row needs its own.
        boot(game::AssetType::Resource, row.width, row.height);
        engine::SceneObject* o = engine::createObject("Item");
        o->transform().setLocalPosition(start);
        Detection::PlaceIfExtremeAspect(o, row.slot, row.orientation);
        EXPECT_EQ(o->transform().localPosition(), row.expected);
        int ran = 0;
        Detection::RunIfExtremeAspect([&] { ++ran; }, row.orientation);
        // An empty callback must be accepted on extreme and ordinary screens alike; it adds
        // nothing to `ran`.
        Detection::RunIfExtremeAspect(nullptr, row.orientation);
        EXPECT_EQ(ran, row.extreme ? 1 : 0);
    }
}

TEST_F(Layout, WithoutAMainCameraNoScreenIsExtreme) {
    boot(game::AssetType::Resource, 1584, 720);
    // The size is the 2.2:1 one that is extreme in the table above, so the callback staying unrun
    // is due to the inactive camera alone.
    live("Main Camera")->setActive(false);
    int ran = 0;
    Detection::RunIfExtremeAspect([&] { ++ran; }, DetectionOrientation::LandScape);
    EXPECT_EQ(ran, 0);
}

TEST_F(Layout, HideAppHidesTheConsoleAndTheListedChildren) {
    for (bool debug : {true, false}) {
        SCOPED_TRACE(debug ? "Debug" : "Release");
        // The fields are set through boot's callback because the console is looked up as soon as
        // boot returns; changing them afterwards would be too late.
        boot(game::AssetType::Resource, 1280, 720, [&](engine::SceneObject&, game::App& app) {
            app._ExportModel = debug ? game::ExportModel::Debug : game::ExportModel::Release;
            app._DebugConsole =
                debug ? coretest::codeTemplate("Console") : engine::AssetRef<engine::TemplateAsset>();
        });
        // The name carries "(Clone)" because the console is an instance of the template. In the
        // Release pass there is none and the reference is empty, so the later check is guarded.
        engine::Ref<engine::SceneObject> console = live("Console(Clone)");
        EXPECT_EQ(static_cast<bool>(console), debug);
        engine::SceneObject* holder = engine::createObject("Hide");
        for (const char* name : {"AdButton", "Rate", "ParentButton", "Other"})
            engine::createObject(name, holder);
        // The children are created before the component, so they are in place when its first frame
        // runs.
        holder->add<game::HideApp>();
        run(kDt);
        if (console) {
            EXPECT_FALSE(console->isActiveSelf());
        }
        // Three listed names must be switched off and "Other" must stay on, which shows that
        // children are picked by name and not hidden wholesale.
        for (engine::Transform* child : holder->transform().children())
            EXPECT_EQ(child->object().isActiveSelf(), child->object().name() == "Other")
                << child->object().name();
    }
}

}  // namespace
}  // namespace scenestest
