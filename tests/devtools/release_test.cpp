/*
 * Checks how the build mode shapes start-up and that developer components stay out of shipped
 * scenes. The Release cases boot the app in one mode, look for the debug console and switch on an
 * object holding DebugOnly. The DevtoolsRule cases run the content validator instead, first over a
 * small content tree written into the test's own folder and then over the game's real content.
 */
#include <filesystem>
#include <string>

#include "devtools/DebugOnly.h"
#include "devtools/MyDebug.h"
#include "devtools/TestConsole.h"
#include "devtools_fixture.h"
#include "platform/data/files.h"
#include "platform/data/paths.h"
#include "platform/data/validator.h"

namespace devtest {
namespace {

class Release : public DevtoolsTest {};

TEST_F(Release, AReleaseStartUpHasNoConsoleAndSwitchesDeveloperObjectsOff) {
    boot(game::ExportModel::Release);
    // Logging is turned on by hand so that the error below really is emitted; the lookup after it
    // then shows that no ConsoleLog service exists even so.
    engine::log::setEnabled(true);
    EXPECT_EQ(engine::findByName("DebugConsole(Clone)"), nullptr);
    EXPECT_EQ(engine::findFirst<game::TestConsole>(), nullptr);
    engine::log::error("nobody listens");
    EXPECT_EQ(engine::Engine::current().findService<game::ConsoleLog>(), nullptr);
    // The object is off while DebugOnly is added, so setActive(true) is the moment the component
    // acts. No frame runs before the check: the object has to be off again at once.
    engine::SceneObject* dev = inactive("Developer");
    dev->add<game::DebugOnly>();
    dev->setActive(true);
    EXPECT_FALSE(dev->isActiveSelf());
    EXPECT_FALSE(game::IsDebugBuild());
}

TEST_F(Release, ADebugStartUpKeepsOneConsoleAcrossScenes) {
    boot();
    engine::SceneObject* console = engine::findByName("DebugConsole(Clone)");
    ASSERT_NE(console, nullptr);
    EXPECT_NE(console->get<game::TestConsole>(), nullptr);
    EXPECT_NE(console->get<game::MyDebug>(), nullptr);
    engine::SceneObject* dev = engine::World::current().createObject("Developer");
    dev->add<game::DebugOnly>();
    EXPECT_TRUE(dev->isActiveSelf());
    loadScene("B");
    // Compares the pointer and not just the name, so the same object must have lived through the
    // load. The count after it rules out a second console next to it.
    EXPECT_EQ(engine::findByName("DebugConsole(Clone)"), console);
    EXPECT_EQ(engine::World::current().findAll<game::TestConsole>().size(), 1u);
}

class DevtoolsRule : public DevtoolsTest {
   protected:
    // `rel` is relative to the test's content root, and its parent folders are made first. A
    // failed ASSERT leaves only this helper; the calling test runs on.
    void write(const std::string& rel, const std::string& text) {
        const std::string file = dir() + "/content/" + rel;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        ASSERT_TRUE(engine::files::writeReplace(file, text));
    }
    // Joins the findings as "file pointer; " and keeps just those whose reason names a developer
    // component. An empty result therefore means no finding of that kind, not a tree free of other
    // problems.
    std::string problems(const std::string& content) {
        engine::validator::Options options;
        options.contentRoot = content;
        options.resourceRoots = engine::paths::resourceRoots();
        options.dataDir = dir() + "/data";
        std::string out;
        for (const engine::validator::Problem& p : engine::validator::run(options))
            if (p.reason.find("developer component") != std::string::npos)
                out += p.file + " " + p.pointer + "; ";
        return out;
    }
};

TEST_F(DevtoolsRule, DeveloperComponentsOfGameScenesSitUnderDebugOnly) {
    boot();
    write("project/build.json", R"({"scenes": ["Game", "Guarded", "Demo"]})");
    write("project/dev_scenes.json", R"({"scenes": ["Demo"]})");
    // ShowFPS sits under Menu with no DebugOnly above it, which makes Menu/Fps the one expected
    // finding; QuickTest in the same scene is not reported.
    write("scenes/Game.scene.json", R"({"format": 1, "objects": [
        {"id": 1, "name": "Menu", "children": [{"id": 2, "name": "Fps", "components": [{"type": "ShowFPS"}]}]},
        {"id": 3, "name": "Skip", "components": [{"type": "QuickTest", "fields": {"NextLevel": "Game"}}]}]})");
    write("scenes/Guarded.scene.json", R"({"format": 1, "objects": [
        {"id": 1, "name": "Dev", "components": [{"type": "DebugOnly"}],
         "children": [{"id": 2, "name": "Layers", "components": [{"type": "MyWdsCompoment"}]}]}]})");
    // The same unguarded component as a scene would be faulted for, but Demo is listed in
    // dev_scenes.json and so is exempt.
    write("scenes/Demo.scene.json", R"({"format": 1, "objects": [
        {"id": 1, "name": "Layers", "components": [{"type": "MyWdsCompoment"}]}]})");
    const std::string found = problems(dir() + "/content");
    EXPECT_EQ(found, dir() + "/content/scenes/Game.scene.json Menu/Fps; ");
}

TEST_F(DevtoolsRule, TheGamesOwnScenesPass) {
    boot();
    EXPECT_EQ(problems(engine::paths::contentRoot()), "");
}

}  // namespace
}  // namespace devtest
