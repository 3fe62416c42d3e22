#include "platform/data/validator.h"

#include <gtest/gtest.h>

#include "platform/time/headless.h"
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
    bool ruleRan = false;
    validator::addRule("extra", [&](validator::Context& ctx) {
        ruleRan = true;
        EXPECT_EQ(ctx.buildList.size(), 5u);
    });
    std::vector<std::string> lines;
    for (auto& p : validator::run(o)) lines.push_back(validator::format(p));
    EXPECT_TRUE(ruleRan);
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
    for (auto& l : lines) {
        EXPECT_EQ(l.find("Level1"), std::string::npos) << l;
        EXPECT_EQ(l.find("test.bundle"), std::string::npos) << l;
    }
}

}  // namespace
