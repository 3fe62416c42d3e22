/*
 * Checks loading, sharing and unloading of asset bundles against real files in a data folder. A
 * load is a routine that the manager runs over several frames, after which the bundle sits in the
 * manager's registry under its name. Asset loads bring the bundle in first, hand the asset to a
 * callback and can drop the bundle afterwards. Many tests compare the registry with the engine's
 * own list of loaded bundles, since the two have to agree.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/resources/MgrBundle.h"
#include "platform/data/bundle.h"
#include "platform/data/resources.h"
#include "platform/device/device.h"
#include "platform/scene/world.h"
#include "tests/core/core_fixture.h"

using game::MgrBundle;

namespace {

// A bundle manager over the read-only data folder holding "x.bundle" (the text asset "x"), "y.bundle"
// (asset "y") and the foreign file "bad.bundle". The test runs the manager's routines on the manager.
class MgrBundleTest : public coretest::CoreTest {
   protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Boots again on a fixed platform with the test data folder in place; tests that need
        // another platform or a fresh registry call boot() themselves.
        boot(engine::DevicePlatform::LinuxDesktop);
    }
    // The folder has to be set before the manager is created, because the manager already has its
    // root address when this returns. Each call replaces the manager, so pointers taken from an
    // earlier one must not be used.
    void boot(engine::DevicePlatform platform) {
        start(platform);
        engine::DeviceFacts facts = engine::Device::facts();
        facts.readOnlyDir = BUNDLE_TEST_DATA;
        engine::Device::setFacts(facts);
        bundles = engine::createObject("MgrBundle")->add<MgrBundle>();
    }
    // Starts the routine on the manager and runs frames until it ends (at most 1 s).
    bool runToEnd(engine::Routine routine) {
        // The routine belongs to the manager, as in normal use, and a false result means it had
        // not ended within the second.
        engine::RoutineHandle handle = bundles->startRoutine(std::move(routine));
        return h().runUntil([&] { return handle.done(); }, 1);
    }
    // A failed ASSERT leaves this helper but not the calling test, which then goes on without the
    // bundle.
    void load(const std::string& name) { ASSERT_TRUE(runToEnd(bundles->LoadBundle(name))); }

    MgrBundle* bundles = nullptr;
};

TEST_F(MgrBundleTest, RegisteredBundleIsNotRequestedAgain) {
    load("x");
    ASSERT_TRUE(bundles->IsLoaded("x"));
    auto first = bundles->bundles["x"];
    h().clearLogs();
    engine::RoutineHandle again = bundles->startRoutine(bundles->LoadBundle("x"));
    // A registered bundle needs no waiting, so the routine ends inside startRoutine, before any
    // frame has run.
    EXPECT_TRUE(again.done());
    h().runFrames(3);
    EXPECT_TRUE(h().logs().empty());
    EXPECT_EQ(bundles->bundles["x"], first);
}

TEST_F(MgrBundleTest, AssetLoadBringsTheBundleInAndUnloadsItAfter) {
    // The direct and the asynchronous variant must behave alike, and the new boot keeps the first
    // round's logs and registry out of the second.
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "at once");
        boot(engine::DevicePlatform::LinuxDesktop);
        std::vector<std::string> loaded;
        auto cb = [&](std::shared_ptr<engine::Asset> a) { loaded.push_back(a ? a->path() : "null"); };
        // The last argument asks for the bundle to be unloaded once the callback has run.
        ASSERT_TRUE(runToEnd(async ? bundles->LoadAssetAsync("x", "x", cb, true)
                                   : bundles->LoadAsset("x", "x", cb, true)));
        EXPECT_EQ(h().capture().count(engine::log::Kind::Info, "x load over !"), 1);
        EXPECT_EQ(loaded, std::vector<std::string>{"x"});
        EXPECT_FALSE(bundles->IsLoaded("x"));
        EXPECT_TRUE(engine::loadedBundles().empty());
    }
}

TEST_F(MgrBundleTest, FailedLoadsCallNothingAndRegisterNothing) {
    struct Case {
        const char* bundle;
        const char* asset;
        const char* log;  // expected error line, or null
    };
    // In the third row the bundle itself loads and only the asset is absent: nothing is logged as
    // an error, the callback stays silent, and the bundle is still unloaded. The last row is
    // refused by name, although the path leads towards an existing bundle.
    const Case cases[] = {
        {"nope", "nope", "nope : file not found"},
        {"bad", "bad", "bad : malformed bundle"},
        {"x", "missing", nullptr},
        {"../x", "x", "../x : not a bundle name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundle);
        boot(engine::DevicePlatform::LinuxDesktop);
        int calls = 0;
        ASSERT_TRUE(runToEnd(bundles->LoadAsset(
            c.bundle, c.asset, [&](auto) { ++calls; }, true)));
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(bundles->bundles.empty());
        if (c.log)
            EXPECT_EQ(h().capture().count(engine::log::Kind::Error, c.log), 1);
        else
            EXPECT_EQ(h().capture().count(engine::log::Kind::Error), 0);
    }
}

TEST_F(MgrBundleTest, TypedLoadTakesOnlyAnAssetOfThatType) {
    int texts = 0, templates = 0;
    // Adding 100 for an empty asset tells a null callback apart from a good one, so a total of 1
    // means one call with a real asset. The bundle stays registered for the next load.
    ASSERT_TRUE(runToEnd(bundles->LoadAsset<engine::TextAsset>(
        "x", "x", [&](engine::AssetRef<engine::TextAsset> a) { texts += a ? 1 : 100; }, false)));
    // The asset exists but has another type, so the callback is skipped, yet the requested unload
    // still happens.
    ASSERT_TRUE(runToEnd(bundles->LoadAssetAsync<engine::TemplateAsset>(
        "x", "x", [&](engine::AssetRef<engine::TemplateAsset>) { ++templates; }, true)));
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(templates, 0);
    EXPECT_FALSE(bundles->IsLoaded("x"));
}

TEST_F(MgrBundleTest, UnloadKeepsOrDestroysLoadedAssets) {
    for (bool withLoadedAssets : {false, true}) {
        SCOPED_TRACE(withLoadedAssets);
        boot(engine::DevicePlatform::LinuxDesktop);
        // This reference turns false once the asset is destroyed, which is how the two unload
        // modes are told apart.
        engine::AssetRef<engine::TextAsset> text;
        ASSERT_TRUE(runToEnd(bundles->LoadAsset<engine::TextAsset>(
            "x", "x", [&](engine::AssetRef<engine::TextAsset> a) { text = a; }, false)));
        ASSERT_TRUE(text);
        bundles->Unload("x", withLoadedAssets);
        // The name is no longer registered by now, so a second unload must change nothing.
        bundles->Unload("x", withLoadedAssets);
        EXPECT_FALSE(bundles->IsLoaded("x"));
        EXPECT_EQ(static_cast<bool>(text), !withLoadedAssets);
    }
}

TEST_F(MgrBundleTest, UnloadAllEmptiesTheRegistry) {
    bundles->UnloadAll(true);
    EXPECT_TRUE(bundles->bundles.empty());
    load("x");
    load("y");
    ASSERT_EQ(bundles->bundles.size(), 2u);
    // These shared pointers keep the bundle objects alive after the registry drops them, so their
    // loaded state can still be read.
    std::vector<std::shared_ptr<engine::Bundle>> held{bundles->bundles["x"], bundles->bundles["y"]};
    bundles->UnloadAll(true);
    EXPECT_TRUE(bundles->bundles.empty());
    for (auto& b : held) EXPECT_FALSE(b->loaded());
    EXPECT_TRUE(engine::loadedBundles().empty());
}

TEST_F(MgrBundleTest, OverlappingLoadsKeepTheFirstFinisher) {
    // Both routines start before the bundle is registered, so neither can take the early exit.
    // Whichever finishes second must keep the registered bundle and leave no extra copy loaded in
    // the engine.
    engine::RoutineHandle a = bundles->startRoutine(bundles->LoadBundle("x"));
    engine::RoutineHandle b = bundles->startRoutine(bundles->LoadBundle("x"));
    ASSERT_TRUE(h().runUntil([&] { return a.done() && b.done(); }, 1));
    ASSERT_TRUE(bundles->IsLoaded("x"));
    EXPECT_TRUE(bundles->bundles["x"]->loaded());
    ASSERT_EQ(engine::loadedBundles().size(), 1u);
    EXPECT_EQ(engine::loadedBundles()[0], bundles->bundles["x"]);
}

TEST_F(MgrBundleTest, RootAddressFollowsThePlatformAfterTheFirstFrame) {
    struct Case {
        engine::DevicePlatform platform;
        std::string afterFirstFrame;
    };
    const std::string folder = BUNDLE_TEST_DATA;
    const Case cases[] = {
        {engine::DevicePlatform::LinuxDesktop, "file://" + folder + "/"},
        {engine::DevicePlatform::Android, folder + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::platformName(c.platform));
        boot(c.platform);
        // The address starts with the file scheme on both platforms. The first frame removes it on
        // Android, and loading has to work with the resulting form on each.
        EXPECT_EQ(bundles->bundleRootUrl, "file://" + folder + "/");
        h().runFrames(1);
        EXPECT_EQ(bundles->bundleRootUrl, c.afterFirstFrame);
        load("x");
        EXPECT_TRUE(bundles->IsLoaded("x"));
    }
    EXPECT_STREQ(MgrBundle::BundleExtension, ".bundle");
}

}  // namespace
