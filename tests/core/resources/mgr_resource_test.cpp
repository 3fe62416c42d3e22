/*
 * Loads fixture assets through MgrResource and checks which path each one resolves to, or that
 * nothing comes back. Every test gets its own MgrResource on a new object, with the engine's
 * resource root pointed at the fixture folder before the first load.
 */
#include <gtest/gtest.h>

#include "core/resources/MgrResource.h"
#include "platform/data/paths.h"
#include "tests/core/core_fixture.h"

using game::MgrResource;
using game::ResourceRoot;

namespace {

class MgrResourceTest : public coretest::CoreTest {
   protected:
    void SetUp() override {
        CoreTest::SetUp();
        engine::paths::setResourceRoot(CORE_TEST_FIXTURES "/resources");
        resources = engine::createObject("MgrResource")->add<MgrResource>();
    }
    void TearDown() override {
        engine::paths::setResourceRoot("");
        CoreTest::TearDown();
    }
    MgrResource* resources = nullptr;
};

TEST_F(MgrResourceTest, RootPrefixIsPrependedAsGiven) {
    struct Case {
        const char* path;
        int root;
        // "Thing" with root 2 becomes "Prefabs/Thing", and the full path with root 0 finds the
        // same asset because nothing is put in front. Roots 6 and -1 are cast in to show that a
        // root without a prefix gives null.
        const char* found;  // path of the asset, or null for none
    };
    const Case cases[] = {
        {"Thing", 2, "Prefabs/Thing"}, {"Prefabs/Thing", 0, "Prefabs/Thing"},
        {"Thing", 0, nullptr},         {"Hello", 1, "Jsons/Hello"},
        {"Hello", 2, nullptr},         {"Thing", 6, nullptr},
        {"Thing", -1, nullptr},        {"Missing", 2, nullptr},
    };
    h().clearLogs();
    for (const Case& c : cases) {
        auto asset = resources->Load(c.path, static_cast<ResourceRoot>(c.root));
        if (c.found) {
            ASSERT_TRUE(asset) << c.path << " " << c.root;
            EXPECT_EQ(asset->path(), c.found);
        } else {
            EXPECT_FALSE(asset) << c.path << " " << c.root;
        }
    }
    // A miss in Load leaves no log line, unlike one in LoadJsonText.
    EXPECT_TRUE(h().logs().empty());
    EXPECT_STREQ(MgrResource::Prefix(ResourceRoot::AnimationRoot), "Animations/");
    EXPECT_STREQ(MgrResource::Prefix(ResourceRoot::TextureRoot), "Textures/");
    EXPECT_STREQ(MgrResource::Prefix(ResourceRoot::AudioRoot), "Audios/");
}

TEST_F(MgrResourceTest, TypedLoadOfAnotherTypeGivesNone) {
    EXPECT_TRUE(resources->Load<engine::TemplateAsset>("Thing", ResourceRoot::PrefabRoot));
    // The line above proves the asset exists, so the null here comes from the type alone.
    EXPECT_FALSE(resources->Load<engine::TextAsset>("Thing", ResourceRoot::PrefabRoot));
    EXPECT_FALSE(resources->Load<engine::TemplateAsset>("Thing", static_cast<ResourceRoot>(6)));
}

TEST_F(MgrResourceTest, JsonTextWarnsWhenMissingOrEmpty) {
    EXPECT_EQ(resources->LoadJsonText("Hello").value_or(""), "{\"greeting\": \"hello\"}\n");
    for (const char* name : {"Empty", "Missing"}) {
        // Clearing on each pass makes the expected count of one apply to each name separately.
        h().clearLogs();
        EXPECT_FALSE(resources->LoadJsonText(name).has_value()) << name;
        EXPECT_EQ(h().capture().count(engine::log::Kind::Warning, "this is jsons is null !"), 1) << name;
    }
}

}  // namespace
