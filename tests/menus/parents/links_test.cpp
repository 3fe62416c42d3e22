/*
 * Drives the menu entries that lead to a web page and compares the address the opener recorded
 * with the app's own setting, once with the kid lock and once without. Each row of the table pairs
 * a channel and a language with an act that places a template, waits until its buttons react, taps
 * one and waits again. The test patches the app at boot, sets the language before the act places
 * anything, then reads the live gates and the opened addresses. A smaller suite sends bad
 * addresses through one entry and expects an error line and no page.
 */
#include <functional>
#include <string>
#include <tuple>

#include "core/data/MgrData.h"
#include "menus/rate/CenterRate.h"
#include "platform/data/settings.h"
#include "platform/device/store_bridge.h"
#include "tests/menus/menus_fixture.h"

namespace menustest {
namespace {

using game::ExportType;
using game::LanguageType;

// Acts on the scene and returns 0.7 s after its tap.
using Act = std::function<void(MenusTest&)>;

struct LinkCase {
    const char* name;
    ExportType channel;
    LanguageType language;
    Act act;
    // A pointer to member instead of a string, because the table is built during static
    // initialization, before an App exists. The test reads the address through App::Instance()
    // after the boot.
    std::string game::App::*expected;
};

// The path must name the object that takes the tap, so an entry with one child per language goes a
// level deeper, as in "_TermsOfUse/EN". The last 0.7 s outlast the 0.6 s between a tap in this
// view and its page or gate.
void areaEntry(MenusTest& t, const char* path) {
    engine::SceneObject* area = t.place("ParentInterface");
    t.wait(0.6);  // the entries react from 0.5 s
    t.tap(MenusTest::child(area, path));
    t.wait(0.7);
}

void consentLink(MenusTest& t, const char* path) {
    engine::SceneObject* consent = t.place("Title/PrivacyView");
    t.wait(3.2);
    t.tap(MenusTest::child(consent, path));
    t.wait(0.7);
}

// The language of a row has to fit the child it taps, as French does for "_PrivacyPolicy/FR". The
// two consent rows share a channel but tap different links: "_Url" leads to the channel's own
// privacy address, "ChildUrl2" to the common one.
const LinkCase kLinks[] = {
    {"RateButton", ExportType::GoogleFree, LanguageType::English,
     [](MenusTest& t) {
         engine::SceneObject* rate = t.place("Title/Rate");
         t.wait(0.1);
         t.tap(MenusTest::child(rate, "Rate/OK"));
         t.wait(0.7);
     },
     &game::App::_RateUrlGoogleFree},
    {"CenterPrompt", ExportType::AmazonFree, LanguageType::English,
     [](MenusTest& t) {
         engine::Settings::setInt(game::CenterRate::kIntervalKey, 3);
         engine::SceneObject* prompt = t.place("Title/CenterRate");
         t.wait(1.2);  // the buttons bind after 1 s
         t.tap(MenusTest::child(prompt, "_All/_OK"));
         t.wait(0.7);
     },
     &game::App::_RateUrlAmazonFree},
    {"AreaRate", ExportType::HuaWeiPaid, LanguageType::English, [](MenusTest& t) { areaEntry(t, "_Rate"); },
     &game::App::_RateUrlHuaWeiPaid},
    {"AreaContact", ExportType::GoogleFree, LanguageType::English,
     [](MenusTest& t) { areaEntry(t, "_ContactUs"); }, &game::App::_ContactUrl},
    {"AreaTerms", ExportType::GoogleFree, LanguageType::English,
     [](MenusTest& t) { areaEntry(t, "_TermsOfUse/EN"); }, &game::App::_TermsUrl},
    {"AreaPrivacy", ExportType::AmazonPaid, LanguageType::French,
     [](MenusTest& t) { areaEntry(t, "_PrivacyPolicy/FR"); }, &game::App::_PrivacyUrl},
    {"AreaReport", ExportType::HuaWeiFree, LanguageType::Chinese,
     [](MenusTest& t) { areaEntry(t, "_ReportComplain"); }, &game::App::_ReportUrl},
    {"AreaFilingNumber", ExportType::ApplePay, LanguageType::English,
     [](MenusTest& t) {
         // Both values must be there before the view is placed. For ApplePay the filing label is
         // shown by store country, not by language, and a label that is off could not be tapped.
         engine::store::setCountryCode("CN");
         game::App::Data()->SetProductIcp("TEST-ICP-0001");
         areaEntry(t, "_ICP");
     },
     &game::App::_IcpUrl},
    {"PageLink", ExportType::GoogleFree, LanguageType::English,
     [](MenusTest& t) {
         engine::SceneObject* page = t.place("privacy_english");
         t.wait(0.1);
         t.tap(MenusTest::child(page, "_UrlButton"));
         t.wait(0.7);
     },
     &game::App::_PrivacyUrl},
    {"ConsentLink", ExportType::HuaWeiFree, LanguageType::Chinese,
     [](MenusTest& t) { consentLink(t, "_View/_Url"); }, &game::App::_ChannelPrivacyUrl},
    {"ConsentChildLink", ExportType::HuaWeiFree, LanguageType::ChineseTraditional,
     [](MenusTest& t) { consentLink(t, "_View/ChildUrl2"); }, &game::App::_PrivacyUrl},
};

class Links : public MenusTest, public ::testing::WithParamInterface<std::tuple<LinkCase, bool>> {
   protected:
    // The filing number row overrides the store country, so the override is cleared after every
    // row and cannot reach the next test.
    void TearDown() override {
        engine::store::setCountryCode(std::nullopt);
        MenusTest::TearDown();
    }
};

TEST_P(Links, OneGateWithTheKidLockAndThePageOnlyAfterThePass) {
    const auto& [link, kidLock] = GetParam();
    // The values are copied by init-captures because a C++17 lambda cannot capture structured
    // bindings by name.
    bootWith([&, channel = link.channel, useKidLock = kidLock](game::App& app) {
        app._ExportType = channel;
        app._UseKidLock = useKidLock;
    });
    setLanguage(link.language);
    const std::string expected = game::App::Instance()->*link.expected;
    link.act(*this);
    if (!kidLock) {
        EXPECT_TRUE(gates().empty());
        ASSERT_EQ(opened().size(), 1u);
        EXPECT_EQ(opened()[0], expected);
        return;
    }
    EXPECT_EQ(gates().size(), 1u);
    EXPECT_TRUE(opened().empty());
    // Two more seconds without an answer, so a page that opened late behind the gate would be
    // caught too.
    run(2);
    EXPECT_TRUE(opened().empty());  // nothing without the pass
    passGate();
    EXPECT_TRUE(gates().empty());
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], expected);
}

// Combine runs every row with the lock off and on, so the 11 rows give 22 tests, named like
// "RateButton_NoLock" and "RateButton_KidLock".
INSTANTIATE_TEST_SUITE_P(Callers, Links, ::testing::Combine(::testing::ValuesIn(kLinks), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<LinkCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_KidLock" : "_NoLock");
                         });

// A bad address setting is refused by the opener, before or after the gate.
struct BadAddress {
    const char* name;
    const char* url;
    bool kidLock;
};

class RefusedLinks : public MenusTest, public ::testing::WithParamInterface<BadAddress> {};

TEST_P(RefusedLinks, GiveTheRefusalLineAndOpenNothing) {
    const BadAddress& c = GetParam();
    bootWith([&](game::App& app) {
        app._ContactUrl = c.url;
        app._UseKidLock = c.kidLock;
    });
    areaEntry(*this, "_ContactUs");
    // passGate() asserts that a gate is live, so the locked row also shows that a bad address does
    // not keep the gate from coming up. The refusal is logged once, after the pass.
    if (c.kidLock) passGate();
    EXPECT_EQ(logged(engine::log::Kind::Error, std::string("SafeOpenURL: refused \"") + c.url + "\""), 1);
    EXPECT_TRUE(opened().empty());
}

INSTANTIATE_TEST_SUITE_P(Addresses, RefusedLinks,
                         ::testing::Values(BadAddress{"Empty", "", false},
                                           BadAddress{"Script", "javascript:x", false},
                                           BadAddress{"ScriptBehindTheGate", "javascript:x", true}),
                         [](const ::testing::TestParamInfo<BadAddress>& info) { return info.param.name; });

}  // namespace
}  // namespace menustest
