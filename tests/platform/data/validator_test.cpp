/*
 * Runs the content validator over two kinds of input and checks the findings. The first test uses
 * the fixture folders, which hold deliberate mistakes, and matches each formatted finding by its
 * location and its reason. The second builds a small content and resource tree per case in
 * temporary folders and looks only at whether files sharing a path are reported as several.
 */
#include "platform/data/validator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/headless.h"
#include "tests/platform/data/test_support.h"
#include "tests/platform/data/test_types.h"

using namespace engine;
using namespace datatest;

namespace {

TEST(Validator, ReportsEveryProblemWithFileAndPointer) {
    registerTestTypes();
    EngineOptions eo;
    eo.device.readOnlyDir = DATA_TEST_DATA_DIR;
    Headless h(eo);
    validator::Options o;
    o.contentRoot = fixture("content");
    o.resourceRoots = {fixture("resources")};
    o.dataDir = DATA_TEST_DATA_DIR;
    // Rules stay registered for the process, so this one keeps its findings in statics.
    static bool ruleRan = false;
    static size_t listed = 0;
    validator::addRule("extra", [](validator::Context& ctx) {
        ruleRan = true;
        listed = ctx.buildList.size();
    });
    std::vector<std::string> lines;
    for (auto& p : validator::run(o)) lines.push_back(validator::format(p));
    EXPECT_TRUE(ruleRan);
    // The entry at /scenes/4 is the fifth, and it still counts here although its scene has no
    // file.
    EXPECT_EQ(listed, 5u);
    // Both texts must occur in the same line, so a right reason reported at the wrong place does
    // not pass.
    auto has = [&](std::string_view a, std::string_view b) {
        for (auto& l : lines)
            if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("build.json: /scenes/4: ", "scene 'Missing' has no file"));
    EXPECT_TRUE(
        has("Broken.scene.json: /objects/2/components/0/type: ", "unknown component type 'NoSuchType'"));
    EXPECT_TRUE(has("Broken.scene.json: /objects/2/components/1/fields/sped: ", "unknown field"));
    EXPECT_TRUE(has("Broken.scene.json: /objects/2/components/1/fields/target: ", "no object with id 99"));
    EXPECT_TRUE(
        has("Broken.scene.json: Good [Mover] levelName: ", "scene 'Nowhere' is not in the build list"));
    EXPECT_TRUE(
        has("Broken.scene.json: Good [Mover] clip: ", "resource 'Audios/missing' (audio clip) not found"));
    EXPECT_TRUE(has("Dup/thing", "has several files"));
    EXPECT_TRUE(has("(log)", "template cycle"));
    // Guards against false alarms: no finding may mention Level1 or test.bundle.
    for (auto& l : lines) {
        EXPECT_EQ(l.find("Level1"), std::string::npos) << l;
        EXPECT_EQ(l.find("test.bundle"), std::string::npos) << l;
    }
}

// Files under one path: an atlas with the picture it names is one resource; anything else is several.
TEST(Validator, AcceptsAnAtlasBesideThePictureItNames) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        bool several;
    };
    // The atlas is excused only for the picture its texture names: A/s beside A/s.png is one
    // resource, but A/t beside A/s.png is several. A third file, A/s.json, makes it several again
    // even when the atlas and picture match.
    const std::vector<Case> cases = {
        {"atlas and its picture", {{"A/s.atlas.json", R"({"texture": "A/s"})"}, {"A/s.png", "png"}}, false},
        {"atlas naming another picture",
         {{"A/s.atlas.json", R"({"texture": "A/t"})"}, {"A/s.png", "png"}},
         true},
        {"atlas, picture and a text",
         {{"A/s.atlas.json", R"({"texture": "A/s"})"}, {"A/s.png", "png"}, {"A/s.json", "{}"}},
         true},
        {"picture and its sidecar",
         {{"A/s.png", "png"}, {"A/s.texture.json", R"({"wrap": "repeat"})"}},
         false},
    };
    for (const Case& c : cases) {
        // Declared before the Headless so that the engine is destroyed first and the folders are
        // removed after it.
        TempDir content, resources;
        std::filesystem::create_directories(content.file("project"));
        std::filesystem::create_directories(resources.file("A"));
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the validator reads it.
        std::ofstream(content.file("project/build.json")) << R"({"scenes": []})";
        for (auto& [rel, text] : c.files) std::ofstream(resources.file(rel)) << text;
        Headless h;
        validator::Options o;
        o.contentRoot = content.path();
        o.resourceRoots = {resources.path()};
        o.dataDir = content.file("data");
        // Other findings are ignored, so a case need not be a complete project.
        bool several = false;
        for (auto& p : validator::run(o))
            several = several || p.reason.find("several files") != std::string::npos;
        EXPECT_EQ(several, c.several) << c.what;
    }
}

}  // namespace
