/*
 * Drives the consent prompt, the contact and privacy buttons and the pages they open through
 * simulated frames and taps. The consent tests place the prompt, step the clock past its three
 * seconds and follow the answer into the settings, the quit request and the time scale. The page
 * tests check which page a language opens, how soon a repeated tap counts again and how a page
 * closes. The App is booted and configured before the objects are placed, and a Ref turns false
 * once its object is destroyed, which is how removal is seen.
 */
#include <string>

#include "menus/parents/PrivacyPolicy.h"
#include "menus/parents/PrivacyView.h"
#include "platform/data/files.h"
#include "platform/data/settings.h"
#include "platform/engine/engine.h"
#include "tests/menus/menus_fixture.h"

namespace menustest {
namespace {

using game::ExportType;
using game::LanguageType;

class Consent : public MenusTest {
   protected:
    // Kid lock is off, and there is no run() here, so each test steps the prompt's delay itself.
    engine::SceneObject* start(ExportType channel, LanguageType language) {
        bootWith([&](game::App& app) {
            app._ExportType = channel;
            app._UseKidLock = false;
        });
        setLanguage(language);
        consent = engine::Ref<engine::SceneObject>(place("Title/PrivacyView"));
        return consent.get();
    }
    // False as well once the prompt has been destroyed, because the Ref is tested before the child
    // lookup.
    bool shown() { return consent && child(consent.get(), "_View")->isActiveInTree(); }
    engine::Ref<engine::SceneObject> consent;
};

// The prompt must be absent at 2.9 s and present at 3.1 s. While it stands the time scale is 0, so
// its removal, between 0.8 and 1.1 s after the answer, has to run on real time, and the scale is
// back at 1 when it has gone.
TEST_F(Consent, HuaWeiFreeInChineseAsksAfterThreeSecondsAndAgreeingIsKept) {
    start(ExportType::HuaWeiFree, LanguageType::Chinese);
    run(2.9);
    EXPECT_FALSE(shown());
    run(0.2);
    ASSERT_TRUE(shown());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    tap(child(consent.get(), "_View/_Agree"));
    EXPECT_EQ(loggedExactly("同意"), 1);
    EXPECT_TRUE(game::PrivacyView::HasAgreed());
    EXPECT_EQ(engine::Settings::getString("PrivacyView"), "true");
    engine::files::ReadResult stored = engine::files::readText(engine::Settings::filePath());
    ASSERT_TRUE(stored);  // saved at once, not at quit
    EXPECT_NE(stored.bytes.find("PrivacyView"), std::string::npos);
    tap(child(consent.get(), "_View/_Refuse"));  // listeners cleared: no quit
    EXPECT_FALSE(engine::quitRequested());
    run(0.8);
    EXPECT_TRUE(consent);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    run(0.3);
    EXPECT_FALSE(consent);
    EXPECT_EQ(engine::Time::timeScale(), 1);

    consent = engine::Ref<engine::SceneObject>(place("Title/PrivacyView"));  // the next start
    run(3.5);
    EXPECT_FALSE(shown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(Consent, RefusingQuitsAndStoresNothing) {
    start(ExportType::HuaWeiFree, LanguageType::ChineseTraditional);
    run(3.1);
    ASSERT_TRUE(shown());
    tap(child(consent.get(), "_View/_Refuse"));
    EXPECT_EQ(loggedExactly("拒绝"), 1);
    EXPECT_TRUE(engine::quitRequested());
    EXPECT_FALSE(game::PrivacyView::HasAgreed());
}

// Both calls come while the prompt is still waiting. Taking the agreement back removes the key
// instead of storing a second value, and the prompt still appears at 3.1 s.
TEST_F(Consent, DeletingTheAgreementAsksAgain) {
    start(ExportType::HuaWeiFree, LanguageType::Chinese);
    game::PrivacyView::SetAgreed(true);
    game::PrivacyView::SetAgreed(false);
    EXPECT_FALSE(engine::Settings::hasKey("PrivacyView"));
    run(3.1);
    EXPECT_TRUE(shown());
}

struct NeverCase {
    const char* name;
    ExportType channel;
    LanguageType language;
};

class ConsentNever : public Consent, public ::testing::WithParamInterface<NeverCase> {};

// The 5 s run is well past the three-second delay, so a hidden prompt is not merely a late one.
TEST_P(ConsentNever, ShowsNothingAndStoresNothing) {
    start(GetParam().channel, GetParam().language);
    run(5);
    EXPECT_FALSE(shown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(engine::Settings::hasKey("PrivacyView"));
}

// Each row breaks one condition: the first two keep the channel and change the language, the last
// two keep Chinese and change the channel.
INSTANTIATE_TEST_SUITE_P(
    Builds, ConsentNever,
    ::testing::Values(NeverCase{"HuaWeiFreeEnglish", ExportType::HuaWeiFree, LanguageType::English},
                      NeverCase{"HuaWeiFreeJapanese", ExportType::HuaWeiFree, LanguageType::Japanese},
                      NeverCase{"HuaWeiPaidChinese", ExportType::HuaWeiPaid, LanguageType::Chinese},
                      NeverCase{"GoogleFreeChinese", ExportType::GoogleFree, LanguageType::Chinese}),
    [](const ::testing::TestParamInfo<NeverCase>& info) { return info.param.name; });

// The contact and privacy buttons open their page by language, at most once per 0.5 s.
struct PageCase {
    const char* name;
    const char* button;  // path in "Title/PrivacyCorner"
    LanguageType language;
    const char* page;
};

class Pages : public MenusTest, public ::testing::WithParamInterface<PageCase> {
   protected:
    // Counts objects whose name starts with the given text, since instances carry a "(Clone)"
    // suffix. Empty slots and objects already marked for destruction are left out.
    static int count(const std::string& name) {
        int n = 0;
        for (engine::SceneObject* o : engine::World::current().listing())
            n += o && !o->destroyPending() && o->name().rfind(name, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_P(Pages, OpenByLanguageOncePerHalfSecond) {
    const PageCase& c = GetParam();
    bootWith([](game::App& app) { app._UseKidLock = true; });
    setLanguage(c.language);
    engine::SceneObject* corner = place("Title/PrivacyCorner");
    run(0.1);
    // Only LanguageType::Chinese uses the Chinese look; Traditional Chinese falls to the English
    // one, as its page does.
    engine::SceneObject* look =
        child(corner, std::string(c.button) + (c.language == LanguageType::Chinese ? "/OK/Center/Chinese"
                                                                                   : "/OK/Center/English"));
    ASSERT_TRUE(look->isActiveInTree());
    tap(look);
    EXPECT_EQ(count(c.page), 1);
    EXPECT_TRUE(gates().empty());  // in game: no gate
    // The first page is removed by hand, so a count of 0 after the second tap proves that the tap
    // was ignored.
    engine::destroy(engine::findByName(std::string(c.page) + "(Clone)"));
    run(kDt);
    tap(look);
    EXPECT_EQ(count(c.page), 0);  // within 0.5 s
    run(0.5);
    tap(look);
    EXPECT_EQ(count(c.page), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, Pages,
    ::testing::Values(PageCase{"ContactChinese", "ContactUs", LanguageType::Chinese, "contactus_cn"},
                      PageCase{"ContactEnglish", "ContactUs", LanguageType::English, "contactus_en"},
                      PageCase{"ContactTraditional", "ContactUs", LanguageType::ChineseTraditional,
                               "contactus_en"},
                      PageCase{"PrivacyChinese", "PrivacyButton", LanguageType::Chinese, "privacy_chinese"},
                      PageCase{"PrivacyEnglish", "PrivacyButton", LanguageType::Russian, "privacy_english"}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.name; });

// A page closes by its button, by its mask or by the back key.
class PageClose : public MenusTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PageClose, RemovesThePage) {
    bootWith({});
    engine::SceneObject* button = place("Title/PrivacyCorner");
    run(0.1);
    tap(child(button, "PrivacyButton/OK/Center/English"));
    engine::Ref<engine::SceneObject> page(engine::findByName("privacy_english(Clone)"));
    ASSERT_TRUE(page);
    run(0.2);
    const std::string how = GetParam();
    if (how == "BackKey")
        backKey();
    else if (how == "Mask") {
        const engine::Vec2 corner = {20, 20};  // off the board
        h().touchDown(0, corner.x, corner.y);
        run(kDt);
        h().touchUp(0, corner.x, corner.y);
        run(kDt);
    } else
        tap(child(page.get(), "_CloseButton"));
    run(kDt);
    EXPECT_FALSE(page);
}

INSTANTIATE_TEST_SUITE_P(Ways, PageClose, ::testing::Values("Button", "Mask", "BackKey"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

TEST_F(Pages, APageLinkActsOncePerSixTenthsOfASecond) {
    // Without the kid lock a tap opens the link directly, so opened() counts the taps that were
    // let through.
    bootWith([](game::App& app) { app._UseKidLock = false; });
    engine::SceneObject* page = place("privacy_english");
    run(0.1);
    tap(child(page, "_UrlButton"));
    tap(child(page, "_UrlButton"));
    EXPECT_EQ(opened().size(), 1u);
    run(0.6);
    tap(child(page, "_UrlButton"));
    EXPECT_EQ(opened().size(), 2u);
}

// The handler is called directly, so whatever a gate covers on screen plays no part. Waiting 1 s
// exceeds the 0.6 s limit, which leaves the standing gate as the reason the second press is
// ignored. Once the gate is passed, a third press gets a new gate, so the block ends with the
// gate.
TEST_F(Pages, WhileThePageLinksGateStandsItsPressesOpenNoSecondGate) {
    bootWith([](game::App& app) { app._UseKidLock = true; });
    game::PrivacyPolicy* page = place("privacy_english")->get<game::PrivacyPolicy>();
    run(0.1);
    page->OnUrlPress(nullptr, true);
    run(1);
    page->OnUrlPress(nullptr, true);
    EXPECT_EQ(gates().size(), 1u);
    passGate();
    EXPECT_EQ(opened().size(), 1u);
    page->OnUrlPress(nullptr, true);
    EXPECT_EQ(gates().size(), 1u);
}

}  // namespace
}  // namespace menustest
