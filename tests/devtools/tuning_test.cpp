/*
 * Exercises the tuning panel, which shows the force and limit of each effect in UI rows, reads
 * them back on save and keeps them as JSON named after the active scene. Each test may first place
 * a file, then builds a panel with makePanel(), edits the rows and fires the save button's event.
 * Results are read from three places: the effects themselves, the bytes on disk and the captured
 * log. The order matters, since the panel loads its file while starting, so a file must be in
 * place before makePanel() runs.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devtools/TestController.h"
#include "devtools_fixture.h"
#include "platform/anim/curve.h"
#include "platform/data/files.h"
#include "platform/physics/body2d.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"
#include "vehicles/CarParent.h"
#include "vehicles/powerups/PropEffect.h"
#include "vehicles/powerups/PropEffect1.h"

namespace devtest {
namespace {

using engine::log::Kind;
using game::PropEffect;
using game::TestController;

// Compared byte for byte, so key order and number format count. The flags are stored as the
// strings "true" and "false", while the two numbers are plain JSON numbers.
const char* const kSaved =
    R"({"m_array":[{"m_useLimit":"true","m_limitSpeed":12.5,"m_useVector3Right":"false","m_addForce":300}]})";

// A tuning panel in scene A over `effects` plain effects with `rows` rows; saved to <read-only>/A.json.
class Tuning : public DevtoolsTest {
   protected:
    void SetUp() override {
        DevtoolsTest::SetUp();
        boot();
    }
    std::string file() const { return readOnly() + "/A.json"; }
    void writeFile(const std::string& text) const { std::ofstream(file()) << text; }
    // A failed read gives an empty string, so a missing file and an empty one look alike here.
    std::string readBack() const {
        engine::files::ReadResult r = engine::files::readText(file());
        return r ? r.bytes : "";
    }

    // Builds the panel switched off, fills its lists, then activates it and runs one frame so that
    // it starts with everything in place. Effect i gets force 100 * (i + 1), so three effects hold
    // 100, 200 and 300, each with limit 5. When `given` is set it is used for every effect, and
    // its own force and limit are overwritten.
    TestController* makePanel(size_t effects, size_t rows, bool load = true,
                              engine::ui::ContentType fields = engine::ui::ContentType::Decimal,
                              PropEffect* given = nullptr) {
        engine::World& world = engine::World::current();
        engine::SceneObject* panel = inactive("Tuning");
        TestController* c = panel->add<TestController>();
        c->m_ifLoad = load;
        for (size_t i = 0; i < effects; ++i) {
            PropEffect* e =
                given ? given : world.createObject("Effect" + std::to_string(i))->add<PropEffect>();
            e->m_addForce = 100.f * static_cast<float>(i + 1);
            e->m_limit = 5;
            c->propEffects.emplace_back(e);
            // `this->` is needed because the count parameter hides the member of the same name.
            // The member keeps growing over several calls, so a test that builds a second panel
            // clears it first to have index 0 mean the new effect.
            this->effects.push_back(e);
        }
        for (size_t i = 0; i < rows; ++i) {
            auto field = [&](const char* name) {
                auto* f = world.createObject(name)->add<engine::ui::InputField>();
                f->contentType = fields;
                return f;
            };
            game::UI_Prop row;
            row.m_ifUseLimit = world.createObject("Limit")->add<engine::ui::Toggle>();
            row.m_inPutFieldLimitSpeed = field("LimitSpeed");
            row.m_ifUseVector3Right = world.createObject("Right")->add<engine::ui::Toggle>();
            row.m_inPutFieldAddForce = field("AddForce");
            c->m_uiProps.push_back(row);
        }
        // `save` points to the button of the panel built last.
        save = world.createObject("Save")->add<engine::ui::Button>();
        c->m_saveButton = save;
        panel->setActive(true);
        h().runFrames(1);
        return c;
    }
    static engine::ui::InputField* force(TestController* c, size_t i) {
        return c->m_uiProps[i].m_inPutFieldAddForce.get();
    }
    static engine::ui::InputField* limit(TestController* c, size_t i) {
        return c->m_uiProps[i].m_inPutFieldLimitSpeed.get();
    }

    std::vector<PropEffect*> effects;
    engine::ui::Button* save = nullptr;
};

TEST_F(Tuning, SaveWritesTheExactTextAndALaterLoadAppliesIt) {
    TestController* c = makePanel(1, 1);
    EXPECT_EQ(c->m_path, file());
    // No file exists on this first start, which the panel reports with this line while the rows
    // show the scene's values.
    EXPECT_EQ(loggedExactly("没有file"), 1);
    EXPECT_EQ(force(c, 0)->text(), "100");
    EXPECT_EQ(limit(c, 0)->text(), "5");
    c->m_uiProps[0].m_ifUseLimit->setIsOn(true);
    limit(c, 0)->setText("12.5");
    force(c, 0)->setText("300");
    save->onClickEvent();
    EXPECT_EQ(readBack(), kSaved);
    EXPECT_EQ(loggedExactly("_str"), 1);
    EXPECT_TRUE(effects[0]->m_ifUseLimit);
    EXPECT_FLOAT_EQ(effects[0]->m_limit, 12.5f);

    // Emptied so that the saved text searched for further down can only come from the second
    // panel's load.
    h().clearLogs();
    effects.clear();
    TestController* again = makePanel(1, 1);
    EXPECT_TRUE(effects[0]->m_ifUseLimit);
    EXPECT_FALSE(effects[0]->m_useVector3Right);
    EXPECT_FLOAT_EQ(effects[0]->m_limit, 12.5f);
    EXPECT_FLOAT_EQ(effects[0]->m_addForce, 300);
    EXPECT_EQ(force(again, 0)->text(), "300");
    EXPECT_EQ(limit(again, 0)->text(), "12.5");
    EXPECT_TRUE(again->m_uiProps[0].m_ifUseLimit->isOn());
    // The file's text, then each record's four values in key order (the app logs lines of its own too).
    std::vector<std::string> lines;
    for (const auto& e : h().logs()) lines.push_back(e.text);
    auto at = std::find(lines.begin(), lines.end(), kSaved);
    ASSERT_LE(std::distance(at, lines.end()), static_cast<std::ptrdiff_t>(lines.size()));
    // If the text was not logged, `at` is the end and the distance is 0. Stopping here keeps `at +
    // 5` below from running past the end.
    ASSERT_GE(std::distance(at, lines.end()), 5);
    EXPECT_EQ(std::vector<std::string>(at, at + 5),
              (std::vector<std::string>{kSaved, "true", "12.5", "false", "300"}));
}

TEST_F(Tuning, OnlyExactlyTrueSwitchesAFlagOn) {
    // "True" differs from "true" in case only and must count as off. The second flag and the force
    // show that the rest of the record is still applied.
    writeFile(
        R"({"m_array":[{"m_useLimit":"True","m_limitSpeed":7,"m_useVector3Right":"true","m_addForce":50}]})");
    makePanel(1, 1);
    EXPECT_FALSE(effects[0]->m_ifUseLimit);
    EXPECT_TRUE(effects[0]->m_useVector3Right);
    EXPECT_FLOAT_EQ(effects[0]->m_addForce, 50);
}

TEST_F(Tuning, ExtraRecordsAreIgnoredAndMissingOnesKeepTheSceneValues) {
    // Three records for two effects: the values 11 and 22 are used and 33 has no effect to go to.
    writeFile(
        R"({"m_array":[{"m_useLimit":"false","m_limitSpeed":1,"m_useVector3Right":"false","m_addForce":11},)"
        R"({"m_useLimit":"false","m_limitSpeed":2,"m_useVector3Right":"false","m_addForce":22},)"
        R"({"m_useLimit":"false","m_limitSpeed":3,"m_useVector3Right":"false","m_addForce":33}]})");
    makePanel(2, 2);
    EXPECT_FLOAT_EQ(effects[0]->m_addForce, 11);
    EXPECT_FLOAT_EQ(effects[1]->m_addForce, 22);

    writeFile(
        R"({"m_array":[{"m_useLimit":"false","m_limitSpeed":1,"m_useVector3Right":"false","m_addForce":11}]})");
    effects.clear();
    makePanel(2, 2);
    EXPECT_FLOAT_EQ(effects[0]->m_addForce, 11);
    // With one record for two effects, the second keeps what makePanel() gave it, 100 * 2 = 200.
    EXPECT_FLOAT_EQ(effects[1]->m_addForce, 200);
}

TEST_F(Tuning, ABrokenFileIsRejectedWholeInOneLine) {
    // The flag comes first and is valid, the limit after it is text where a number belongs. The
    // flag staying off shows that nothing is applied from a record that fails halfway.
    writeFile(R"({"m_array":[{"m_useLimit":"true","m_limitSpeed":"fast"}]})");
    makePanel(1, 1);
    EXPECT_FALSE(effects[0]->m_ifUseLimit);
    EXPECT_FLOAT_EQ(effects[0]->m_addForce, 100);
    EXPECT_EQ(logged(Kind::Error) + logged(Kind::Warning), 1);
}

TEST_F(Tuning, WithoutLoadingNothingIsReadButSaveStillWrites) {
    // The file holds force 300, so the effect staying at 100 proves it was not read. The save then
    // replaces it with the scene's values.
    writeFile(kSaved);
    makePanel(1, 1, false);
    EXPECT_EQ(loggedExactly("没有file"), 0);
    EXPECT_EQ(loggedExactly(kSaved), 0);
    EXPECT_FLOAT_EQ(effects[0]->m_addForce, 100);
    save->onClickEvent();
    EXPECT_EQ(
        readBack(),
        R"({"m_array":[{"m_useLimit":"false","m_limitSpeed":5,"m_useVector3Right":"false","m_addForce":100}]})");
}

TEST_F(Tuning, UnreadableNumbersKeepTheOldValueWithAWarning) {
    // Free-text fields instead of the Decimal default, because 12,5x and inf have to reach the
    // panel's own number parsing.
    TestController* c = makePanel(1, 1, true, engine::ui::ContentType::Standard);
    force(c, 0)->setText("12,5x");
    limit(c, 0)->setText("8");
    save->onClickEvent();
    EXPECT_FLOAT_EQ(effects[0]->m_addForce, 100);
    // Each field is judged by itself: the limit of 8 is taken although the force in the same row
    // was refused.
    EXPECT_FLOAT_EQ(effects[0]->m_limit, 8);
    EXPECT_EQ(logged(Kind::Warning, "TestController: not a number: 12,5x"), 1);
    // Readable but not finite.
    force(c, 0)->setText("inf");
    save->onClickEvent();
    EXPECT_FLOAT_EQ(effects[0]->m_addForce, 100);
    EXPECT_EQ(logged(Kind::Warning, "TestController: not a number: inf"), 1);
}

TEST_F(Tuning, FewerRowsThanEffectsShowAndReadOnlyTheirOwn) {
    // The third effect has no row. It must keep its force of 300 through both saves and still be
    // written as the last record.
    TestController* c = makePanel(3, 2);
    EXPECT_EQ(logged(Kind::Warning, "TestController: 2 rows for 3 effects"), 1);
    EXPECT_EQ(force(c, 1)->text(), "200");
    force(c, 1)->setText("250");
    save->onClickEvent();
    save->onClickEvent();
    EXPECT_EQ(logged(Kind::Warning, "rows for"), 1);  // logged once
    EXPECT_FLOAT_EQ(effects[1]->m_addForce, 250);
    EXPECT_FLOAT_EQ(effects[2]->m_addForce, 300);
    EXPECT_NE(readBack().find(R"("m_addForce":300}]})"), std::string::npos);  // all three saved
}

TEST_F(Tuning, AFailedWriteIsLoggedAndTheEffectsKeepTheNewValues) {
    std::filesystem::create_directories(file());  // a folder in the file's place: refused even as root
    TestController* c = makePanel(1, 1);
    force(c, 0)->setText("420");
    save->onClickEvent();
    // The text ends in ": " because the reason for the failure follows it. The effects take the
    // new values whether or not the write succeeds.
    EXPECT_EQ(logged(Kind::Error, "TestController: could not write " + file() + ": "), 1);
    EXPECT_FLOAT_EQ(effects[0]->m_addForce, 420);
    EXPECT_TRUE(std::filesystem::is_directory(file()));
}

TEST_F(Tuning, ASceneNameOutsideTheFolderGivesNoPath) {
    engine::Scenes::registerScene("../escape", [] { engine::World::current().createObject("Ground"); });
    engine::Scenes::load("../escape");
    h().runFrames(2);
    // Makes sure the odd name really is the active one; otherwise the panel would get an ordinary
    // path and the test would prove nothing.
    ASSERT_EQ(engine::Scenes::activeSceneName(), "../escape");
    h().clearLogs();
    TestController* c = makePanel(1, 1);
    EXPECT_TRUE(c->m_path.empty());
    EXPECT_EQ(logged(Kind::Error, "TestController: no tuning path"), 1);
    save->onClickEvent();
    EXPECT_EQ(logged(Kind::Error, "TestController: could not write"), 1);
    // Joined naively, the name would climb out of the read-only folder and land beside it, so that
    // is where a stray file is looked for.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(readOnly()).parent_path() / "escape.json"));
}

TEST_F(Tuning, ARowMissingAFieldIsSkippedWithOneError) {
    TestController* c = makePanel(1, 1);
    // The panel has already started once with a full row. The field is taken away afterwards, the
    // log emptied and onStart() called by hand, so the one error counted belongs to this second
    // run.
    c->m_uiProps[0].m_inPutFieldAddForce = {};
    h().clearLogs();
    c->onStart();
    EXPECT_EQ(logged(Kind::Error, "TestController: row 0"), 1);
}

TEST_F(Tuning, TheNextPushAfterASaveUsesTheNewForce) {
    engine::SceneObject* carObject = engine::World::current().createObject("Car");
    auto* body = carObject->add<engine::Body2D>();
    // Without gravity, and with a constant curve further down, the push is the same in every
    // frame, so two frames can be compared.
    body->setGravityScale(0);
    auto* car = carObject->add<game::CarParent>();
    car->CarBody = body;
    auto* push = engine::World::current().createObject("Speed")->add<game::PropEffect1>();
    push->m_car = car;
    push->m_useVector3Right = true;
    push->m_addForce = 100;
    push->m_curveContinue = engine::Curve::constant(1);
    TestController* c = makePanel(1, 1, true, engine::ui::ContentType::Decimal, push);
    // Measures the change in x velocity over a frame, not the velocity itself, since the body is
    // already moving when the second measurement starts.
    auto gainOverOneFrame = [&] {
        const float v0 = body->velocity().x;
        h().runFrames(1);
        return body->velocity().x - v0;
    };
    const float before = gainOverOneFrame();
    // A push that did nothing would give 0 both times and pass the comparison below, so it is
    // ruled out here.
    ASSERT_GT(before, 0);
    force(c, 0)->setText("300");
    save->onClickEvent();
    // The force goes from 100 to 300, so the gain must triple, within one percent of the first
    // gain.
    EXPECT_NEAR(gainOverOneFrame(), before * 3, before * 0.01f);
}

}  // namespace
}  // namespace devtest
