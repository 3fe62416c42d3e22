/*
 * Checks which addresses SafeOpenURL passes on to be opened, and how the kid lock delays that. A
 * table of addresses runs with the lock off and pins down the result, the opened address and the
 * logged reason. The Opener tests then turn to the gate: when it is shown, what passing it opens,
 * and what happens if it cannot be shown or the opener fails.
 */
#include <string>

#include "core/resources/MgrPrefab.h"
#include "promo/SafeOpenURL.h"
#include "tests/menus/menus_fixture.h"

namespace menustest {
namespace {

using game::SafeOpenURL;
using Result = SafeOpenURL::OpenResult;

struct AddressCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string url;
    const char* reason;  // null: allowed
};

const AddressCase kAddresses[] = {
    {"Http", "http://127.0.0.1:8765/contact/", nullptr},
    {"HttpsUpperCaseScheme", "HTTPS://store.example.com/app/12", nullptr},
    {"Market", "market://details?id=com.example.game", nullptr},
    {"Amazon", "amzn://apps/android?p=com.example.game", nullptr},
    {"AppMarket", "appmarket://details?id=com.example.game", nullptr},
    {"ItmsApps", "itms-apps://itunes.example.com/app/id1", nullptr},
    {"ItmsAppss", "itms-appss://apps.example.com/app/id1", nullptr},
    {"Empty", "", "empty"},
    {"TooLong", "https://example.com/" + std::string(2048, 'a'), "too long"},
    {"Blank", "https://example.com/a b", "bad character"},
    {"ControlCharacter", "https://example.com/\n", "bad character"},
    {"NonAscii", "https://example.com/\xC3\xA9", "bad character"},
    {"Javascript", "javascript:alert(1)", "scheme not allowed"},
    {"File", "file:///etc/passwd", "scheme not allowed"},
    {"Intent", "intent://scan/#Intent;scheme=zxing;end", "scheme not allowed"},
    {"NoScheme", "example.com/page", "scheme not allowed"},
    {"HttpWithoutSlashes", "http:example.com", "no host"},
    {"HttpWithoutHost", "https:///path", "no host"},
    {"StoreWithNothingAfter", "market:", "no host"},
    {"SlashesWithoutHost", "http://", "no host"},
    {"LeadingBlank", " https://a", "bad character"},
    {"LongestAllowed", "https://a.example/" + std::string(2048 - 18, 'a'), nullptr},
    {"OneByteTooLong", "https://a.example/" + std::string(2049 - 18, 'a'), "too long"},
};

class Addresses : public MenusTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(Addresses, OpenOnlyWebAndStoreAddresses) {
    const AddressCase& c = GetParam();
    // With the lock off the result comes at once, as Opened or Refused and not as Gated.
    bootWith([](game::App& app) { app._UseKidLock = false; });
    const Result result = SafeOpenURL::OpenURL(c.url);
    if (!c.reason) {
        EXPECT_EQ(result, Result::Opened);
        ASSERT_EQ(opened().size(), 1u);
        EXPECT_EQ(opened()[0], c.url);
        return;
    }
    EXPECT_EQ(result, Result::Refused);
    EXPECT_TRUE(opened().empty());
    // The address "market:" for example logs: SafeOpenURL: refused "market:": no host.
    EXPECT_EQ(loggedExactly("SafeOpenURL: refused \"" + c.url + "\": " + c.reason), 1);
}

INSTANTIATE_TEST_SUITE_P(Rule, Addresses, ::testing::ValuesIn(kAddresses),
                         [](const ::testing::TestParamInfo<AddressCase>& info) { return info.param.name; });

class Opener : public MenusTest {};

TEST_F(Opener, WithTheKidLockShowsOneGateAndOpensAfterThePass) {
    bootWith([](game::App& app) { app._UseKidLock = true; });
    const std::string url = "https://store.example.com/app/12";
    EXPECT_EQ(SafeOpenURL::OpenURL(url), Result::Gated);
    EXPECT_EQ(SafeOpenURL::OpenURL(url), Result::Gated);  // no second gate while the first stands
    EXPECT_EQ(gates().size(), 1u);
    EXPECT_TRUE(opened().empty());
    // The two calls above lead to one opening.
    passGate();
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], url);
    EXPECT_EQ(SafeOpenURL::OpenURL(url), Result::Gated);  // the next call gets a gate of its own
    EXPECT_EQ(gates().size(), 1u);
}

TEST_F(Opener, ARefusedAddressShowsNoGate) {
    bootWith([](game::App& app) { app._UseKidLock = true; });
    // The address is judged before the gate comes up, so the result is Refused even with the lock
    // on.
    EXPECT_EQ(SafeOpenURL::OpenURL("javascript:alert(1)"), Result::Refused);
    EXPECT_TRUE(gates().empty());
}

TEST_F(Opener, InsideAGatePassItOpensAtOnce) {
    bootWith([](game::App& app) { app._UseKidLock = true; });
    // Starts as Failed, so Opened can come only from the callback, which runs during passGate
    // while this variable is still in scope.
    Result inside = Result::Failed;
    game::App::Prefab()->ShowNumLock([&] { inside = SafeOpenURL::OpenURL("https://example.com/rate"); });
    passGate();
    EXPECT_EQ(inside, Result::Opened);
    // The pass is over once the callback has returned, so it does not cover later calls.
    EXPECT_FALSE(game::MgrPrefab::InGatePass());
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_TRUE(gates().empty());
}

TEST_F(Opener, WithoutAGateNothingOpens) {
    bootWith([](game::App& app) { app._UseKidLock = true; });
    live("UI Root")->setName("Menu Root");  // the gate needs a root named "UI Root"
    EXPECT_EQ(SafeOpenURL::OpenURL("https://example.com/"), Result::Refused);
    // Runs on a little to show that nothing opens late either.
    run(1);
    EXPECT_TRUE(opened().empty());
}

TEST_F(Opener, AFailedOpenIsLoggedAndReported) {
    bootWith([](game::App& app) { app._UseKidLock = false; });
    // Takes the place of the opener the fixture records with. Its false return becomes Failed, and
    // the error text ends up in the log line.
    engine::device::setUrlOpener([](const std::string&, std::string& error) {
        error = "no browser";
        return false;
    });
    EXPECT_EQ(SafeOpenURL::OpenURL("https://example.com/"), Result::Failed);
    EXPECT_EQ(loggedExactly("Failed to open URL: https://example.com/. Exception: no browser"), 1);
    // The EXPECTs above go on after a failure, where an ASSERT would return, so this reset is
    // reached.
    engine::device::setUrlOpener(nullptr);
}

}  // namespace
}  // namespace menustest
