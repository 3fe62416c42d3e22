/*
 * Exercises asset bundles from the packed bytes up to loaded templates, texts and scenes. Opening
 * is asynchronous: Bundle::open returns an operation that is unfinished inside the call and
 * settles when a frame runs, so the tests step a Headless engine before reading results. The
 * engine's read-only folder decides which addresses may be opened, so it is set in the options
 * before the engine is built. Later tests assemble damaged files byte by byte and check that they
 * are refused as a whole, and a last one takes packer and parser through a round trip.
 */
#include "platform/data/bundle.h"

#include <gtest/gtest.h>

#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/scenes.h"
#include "platform/engine/headless.h"
#include "tests/platform/data/test_support.h"
#include "tests/platform/data/test_types.h"
#include "tests/support/case_name.h"

using namespace engine;
using namespace datatest;

namespace {

class Bundles : public ::testing::Test {
   protected:
    void SetUp() override {
        registerTestTypes();
        useFixtureRoots();
        EngineOptions o;
        o.device.readOnlyDir = DATA_TEST_DATA_DIR;
        h_ = std::make_unique<Headless>(o);
    }
    // Returns the opened bundle, or a null pointer if opening failed, so callers assert on the
    // result before using it.
    std::shared_ptr<Bundle> openTestBundle() {
        BundleOp op = Bundle::open(std::string("file://") + DATA_TEST_DATA_DIR + "/test.bundle");
        EXPECT_FALSE(op->done()) << "never done inside the call";
        // One frame is enough for a local file; without it the operation would still be pending.
        h_->runFrames(1);
        EXPECT_TRUE(op->done());
        EXPECT_FALSE(op->failed()) << op->error();
        return op->bundle();
    }
    std::unique_ptr<Headless> h_;
};

TEST_F(Bundles, PackOpenAndLoad) {
    std::shared_ptr<Bundle> b = openTestBundle();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->entries().size(), 4u);
    EXPECT_EQ(b->sceneNames(), std::vector<std::string>{"BundleLevel"});
    auto lock = b->loadAsset<TemplateAsset>("Lock/NumLockView");
    ASSERT_TRUE(lock);
    SceneObject* root = lock->root();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isPrototype());
    EXPECT_EQ(root->name(), "BundledLock");
    EXPECT_EQ(root->get<Mover>()->label, "from bundle");
    Transform* keypad = root->transform().find("Keypad");
    ASSERT_NE(keypad, nullptr) << "nested templates come from the bundle";
    EXPECT_EQ(keypad->object().get<Wheel>()->radius, 3);
    // A reference stored in the outer template must point at the very object built from the nested
    // template, not at a second copy of it.
    EXPECT_EQ(root->get<Mover>()->target.get(), &keypad->object());
    // The same pointer has to come back, so a repeated load is a lookup and does not build the
    // template again.
    EXPECT_EQ(b->loadAsset("Lock/NumLockView").get(), lock.get()) << "each asset loads once";
    // Asking for an existing name with the wrong type gives nothing, just as an unknown name does.
    EXPECT_FALSE(b->loadAsset("Lock/NumLockView", AssetType::Text));
    EXPECT_FALSE(b->loadAsset("Nope"));
    EXPECT_FALSE(b->loadAsset("BundleLevel")) << "scenes are not assets";

    // The async form is also unfinished inside the call, so a caller cannot rely on the asset
    // until a frame has passed.
    AssetOp text = b->loadAssetAsync("Jsons/info", AssetType::Text);
    EXPECT_FALSE(text->done());
    h_->runFrames(1);
    ASSERT_TRUE(text->done());
    auto info = std::dynamic_pointer_cast<TextAsset>(text->asset());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->text(), "{\"bundled\": 1}\n");
}

TEST_F(Bundles, UnloadWithDestroyEmptiesHandlesButKeepsCopies) {
    std::shared_ptr<Bundle> b = openTestBundle();
    ASSERT_TRUE(b);
    auto lock = b->loadAsset<TemplateAsset>("Lock/NumLockView");
    ASSERT_TRUE(lock);
    // The copy is made before the unload, because the template handle is empty afterwards. Ref
    // lets the test see whether the copy itself is still alive.
    Ref<SceneObject> copy(instantiate(lock->root()));
    b->unload(true);
    // The handle held by the test turns empty although the test never released it. Code that keeps
    // a template across unload(true) must test it again before use.
    EXPECT_FALSE(lock);
    EXPECT_FALSE(b->loaded());
    EXPECT_FALSE(b->loadAsset("Lock/NumLockView"));
    // The copy is checked after a frame, so it must also outlive the frame that follows the
    // unload.
    h_->runFrames(1);
    EXPECT_TRUE(copy);
    EXPECT_EQ(copy->name(), "BundledLock(Clone)");
}

// unload(false) closes the bundle but leaves loaded assets valid, so the template can still be
// instantiated.
TEST_F(Bundles, UnloadWithoutDestroyKeepsAssetsUsable) {
    std::shared_ptr<Bundle> b = openTestBundle();
    ASSERT_TRUE(b);
    auto lock = b->loadAsset<TemplateAsset>("Lock/NumLockView");
    b->unload(false);
    ASSERT_TRUE(lock);
    EXPECT_NE(instantiate(lock->root()), nullptr);
}

TEST_F(Bundles, ABundleSceneLoadsByNameWhileTheBundleStaysLoaded) {
    std::shared_ptr<Bundle> b = openTestBundle();
    ASSERT_TRUE(b);
    LoadOp op = Scenes::load("BundleLevel");
    h_->runFrames(1);
    ASSERT_TRUE(op->done());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(Scenes::activeSceneName(), "BundleLevel");
    EXPECT_NE(findByName("BundleThing"), nullptr);
    EXPECT_NE(findByName("Driver1"), nullptr) << "templates of a bundle scene come from the resources";
    // Unloading takes the scene name away for later loads, while the scene that is already active
    // keeps running.
    b->unload(false);
    LoadOp again = Scenes::load("BundleLevel");
    // This refusal is visible at once, before a frame runs, unlike the failures of Bundle::open,
    // which the tests read after a frame.
    EXPECT_TRUE(again->failed());
    EXPECT_EQ(again->error(), "Scene 'BundleLevel' is not in the build list");
    h_->runFrames(1);
    EXPECT_EQ(Scenes::activeSceneName(), "BundleLevel") << "the active scene stays";
}

TEST_F(Bundles, OpeningTheSameBundleTwiceFails) {
    // The returned pointer is dropped at the end of this statement, yet the second open still
    // fails: a bundle stays loaded until unload is called, not until its last user lets go.
    ASSERT_TRUE(openTestBundle());
    BundleOp second = Bundle::open(std::string(DATA_TEST_DATA_DIR) + "/test.bundle");
    h_->runFrames(1);
    EXPECT_TRUE(second->failed());
    EXPECT_EQ(second->error(), "bundle already loaded");
}

struct AddressCase {
    std::string address;
    const char* error;
};

// Bundles already derives from testing::Test, so the parameter comes in through
// WithParamInterface, and SetUp still provides the engine and its read-only folder.
class BundleAddresses : public Bundles, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(BundleAddresses, AreRefused) {
    BundleOp op = Bundle::open(GetParam().address);
    h_->runFrames(1);
    ASSERT_TRUE(op->done());
    EXPECT_TRUE(op->failed());
    EXPECT_FALSE(op->bundle());
    EXPECT_EQ(op->error(), GetParam().error);
}

const std::string kData = DATA_TEST_DATA_DIR;
// A refused address fails before the file matters: web schemes, relative paths, the empty address,
// files outside the data folder, a path climbing out with "..", and the folder itself. The last
// row lies inside the folder and passes that check, so it fails for the missing file instead.
INSTANTIATE_TEST_SUITE_P(
    Addresses, BundleAddresses,
    ::testing::Values(AddressCase{"http://example.com/test.bundle", "unsupported bundle address"},
                      AddressCase{"https://example.com/test.bundle", "unsupported bundle address"},
                      AddressCase{"ftp://example.com/test.bundle", "unsupported bundle address"},
                      AddressCase{"test.bundle", "unsupported bundle address"},
                      AddressCase{"", "unsupported bundle address"},
                      AddressCase{"file:///etc/passwd", "unsupported bundle address"},
                      AddressCase{"file://" + kData + "/../data_tests", "unsupported bundle address"},
                      AddressCase{kData, "unsupported bundle address"},
                      AddressCase{"file://" + kData + "/none.bundle", "file not found"}),
    [](const auto& info) { return testsupport::caseName(info.index, info.param.address); });

// Writes crafted bundles into a read-only folder of their own.
class MalformedBundles : public ::testing::TestWithParam<std::pair<const char*, std::string>> {};

// Writes the low bytes of v, lowest first. u(513, 2) gives the bytes 01 02, since 513 is 0x0201.
std::string u(uint64_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}
// The header takes 16 bytes: an 8-byte signature, the version and the entry count.
std::string header(uint32_t version, uint32_t count) {
    return std::string("RGBUNDL1") + u(version, 4) + u(count, 4);
}
// An entry takes 19 bytes plus its name: 2 for the name length, 1 for the kind, 8 each for offset
// and size. A one-letter name therefore makes 20.
std::string entry(const std::string& name, int kind, uint64_t offset, uint64_t size) {
    return u(name.size(), 2) + name + u(kind, 1) + u(offset, 8) + u(size, 8);
}

TEST_P(MalformedBundles, AreRejectedWholeWithOneLogLine) {
    TempDir dir;
    EngineOptions o;
    // The temporary folder becomes the read-only folder, so the address is accepted and the
    // failure comes from the contents. It is declared before the engine and so outlives it.
    o.device.readOnlyDir = dir.path();
    Headless h(o);
    ASSERT_TRUE(files::writeReplace(dir.file("bad.bundle"), GetParam().second));
    BundleOp op = Bundle::open(dir.file("bad.bundle"));
    h.runFrames(1);
    EXPECT_TRUE(op->failed());
    // rfind with position 0 matches only at the start, so this is a prefix test; the specific
    // reason may follow anywhere.
    EXPECT_EQ(op->error().rfind("malformed bundle", 0), 0u) << op->error();
    EXPECT_NE(op->error().find(GetParam().first), std::string::npos) << op->error();
    EXPECT_EQ(h.capture().count(log::Kind::Error, "malformed bundle"), 1);
}

// Most rows break one rule. The offset 0 row points into the header, which is not payload. In the
// duplicate row the header and two entries take 16 + 20 + 20 = 56 bytes, so both empty payloads
// sit exactly at the end of the file and the repeated name is what remains to refuse.
INSTANTIATE_TEST_SUITE_P(
    Format, MalformedBundles,
    ::testing::Values(
        std::make_pair("not a bundle", std::string("RGBUNDL2") + u(1, 4) + u(0, 4)),
        std::make_pair("not a bundle", std::string("RG")), std::make_pair("version", header(2, 0)),
        std::make_pair("more than 4096", header(1, 5000)),
        std::make_pair("cut short", header(1, 2) + entry("a", 3, 0, 0)),
        std::make_pair("bad name length", header(1, 1) + u(0, 2)),
        std::make_pair("bad name length", header(1, 1) + u(513, 2) + std::string(513, 'a')),
        std::make_pair("unsafe name", header(1, 1) + entry("../a", 3, 0, 0)),
        std::make_pair("unknown kind", header(1, 1) + entry("a", 9, 44, 0)),
        std::make_pair("outside the file", header(1, 1) + entry("a", 3, 44, 100)),
        std::make_pair("outside the file", header(1, 1) + entry("a", 3, 0, 4)),
        std::make_pair("outside the file", header(1, 1) + entry("a", 3, 44, uint64_t(0) - 1) + "xx"),
        std::make_pair("duplicate", header(1, 2) + entry("a", 3, 56, 0) + entry("a", 3, 56, 0))),
    [](const auto& info) { return testsupport::caseName(info.index, info.param.first); });

TEST(BundleFormat, PackAndParseAgree) {
    std::string error;
    auto bytes = packBundle({{"Lock/NumLockView", BundleEntryKind::Template, "{}"},
                             {"Level1", BundleEntryKind::Scene, "{\"objects\": []}"}},
                            error);
    ASSERT_TRUE(bytes) << error;
    auto entries = parseBundle(*bytes, error);
    ASSERT_TRUE(entries) << error;
    ASSERT_EQ(entries->size(), 2u);
    // Entries keep the order in which they were packed; sorting by name would put Level1 first.
    EXPECT_EQ((*entries)[1].name, "Level1");
    // Offsets count from the start of the whole file, not from the end of the entry table.
    EXPECT_EQ(bytes->substr((*entries)[1].offset, (*entries)[1].size), "{\"objects\": []}");
    EXPECT_FALSE(packBundle({{"a", BundleEntryKind::Text, ""}, {"a", BundleEntryKind::Text, ""}}, error));
    std::string name;
    // The name is returned through the second argument. A template keeps its folders and drops the
    // double extension, while a scene is reduced to its bare name, which is what Scenes::load is
    // given.
    EXPECT_EQ(bundleKindForFile("Prefabs/car.template.json", name), BundleEntryKind::Template);
    EXPECT_EQ(name, "Prefabs/car");
    EXPECT_EQ(bundleKindForFile("scenes/Level1.scene.json", name), BundleEntryKind::Scene);
    EXPECT_EQ(name, "Level1");
    EXPECT_EQ(bundleKindForFile("BundleAudios/drum.wav", name), BundleEntryKind::AudioClip);
    EXPECT_EQ(bundleKindForFile("readme.md", name), BundleEntryKind::Other);
}

}  // namespace
