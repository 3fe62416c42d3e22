/*
 * Writes a one-scene project under the test's own directory, runs the validator over it and keeps
 * the reasons that start with AdButton, AdView or AiAdPanel. Each case carries the scene's whole
 * text and the single reason it must yield, or null when none may remain. Reasons with another
 * start are dropped, so a scene can stay minimal even if it raises unrelated problems.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/files.h"
#include "platform/data/paths.h"
#include "platform/data/validator.h"
#include "tests/promo/views/promo_views_fixture.h"

namespace promotest {
namespace {

// A strip with `icons` icon slots, each pointing at an icon object of its own.
std::string strip(int icons) {
    std::string refs, children;
    for (int i = 0; i < icons; ++i) {
        // Ids start at 10, clear of the root's id 1; strip(2) refers to 10 and 11 and defines both
        // as children.
        const std::string id = std::to_string(10 + i);
        refs += std::string(i ? ", " : "") + R"({"object": )" + id + R"(, "component": "AiAdIcon"})";
        children += std::string(i ? ", " : "") + R"({"id": )" + id + R"(, "name": "Icon)" + id +
                    R"(", "components": [{"type": "AiAdIcon"}]})";
    }
    return R"({"format": 1, "objects": [{"id": 1, "name": "AI-AD", "components": [
        {"type": "PositionTween"},
        {"type": "AiAdPanel", "fields": {"_Icons": [)" +
           refs + R"(], "_TweenPosition": {"object": 1, "component": "PositionTween"}}}],
        "children": [)" +
           children + "]}]}";
}

struct RuleCase {
    const char* name;
    std::string text;     // the scene "Menu"
    const char* problem;  // null: none
};

class PromoRules : public PromoTest, public ::testing::WithParamInterface<RuleCase> {
   protected:
    // The roots are set through free functions and outlive the fixture, so they are emptied here
    // before the next test.
    void TearDown() override {
        engine::paths::setContentRoot("");
        engine::paths::setResourceRoot("");
        engine::paths::setGeneratedResourceRoot("");
        PromoTest::TearDown();
    }
    void write(const std::string& rel, const std::string& text) {
        const std::string file = dir() + "/content/" + rel;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        // A failed ASSERT returns from write only; the calling test goes on.
        ASSERT_TRUE(engine::files::writeReplace(file, text));
    }
};

TEST_P(PromoRules, ReportPartsThePromotionCannotDoWithout) {
    const RuleCase& c = GetParam();
    launch();
    write("project/build.json", R"({"scenes": ["Menu"]})");
    write("scenes/Menu.scene.json", c.text);
    std::filesystem::create_directories(dir() + "/resources");
    engine::validator::Options options;
    options.contentRoot = dir() + "/content";
    options.resourceRoots = {dir() + "/resources"};
    options.dataDir = dir() + "/data";
    std::vector<std::string> found;
    for (const engine::validator::Problem& p : engine::validator::run(options))
        if (p.reason.starts_with("AdButton") || p.reason.starts_with("AdView") ||
            p.reason.starts_with("AiAdPanel"))
            found.push_back(p.reason);
    if (!c.problem) {
        // The message is built only when the expectation fails, so front() is not reached on an
        // empty list.
        EXPECT_TRUE(found.empty()) << found.front();
        return;
    }
    // A second matching reason fails the case too; the conditional keeps back() off an empty list.
    ASSERT_EQ(found.size(), 1u) << (found.empty() ? "none" : found.back());
    EXPECT_EQ(found[0], c.problem);
}

// ThreeIcons is the control: TwoIcons and FourIcons differ from it only in the count. The button
// case fills _Tween, so that _Button is what is left to report.
INSTANTIATE_TEST_SUITE_P(
    Scenes, PromoRules,
    ::testing::Values(RuleCase{"ThreeIcons", strip(3), nullptr},
                      RuleCase{"TwoIcons", strip(2), "AiAdPanel needs exactly 3 _Icons"},
                      RuleCase{"FourIcons", strip(4), "AiAdPanel needs exactly 3 _Icons"},
                      RuleCase{"ButtonWithoutItsPicture", R"({"format": 1, "objects": [
                          {"id": 1, "name": "AdButton", "components": [{"type": "PositionTween"},
                           {"type": "AdButton", "fields": {"_Tween": {"object": 1, "component": "PositionTween"}}}]}]})",
                               "AdButton needs _Button"}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace promotest
