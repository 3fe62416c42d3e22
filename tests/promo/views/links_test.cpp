/*
 * Follows a tap on a promotion tile to the web page it opens, with and without the number lock in
 * between, and then checks the callbacks of the store page. The tile tests launch, fill the
 * message lists, call open() and wait for the pictures before they tap; the outcome is read from
 * the list of opened addresses, the log and the gate found in the scene. The StorePage tests fire
 * callbacks by name through the store bridge and watch when StoreProductView runs the action it
 * was given, and that it then drops it.
 */
#include <string>
#include <vector>

#include "menus/parents/NumLockView.h"
#include "platform/device/store_bridge.h"
#include "promo/StoreProductView.h"
#include "tests/promo/views/view_fixture.h"

namespace promotest {
namespace {

struct TapCase {
    const char* name;
    game::ExportType channel;
    bool kidLock;
    const char* url;  // opened after the gate's pass (or at once without the lock); "" none
};

class Taps : public ViewTest, public ::testing::WithParamInterface<TapCase> {
   protected:
    // The view with one poster (app 12) and, in the four families, one icon (app 12), pictures loaded.
    game::AdPoster* openedPoster(bool withIcon) {
        // The four lists get the same app, so whichever one the channel reads yields one icon. A
        // channel outside the families shows none, and the wait below then expects zero.
        message.GoogleList = message.AmazonList = message.HuaWeiList = message.AppleList = {12};
        message.PosterList = {12};
        open();
        const size_t iconCount = withIcon ? 1 : 0;
        EXPECT_TRUE(
            until([&] { return icons().size() == iconCount && posters().size() == 1 && allLoaded(); }));
        // A time-out is only recorded above, so null is possible here and the caller has to assert
        // on it.
        return posters().empty() ? nullptr : posters()[0];
    }
    // The gate's own answer and release rules are the gate's tests; here its pass action runs as the gate
    // runs it, and the gate goes.
    void pass(game::NumLockView* gate) {
        // ASSERT leaves only this helper, not the test that called it, but it keeps an empty
        // function from being called.
        ASSERT_TRUE(gate->onPass);
        gate->onPass();
        // Calling onPass directly leaves the gate in place, so it is removed by hand. The extra
        // frame lets the removal finish before the test searches for a gate again.
        engine::destroy(&gate->object());
        run(kDt);
    }
};

TEST_P(Taps, ATileOpensItsFamilysPageBehindTheGateWhenTheLockIsOn) {
    const TapCase& c = GetParam();
    launch({.channel = c.channel, .kidLock = c.kidLock});
    // Relies on ApplePay being the highest of the family channels. Channel 7 lies above it, so no
    // gate is expected there even with the lock on.
    const bool family = c.channel <= game::ExportType::ApplePay;
    game::AdPoster* poster = openedPoster(family);
    ASSERT_NE(poster, nullptr);
    poster->OnTap(&poster->object());
    game::NumLockView* gate = engine::findFirst<game::NumLockView>();
    const bool gated = c.kidLock && family;
    EXPECT_EQ(gate != nullptr, gated);
    if (gate) {
        // While the gate stands, nothing may have been opened yet.
        EXPECT_TRUE(opened().empty());
        pass(gate);
    }
    // A row without an address expects an empty list, not a list with one empty string in it.
    const std::vector<std::string> expected =
        c.url[0] ? std::vector<std::string>{c.url} : std::vector<std::string>{};
    EXPECT_EQ(opened(), expected);
    EXPECT_EQ(engine::findFirst<game::NumLockView>(), nullptr);
}

// The Apple rows expect no opened address, yet the locked one must still raise the gate, because
// ApplePay counts as a family. The channel 7 rows expect neither a gate nor an address.
INSTANTIATE_TEST_SUITE_P(
    Families, Taps,
    ::testing::Values(
        TapCase{"GoogleOpen", game::ExportType::GoogleFree, false, "https://store.example.com/app/12"},
        TapCase{"GoogleLocked", game::ExportType::GooglePaid, true, "https://store.example.com/app/12"},
        TapCase{"AmazonOpen", game::ExportType::AmazonFree, false, "https://amazon.example.com/app/12"},
        TapCase{"AmazonLocked", game::ExportType::AmazonPaid, true, "https://amazon.example.com/app/12"},
        TapCase{"HuaWeiOpen", game::ExportType::HuaWeiPaid, false, "https://huawei.example.com/app/12"},
        TapCase{"HuaWeiLocked", game::ExportType::HuaWeiFree, true, "https://huawei.example.com/app/12"},
        TapCase{"AppleOpen", game::ExportType::ApplePay, false, ""},
        TapCase{"AppleLocked", game::ExportType::ApplePay, true, ""},
        TapCase{"ChannelSevenOpen", static_cast<game::ExportType>(7), false, ""},
        TapCase{"ChannelSevenLocked", static_cast<game::ExportType>(7), true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

class Links : public ViewTest {};

TEST_F(Links, TheBackKeyOnTheGateOpensNothing) {
    launch({.kidLock = true});
    message.GoogleList = {12};
    open();
    ASSERT_TRUE(until([&] { return icons().size() == 1 && allLoaded(); }));
    // The tests pass null here and the tile's own object elsewhere, so OnTap must not depend on
    // its argument.
    icons()[0]->OnTap(nullptr);
    ASSERT_NE(engine::findFirst<game::NumLockView>(), nullptr);
    h().keyDown(engine::Key::Escape);
    run(kDt);
    h().keyUp(engine::Key::Escape);
    run(1);
    EXPECT_EQ(engine::findFirst<game::NumLockView>(), nullptr);
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(view);  // the gate was the newest pop-up
}

TEST_F(Links, AGateFromATileMovesIntoTheViewAndKeepsItsSizeOnScreen) {
    launch({.kidLock = true});
    message.GoogleList = {12};
    open();
    ASSERT_TRUE(until([&] { return icons().size() == 1 && allLoaded(); }));
    icons()[0]->OnTap(nullptr);
    game::NumLockView* gate = engine::findFirst<game::NumLockView>();
    ASSERT_NE(gate, nullptr);
    // The view is a root of its own, drawn above the scene's "UI Root" where the gate is made.
    EXPECT_EQ(gate->object().transform().parent(), &view->object().transform());
    // World scale is compared, because under a new parent the local scale has to change for the
    // size on screen to stay the same.
    const engine::Vec3 scale = gate->object().transform().worldScale();
    const engine::Vec3 rootScale = live("UI Root")->transform().worldScale();
    EXPECT_NEAR(scale.x, rootScale.x, 1e-6);
    EXPECT_NEAR(scale.y, rootScale.y, 1e-6);
    run(kDt);
    // Checked again after a frame, in case an update resizes the gate once it has moved.
    EXPECT_NEAR(gate->object().transform().worldScale().y, rootScale.y, 1e-6);
}

TEST_F(Links, ServerAddressesThatAreNoWebPagesOpenNothing) {
    launch();
    // The configuration gives apps 15 and 16 a javascript: and a file: address. Each is refused
    // with its own error line, and the tap on the first does not stop the second.
    message.GoogleList = {15, 16};
    open();
    ASSERT_TRUE(until([&] { return icons().size() == 2 && allLoaded(); }));
    for (game::AdItem* icon : icons()) icon->OnTap(&icon->object());
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(logged(engine::log::Kind::Error, "SafeOpenURL: refused \"javascript:alert(1)\""), 1);
    EXPECT_EQ(logged(engine::log::Kind::Error, "SafeOpenURL: refused \"file:///etc/passwd\""), 1);
}

TEST_F(Links, APlatformFailureIsLoggedAndNothingIsThrown) {
    launch();
    engine::device::setUrlOpener([](const std::string&, std::string& error) {
        error = "no browser";
        return false;
    });
    message.GoogleList = {12};
    open();
    ASSERT_TRUE(until([&] { return icons().size() == 1 && allLoaded(); }));
    EXPECT_NO_THROW(icons()[0]->OnTap(nullptr));
    EXPECT_EQ(logged(engine::log::Kind::Error,
                     "Failed to open URL: https://store.example.com/app/12. Exception: no browser"),
              1);
    // Drops the failing opener, which would otherwise stay in place for the tests that run later.
    engine::device::setUrlOpener(nullptr);
}

class StorePage : public PromoTest {
   protected:
    void SetUp() override {
        PromoTest::SetUp();
        launch();
    }
};

TEST_F(StorePage, FinishCallbacksRunTheActionOnceAtTheEndOfTheFrame) {
    game::StoreProductView* view = game::StoreProductView::Instance();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(game::StoreProductView::Instance(), view);
    int runs = 0;
    view->AppStoreFinished = [&] { ++runs; };
    // Failed and Finished lead to the same action. Both arrive in one frame here, yet the action
    // must wait for the end of that frame and run once: the count goes from 0 to 1 and stays
    // there.
    EXPECT_TRUE(engine::store::fireStoreCallback("OnOpenAppStoreFailed", "x"));
    EXPECT_TRUE(engine::store::fireStoreCallback("OnOpenAppStoreFinished", "y"));
    EXPECT_EQ(runs, 0);
    run(kDt);
    EXPECT_EQ(runs, 1);
    run(0.1);
    EXPECT_EQ(runs, 1);
    // The action is dropped after it has run, so it must be set again for each use.
    EXPECT_FALSE(view->AppStoreFinished);
    EXPECT_EQ(loggedExactly("OnOpenAppStoreFailed"), 1);
    EXPECT_EQ(loggedExactly("OnOpenAppStoreFinished"), 1);
}

TEST_F(StorePage, SuccessRunsItsActionAtOnceOrOnlyLogs) {
    game::StoreProductView* view = game::StoreProductView::Instance();
    // With no action set, the callback just logs and still reports that it was handled.
    EXPECT_TRUE(engine::store::fireStoreCallback("OnOpenAppStoreSuccess", ""));
    EXPECT_EQ(loggedExactly("OnOpenAppStoreSuccess"), 1);
    int runs = 0;
    view->AppStoreSuccess = [&] { ++runs; };
    EXPECT_TRUE(engine::store::fireStoreCallback("OnOpenAppStoreSuccess", ""));
    // No frame has run since the callback, so success acts at once, unlike the finish callbacks,
    // which wait for the frame's end.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(view->AppStoreSuccess);
    EXPECT_TRUE(engine::store::fireStoreCallback("OnOpenAppStoreSuccessURL", ""));
    EXPECT_EQ(loggedExactly("OnOpenAppStoreSuccessURL"), 1);
}

TEST_F(StorePage, ASecondInstanceStaysUnregisteredAndUnknownNamesWarn) {
    game::StoreProductView* first = game::StoreProductView::Instance();
    engine::SceneObject* other = engine::createObject("Other");
    other->add<game::StoreProductView>();
    // The second component must not take over the registration, or store callbacks would go to an
    // object that holds no action.
    EXPECT_EQ(game::StoreProductView::Registered(), first);
    EXPECT_FALSE(engine::store::fireStoreCallback("OnOpenAppStoreClosed", ""));
    EXPECT_EQ(logged(engine::log::Kind::Warning, "store: unknown callback"), 1);
}

}  // namespace
}  // namespace promotest
