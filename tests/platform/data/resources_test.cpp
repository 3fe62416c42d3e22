/*
 * Checks how ResourceStore turns a resource path into a cached asset, and when it lets that asset
 * go. A path without suffix is matched to files under the fixture roots, the file's type picks the
 * loader, and later loads of the same path and type give the same pointer. The release test then
 * follows what keeps an asset in the cache: a handle, a field of a live object or the prototype of
 * a template that is itself kept. The store belongs to the engine, so a new Headless starts with
 * an empty one.
 */
#include "platform/data/resources.h"

#include <gtest/gtest.h>

#include "platform/engine/headless.h"
#include "tests/platform/data/test_support.h"
#include "tests/platform/data/test_types.h"
#include "tests/support/case_name.h"

using namespace engine;
using namespace datatest;

namespace {

// Keeps the file's bytes undecoded, so a test can compare exactly what the loader was given.
class FakeTexture : public Asset {
   public:
    static constexpr AssetType kType = AssetType::Texture;
    // In the initializer list the inner "bytes" is the parameter and the outer one the member.
    FakeTexture(std::string path, std::string bytes)
        : Asset(std::move(path), kType), bytes(std::move(bytes)) {}
    std::string bytes;
};

class Resources : public ::testing::Test {
   protected:
    void SetUp() override {
        registerTestTypes();
        useFixtureRoots();
        // The loader is registered through a static function, so no engine has to exist yet. It
        // receives the resource path and the file's content and returns the finished asset.
        ResourceStore::registerLoader(
            ".png", AssetType::Texture,
            [](const std::string& p, const std::string& b) { return std::make_shared<FakeTexture>(p, b); });
        h_ = std::make_unique<Headless>();
    }
    // Asks for the current store on every call instead of keeping a reference, because a test may
    // replace the engine and the store with it.
    ResourceStore& store() { return ResourceStore::current(); }
    std::unique_ptr<Headless> h_;
};

struct PathCase {
    const char* path;
    AssetType type;
};

class ResourcePaths : public Resources, public ::testing::WithParamInterface<PathCase> {};

TEST_P(ResourcePaths, WorkAsGiven) {
    const PathCase& c = GetParam();
    // Exactly one file may match. With two, an untyped load would depend on their order, as the
    // Dup/thing test shows.
    EXPECT_EQ(store().filesFor(c.path).size(), 1u) << c.path;
    std::string rest;
    ASSERT_FALSE(store().filesFor(c.path).empty());
    EXPECT_EQ(ResourceStore::typeOfFile(store().filesFor(c.path)[0], &rest), c.type);
    // The animation and audio cases stop at the lookup; this fixture registers no loader for those
    // types.
    if (c.type == AssetType::Template || c.type == AssetType::Text || c.type == AssetType::Texture) {
        auto a = store().load(c.path);
        ASSERT_NE(a, nullptr) << c.path;
        EXPECT_EQ(a->type(), c.type);
        EXPECT_EQ(a->path(), c.path);
    }
}

// gtest wants unique test names made of letters, digits and underscores, and these paths contain
// slashes, so the names are built from index and path.
INSTANTIATE_TEST_SUITE_P(Roots, ResourcePaths,
                         ::testing::Values(PathCase{"App", AssetType::Template},
                                           PathCase{"Jsons/AdConfig", AssetType::Text},
                                           PathCase{"Jsons/notes", AssetType::Text},
                                           PathCase{"Prefabs/driver1", AssetType::Template},
                                           PathCase{"Animations/wave", AssetType::Animation},
                                           PathCase{"Textures/icon", AssetType::Texture},
                                           PathCase{"Audios/beep", AssetType::AudioClip},
                                           PathCase{"BundleAudios/drum", AssetType::AudioClip},
                                           PathCase{"Lock/NumLockView", AssetType::Template},
                                           PathCase{"Confirm/ConfirmView", AssetType::Template}),
                         [](const auto& info) { return testsupport::caseName(info.index, info.param.path); });

TEST_F(Resources, EachPathLoadsOnceAndTypedLoadsOfAnotherTypeGiveNothing) {
    auto first = store().load<TemplateAsset>("Prefabs/driver1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->root()->name(), "Driver1");
    EXPECT_TRUE(first->root()->isPrototype());
    // Untyped, typed and template loads must all give the one cached object; comparing raw
    // pointers proves that no second copy was built.
    EXPECT_EQ(store().load("Prefabs/driver1").get(), first.get());
    EXPECT_EQ(store().load<TemplateAsset>("Prefabs/driver1").get(), first.get());
    EXPECT_EQ(store().loadTemplate("Prefabs/driver1"), first->root());

    // Cleared here so that the empty-log check below covers just the six failing loads in between.
    h_->clearLogs();
    // The file exists, but asking for it as another type gives null instead of a wrongly cast
    // asset.
    EXPECT_FALSE(store().load<TextAsset>("Prefabs/driver1"));
    EXPECT_FALSE(store().load<FakeTexture>("Jsons/AdConfig"));
    EXPECT_FALSE(store().load("Audios/beep", AssetType::Texture));
    EXPECT_FALSE(store().load("Prefabs/missing"));
    EXPECT_FALSE(store().load("prefabs/driver1")) << "paths are case-sensitive";
    EXPECT_FALSE(store().load("Prefabs/driver1.template")) << "the suffix is not part of the path";
    EXPECT_TRUE(h_->logs().empty()) << "a missing resource logs nothing";

    auto text = store().load<TextAsset>("Jsons/notes");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "plain notes\n");
    EXPECT_EQ(store().load<FakeTexture>("Textures/icon")->bytes, "PNGBYTES");
}

TEST_F(Resources, AnUntypedLoadOfAPathWithSeveralFilesTakesTheFirstInOrder) {
    EXPECT_EQ(store().filesFor("Dup/thing").size(), 2u);
    EXPECT_EQ(store().load("Dup/thing")->type(), AssetType::Template);
    // The template for this path is already cached at this point, so the type has to be part of
    // the lookup; otherwise the text would be hidden behind it.
    EXPECT_EQ(store().load<TextAsset>("Dup/thing")->text(), "{\"thing\": true}\n");
}

class UnsafePaths : public Resources, public ::testing::WithParamInterface<std::string> {};

// Unlike a resource that is simply not there, which stays silent, a malformed path earns exactly
// one warning.
TEST_P(UnsafePaths, LoadNothingAndWarn) {
    h_->clearLogs();
    EXPECT_EQ(store().load(GetParam()), nullptr);
    EXPECT_EQ(h_->capture().count(log::Kind::Warning, "is unsafe"), 1);
}

// "Prefabs/../App" would lead back to a valid resource and is refused all the same. The explicit
// length 5 keeps the zero byte and the x after it; built from the plain literal, the string would
// end at "App" and be a good path.
INSTANTIATE_TEST_SUITE_P(Paths, UnsafePaths,
                         ::testing::Values("../resources/App", "Prefabs/../App", "/App", "Prefabs\\driver1",
                                           std::string("App\0x", 5), "App\n", "", "Prefabs//driver1"),
                         [](const auto& info) { return testsupport::caseName(info.index, info.param); });

TEST_F(Resources, CleanUpHooksCountTheirCalls) {
    store().releaseUnusedAssets();
    store().releaseUnusedAssets();
    store().collectGarbage();
    store().clearBundleCache();
    // The counters start at zero with each test's new engine, and each hook counts separately.
    EXPECT_EQ(store().releaseUnusedAssetsCalls(), 2);
    EXPECT_EQ(store().collectGarbageCalls(), 1);
    EXPECT_EQ(store().clearBundleCacheCalls(), 1);
}

TEST_F(Resources, ReleaseDropsWhatNothingHoldsAndKeepsWhatIsUsed) {
    AssetRef<TextAsset> held = store().load<TextAsset>("Jsons/AdConfig");
    std::shared_ptr<Asset> holder = store().load("Release/holder", AssetType::Template);
    ASSERT_NE(holder, nullptr);
    SceneObject* copy = instantiate(store().loadTemplate("Prefabs/car"));
    ASSERT_NE(copy, nullptr);
    // The text asset is now held by nothing but this component field, so the release has to look
    // inside live objects to find it in use.
    copy->get<Mover>()->text = store().load<TextAsset>("Dup/thing");
    // Ref does not keep its object alive; it turns empty when the prototype is destroyed, and that
    // is how the test sees it go.
    Ref<SceneObject> carPrototype = store().loadTemplate("Prefabs/car");
    // Weak pointers let the test watch an asset without keeping it in use. A shared_ptr here would
    // change the result.
    std::weak_ptr<Asset> car = store().load("Prefabs/car", AssetType::Template);
    std::weak_ptr<Asset> icon = store().load("Textures/icon");
    std::weak_ptr<Asset> driver = store().load("Prefabs/driver1", AssetType::Template);
    std::weak_ptr<Asset> notes = store().load("Jsons/notes", AssetType::Text);
    std::weak_ptr<Asset> exhaust = store().load("Prefabs/exhaust", AssetType::Template);
    // The handles returned by the loads are gone already, so at this point the store's cache is
    // what keeps these four alive.
    ASSERT_FALSE(icon.expired() || driver.expired() || notes.expired() || exhaust.expired());

    // Eight assets are cached. Car, icon and driver1 go; AdConfig, the holder, the Dup/thing text,
    // notes and exhaust stay, the last two through the holder's prototype.
    EXPECT_EQ(store().releaseUnusedAssets(), 3u);
    // Copies do not hold their template; the prototype goes with it, the copy stays whole.
    EXPECT_TRUE(car.expired());
    EXPECT_FALSE(carPrototype);
    EXPECT_TRUE(icon.expired());
    EXPECT_TRUE(driver.expired());
    EXPECT_EQ(copy->get<Mover>()->speed, 5);
    // A handle, a live object's field and a kept template's prototype hold theirs.
    EXPECT_EQ(store().load("Jsons/AdConfig").get(), held.get());
    EXPECT_EQ(store().load<TextAsset>("Dup/thing").get(), copy->get<Mover>()->text.get());
    EXPECT_FALSE(notes.expired());
    EXPECT_FALSE(exhaust.expired());

    // Once the holder goes, what its prototype held goes at the next call after the frame.
    holder.reset();
    // Just the holder itself is counted. Its prototype still exists until the frame has run, so
    // notes and exhaust remain in use for this call.
    EXPECT_EQ(store().releaseUnusedAssets(), 1u);
    EXPECT_FALSE(notes.expired());
    h_->runFrames(1);
    EXPECT_EQ(store().releaseUnusedAssets(), 2u);
    EXPECT_TRUE(notes.expired());
    EXPECT_TRUE(exhaust.expired());
    // The AdConfig text and the Dup/thing text are left: eight, less 3, 1 and 2.
    EXPECT_EQ(store().cachedCount(), 2u);
    // Released assets load again from their files.
    SceneObject* again = store().loadTemplate("Prefabs/car");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name(), "Car");
}

TEST_F(Resources, ANewEngineHasAFreshStore) {
    SceneObject* before = store().loadTemplate("App");
    ASSERT_NE(before, nullptr);
    // The old engine is destroyed before the new one is built. Assigning directly would construct
    // the second while the first still lived. The "before" pointer belongs to the old store and
    // must not be used past this line.
    h_.reset();
    h_ = std::make_unique<Headless>();
    SceneObject* after = store().loadTemplate("App");
    ASSERT_NE(after, nullptr);
    // The tree has been built again from its file, with its children in place.
    EXPECT_EQ(after->transform().childCount(), 2);
    EXPECT_EQ(after->transform().child(0)->object().name(), "MgrData");
}

}  // namespace
