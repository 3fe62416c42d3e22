/*
 * Runs the object check of the parents' menus on a table of object trees and compares its list of
 * problems with what each row expects. A row either names a template, which is instantiated, or
 * takes the object of the running App. Its callback may then damage that tree in one place before
 * checkParentsObjects reads it. Rows without an expected problem want an empty list, and the
 * others want a single problem containing the given text.
 */
#include <functional>
#include <string>
#include <vector>

#include "menus/parents/ParentInterface.h"
#include "menus/parents/ParentsRules.h"
#include "menus/rate/CenterRate.h"
#include "tests/menus/menus_fixture.h"

namespace menustest {
namespace {

struct RuleCase {
    const char* name;
    const char* templatePath;  // null: the running build settings
    std::function<void(engine::SceneObject&)> damage;
    const char* problem;  // null: none expected
};

class ParentsRules : public MenusTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(ParentsRules, ReportWhatTheGameCannotUse) {
    const RuleCase& c = GetParam();
    bootWith({});
    engine::SceneObject* root = &game::App::Instance()->object();
    if (c.templatePath) {
        engine::SceneObject* prototype = engine::ResourceStore::current().loadTemplate(c.templatePath);
        ASSERT_NE(prototype, nullptr) << c.templatePath;
        root = engine::instantiate(prototype);
        root->setActive(false);
    }
    // Rows with {} hold an empty function, which tests false here; calling it would throw.
    if (c.damage) c.damage(*root);
    const std::vector<std::string> problems = game::checkParentsObjects(*root);
    if (!c.problem) {
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // reached with an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    // One damage must give one problem, so a second message caused by the same damage fails the
    // row too.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "none" : problems.back());
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
}

// Dereferences the lookup unchecked, so it suits only rows whose template has a NumLockView on the
// root.
game::NumLockView& gateOf(engine::SceneObject& root) { return *root.get<game::NumLockView>(); }

INSTANTIATE_TEST_SUITE_P(
    Content, ParentsRules,
    ::testing::Values(
        RuleCase{"ParentsArea", "ParentInterface", {}, nullptr},
        RuleCase{"Gate", "Lock/NumLockView", {}, nullptr},
        RuleCase{"SecondGate", "Lock/NumLockView2", {}, nullptr},
        RuleCase{"CentrePrompt", "Title/CenterRate", {}, nullptr},
        RuleCase{"TestBuildAddresses", nullptr, {}, nullptr},
        RuleCase{"EmptyAddress", nullptr,
                 [](engine::SceneObject& o) { o.get<game::App>()->_TermsUrl.clear(); }, nullptr},
        RuleCase{"ScriptAddress", nullptr,
                 [](engine::SceneObject& o) { o.get<game::App>()->_ContactUrl = "javascript:x"; },
                 "_ContactUrl \"javascript:x\": scheme not allowed"},
        RuleCase{"StoreAddress", nullptr,
                 [](engine::SceneObject& o) { o.get<game::App>()->_RateUrlAmazonFree = "amzn://apps/x"; },
                 nullptr},
        RuleCase{"MissingTermsChild", "ParentInterface",
                 [](engine::SceneObject& o) {
                     game::ParentInterface* p = o.get<game::ParentInterface>();
                     // The check follows with no frame in between, so the child has to be gone
                     // when this call returns.
                     engine::destroyNow(&p->_TermsOfUse->transform().find("FA")->object());
                 },
                 "_TermsOfUse has no child \"FA\""},
        RuleCase{"UnsetPrivacyEntry", "ParentInterface",
                 [](engine::SceneObject& o) { o.get<game::ParentInterface>()->_PrivacyPolicy = {}; },
                 "_PrivacyPolicy is not set"},
        RuleCase{"TwoAnswers", "Lock/NumLockView",
                 [](engine::SceneObject& o) { gateOf(o)._Anses.pop_back(); }, "needs 3 answers and 3 labels"},
        RuleCase{"UnsetLabel", "Lock/NumLockView2",
                 [](engine::SceneObject& o) { gateOf(o)._AnsNums[1] = {}; }, "needs 3 answers and 3 labels"},
        RuleCase{"QuestionElsewhere", "Lock/NumLockView",
                 [](engine::SceneObject& o) {
                     // _QuePos stays set and only its parent changes, so the shared-parent rule is
                     // what this row breaks.
                     gateOf(o)._QuePos->transform().setParent(o.transform().find("Board"), false);
                 },
                 "_QuePos and the answers need one parent"},
        RuleCase{
            "TwoBadges", "Title/CenterRate",
            [](engine::SceneObject& o) { o.getInChildren<game::CenterRate>(true)->_Platforms.pop_back(); },
            "_Platforms needs 3 badges"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

}  // namespace
}  // namespace menustest
