/*
 * Builds the application root under different conditions and checks what start-up leaves behind:
 * frame rate, log lines, language source, managers, the first-run key and the errors for missing
 * resources. Most tests use buildApp, whose callback can alter the template before the root is
 * made from it, while others let an App accessor build the root on first use. Table rows each call
 * start() before their own preparation and only then build the root. Settings that outlive a root,
 * such as the log switch and the static probe, are put back by the tests that touch them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/data/MgrActivities.h"
#include "core/data/MgrData.h"
#include "core/language/MgrLanguage.h"
#include "core/resources/MgrBundle.h"
#include "core/resources/MgrPrefab.h"
#include "core/resources/MgrResource.h"
#include "core/scenes/MgrLevel.h"
#include "core/tools/MgrTool.h"
#include "platform/data/paths.h"
#include "platform/data/settings.h"
#include "platform/input/gesture_recognizer.h"
#include "platform/time/clock.h"
#include "tests/core/core_fixture.h"

using game::App;

namespace {

class AppStartupTest : public coretest::CoreTest {
   protected:
    // The replacement scene is set up with nothing in it, so objects found after the frame have
    // survived the change and were not created by the new scene.
    void changeScene(const std::string& name) {
        h().world().replaceScenes(name, 1, [](engine::Scene&) {});
        h().runFrames(1);
    }
    static std::vector<std::string> childNames(engine::SceneObject& o) {
        std::vector<std::string> names;
        for (engine::Transform* c : o.transform().children()) names.push_back(c->object().name());
        return names;
    }
    std::vector<std::string> logTexts() const {
        std::vector<std::string> out;
        // h() cannot be called on a const fixture, hence the cast; the logs are only read.
        for (const auto& e : const_cast<AppStartupTest*>(this)->h().logs()) out.push_back(e.text);
        return out;
    }
};

TEST_F(AppStartupTest, PlatformAndBuildModeDecideFrameRateLogAndLanguageSource) {
    // A frameRate of -1 means that start-up must leave the platform's current target as it is; it
    // is not itself the expected value.
    struct Case {
        engine::DevicePlatform platform;
        game::ExportModel model;
        int frameRate;
    };
    const Case cases[] = {
        {engine::DevicePlatform::Android, game::ExportModel::Debug, 60},
        {engine::DevicePlatform::Android, game::ExportModel::Release, 60},
        {engine::DevicePlatform::IPhone, game::ExportModel::Debug, 60},
        {engine::DevicePlatform::IPhone, game::ExportModel::Release, 60},
        {engine::DevicePlatform::LinuxDesktop, game::ExportModel::Debug, -1},
        {engine::DevicePlatform::LinuxDesktop, game::ExportModel::Release, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::platformName(c.platform)) +
                     (c.model == game::ExportModel::Debug ? " Debug" : " Release"));
        start(c.platform);
        // Read after start() and before the root exists, so that the desktop rows compare with the
        // untouched value.
        int before = engine::Time::targetFrameRate();
        // The log is compared as a whole below, so lines written by the engine's own start have to
        // go first.
        h().clearLogs();
        App* app = buildApp([&](engine::SceneObject&, App& proto) {
            proto._ExportModel = c.model;
            proto._DebugConsole = coretest::codeTemplate("Console");
        });
        ASSERT_NE(app, nullptr);
        EXPECT_EQ(engine::Time::targetFrameRate(), c.frameRate == -1 ? before : c.frameRate);
        bool debug = c.model == game::ExportModel::Debug;
        // The comparison is exact in text, number and order: three lines for Debug, one for
        // Release. Any extra log line during start-up breaks this test.
        std::vector<std::string> expected =
            debug
                ? std::vector<std::string>{"<color=#DC00FFFF>Test Model !</color>",
                                           "<color=#ff0000>RELEASE</color>",
                                           "简体中文,繁体中文,日语,韩语,西班牙语,俄语,法语,德语,丹麦语,英语,"
                                           "波兰语,芬兰语,挪威语,葡萄牙语,瑞典语,泰语,土耳其语,意大利语,"
                                           "印尼语,越南语,乌克兰语,阿拉伯语,荷兰语,波斯语(暂不支持),"
                                           "印地语(暂不支持),马来文(暂不支持),"}
                : std::vector<std::string>{"<color=#DC00FFFF>Release Model !</color>"};
        EXPECT_EQ(logTexts(), expected);
        // Release ends with logging off, yet its single model line is still expected in the list
        // above.
        EXPECT_EQ(engine::log::enabled(), debug);
        EXPECT_EQ(App::Language()->type, debug ? game::LanguageSource::Player : game::LanguageSource::System);
        // The template itself is named "Console"; the suffix marks an instance made from it, which
        // only Debug may create.
        EXPECT_EQ(engine::findByName("Console(Clone)") != nullptr, debug);
        // The Release rows leave the switch off, and it would otherwise stay off for whatever runs
        // next.
        engine::log::setEnabled(true);
    }
}

TEST_F(AppStartupTest, FirstAccessBuildsTheRootWithEveryManagerInOrder) {
    std::vector<std::string> probe;
    // Each call adds one entry and appends a note when something is not ready yet. A bare "ad"
    // therefore proves that the paths were set and the managers reachable; with empty paths it
    // would read "ad without paths".
    game::MgrData::cacheStartProbe = [&](const game::MgrData& data, const char* which) {
        probe.push_back(std::string(which) + (data.LocalCachaUrl.empty() ? " without paths" : "") +
                        (App::Activities() ? "" : " before the managers"));
    };
    // No buildApp here: this accessor is the first access and has to create the whole root by
    // itself.
    game::MgrAudio* audio = App::Audio();
    ASSERT_NE(audio, nullptr);
    App* app = App::Instance();
    engine::SceneObject& root = app->object();
    EXPECT_EQ(root.name(), "App");
    EXPECT_EQ(childNames(root),
              (std::vector<std::string>{"MgrData", "MgrLanguage", "MgrTool", "MgrResource", "MgrBundle",
                                        "MgrAudio", "MgrPrefab", "MgrLevel", "MgrActivities"}));
    auto child = [&](const char* name) { return root.transform().find(name); };
    // Comparing addresses shows that each accessor returns the manager on the child of that name,
    // and not a second one elsewhere.
    EXPECT_EQ(&App::Data()->object(), &child("MgrData")->object());
    EXPECT_EQ(&App::Language()->object(), &child("MgrLanguage")->object());
    EXPECT_EQ(&App::Tool()->object(), &child("MgrTool")->object());
    EXPECT_EQ(&App::Resource()->object(), &child("MgrResource")->object());
    EXPECT_EQ(&App::Bundle()->object(), &child("MgrBundle")->object());
    EXPECT_EQ(&audio->object(), &child("MgrAudio")->object());
    EXPECT_EQ(&App::Prefab()->object(), &child("MgrPrefab")->object());
    EXPECT_EQ(&App::Level()->object(), &child("MgrLevel")->object());
    EXPECT_EQ(&App::Activities()->object(), &child("MgrActivities")->object());
    EXPECT_TRUE(probe.empty());  // the promotion cache starts on the root's first frame
    h().runFrames(1);
    // Also fixes the order and that each cache starts once within this frame.
    EXPECT_EQ(probe, (std::vector<std::string>{"ad", "aiad"}));

    changeScene("other");
    EXPECT_EQ(App::Instance(), app);
    EXPECT_EQ(App::Audio(), audio);
    // A root rebuilt by the scene change would show up as a second App.
    EXPECT_EQ(engine::World::current().findAll<App>().size(), 1u);
    // The probe is static and captures the local vector by reference, so it must not outlive this
    // test.
    game::MgrData::cacheStartProbe = nullptr;
}

// The template is given a MgrTool child beforehand. The child is counted by name and the component
// by type, so neither a second object nor a second component on another object goes unnoticed.
TEST_F(AppStartupTest, ManagerAlreadyInTheTemplateIsUsed) {
    App* app = buildApp([](engine::SceneObject& prototype, App&) {
        engine::makePrototype("MgrTool", &prototype)->add<game::MgrTool>();
    });
    int tools = 0;
    for (engine::Transform* c : app->object().transform().children())
        tools += c->object().name() == "MgrTool";
    EXPECT_EQ(tools, 1);
    EXPECT_EQ(engine::World::current().findAll<game::MgrTool>().size(), 1u);
    EXPECT_EQ(&App::Tool()->object(), &app->object().transform().find("MgrTool")->object());
}

// Presence of the key decides, not its value or type: a stored "true" and a stored integer 5 both
// mean a later run, and both must be left unchanged.
TEST_F(AppStartupTest, FirstRunStoresFalseOnlyWhenTheKeyIsAbsent) {
    struct Case {
        const char* name;
        std::function<void()> preset;
        bool firstRun;
        std::function<bool()> storedAfter;
    };
    const Case cases[] = {
        {"absent", [] {}, true, [] { return engine::Settings::getString("FirstRun") == "false"; }},
        {"stored text", [] { engine::Settings::setString("FirstRun", "true"); }, false,
         [] { return engine::Settings::getString("FirstRun") == "true"; }},
        {"stored integer", [] { engine::Settings::setInt("FirstRun", 5); }, false,
         [] { return engine::Settings::getInt("FirstRun") == 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // Has to come between start() and buildApp(), because the root looks at the key while it
        // is being set up.
        c.preset();
        buildApp();
        EXPECT_EQ(App::FirstRun, c.firstRun);
        EXPECT_TRUE(c.storedAfter());
    }
}

TEST_F(AppStartupTest, GestureObjectOutlivesSceneChanges) {
    buildApp();
    changeScene("first");
    changeScene("second");
    auto* gesture = engine::World::current().findFirst<engine::GestureRecognizer>(true);
    ASSERT_NE(gesture, nullptr);
    EXPECT_TRUE(gesture->isActiveAndEnabled());
    // No parent means that the object survives scene changes by itself and not as a child of the
    // app root.
    EXPECT_EQ(gesture->object().transform().parent(), nullptr);  // a scene object of its own
}

TEST_F(AppStartupTest, SecondRootWarnsAndTheFirstStaysRegistered) {
    App* first = buildApp();
    h().clearLogs();
    // Instantiating the template directly goes round the accessors, which would just return the
    // registered root.
    engine::instantiate(engine::ResourceStore::current().loadTemplate("App"));
    EXPECT_EQ(h().capture().count(engine::log::Kind::Warning,
                                  "App: a second root was set up; the registered root stays"),
              1);
    EXPECT_EQ(App::Instance(), first);
}

// Each row expects exactly one error for its missing piece, and afterwards the accessors must
// still return managers under a root named "App". A null damage marks the row in which the
// template itself cannot be found.
TEST_F(AppStartupTest, MissingTemplateOrChildIsLoggedAndTheAccessorsStillWork) {
    struct Case {
        const char* name;
        const char* error;
        std::function<void(engine::SceneObject&)> damage;
    };
    const Case cases[] = {
        {"no template", "App: resource template \"App\" is missing", nullptr},
        {"no MgrData", "App: template child \"MgrData\" is missing",
         [](engine::SceneObject& p) { engine::destroyNow(&p.transform().find("MgrData")->object()); }},
        {"no MgrLanguage", "App: template child \"MgrLanguage\" is missing",
         [](engine::SceneObject& p) { engine::destroyNow(&p.transform().find("MgrLanguage")->object()); }},
    };
    std::string empty = dir() + "/no_resources";
    std::filesystem::create_directories(empty);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        if (!c.damage) {
            // An existing but empty folder makes the template lookup fail, while the other rows
            // keep the template and remove one child from it.
            engine::paths::setResourceRoot(empty);
        }
        h().clearLogs();
        buildApp([&](engine::SceneObject& p, App&) {
            // Calling an empty std::function throws std::bad_function_call, so the row without
            // damage has to be skipped here.
            if (c.damage) c.damage(p);
        });
        EXPECT_EQ(h().capture().count(engine::log::Kind::Error, c.error), 1);
        EXPECT_NE(App::Data(), nullptr);
        EXPECT_NE(App::Language(), nullptr);
        EXPECT_NE(App::Activities(), nullptr);
        EXPECT_EQ(App::Instance()->object().name(), "App");
        engine::paths::setResourceRoot("");
        engine::log::setEnabled(true);
    }
}

}  // namespace
