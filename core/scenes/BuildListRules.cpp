/*
 * Compares the order of the build list with the names found in the content folder and reports each
 * difference against project/build.json. The registered rule reads the developer scenes first and
 * passes them to checkOrder, which takes level and scene names from file names. The game scene
 * rules call devScenes too, with report off, so a broken file is reported by the rule here alone.
 */
#include "core/scenes/BuildListRules.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/files.h"
#include "platform/data/json_node.h"
#include "platform/data/validator.h"

namespace game {
namespace {

// Build list order: "boot", "Loading", the menus, the levels in file-name order of content/levels/
// (older-flow "monsterex…" levels excepted), the older flow, then the scenes of project/dev_scenes.json.
constexpr const char* kLevelsAfter = "selectscenenew";
constexpr const char* kOlderLevels = "monsterex";

bool listed(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Names of the regular files in dir that end in suffix, cut and sorted: "a.level.json" gives "a".
// A folder that cannot be opened sets ec and gives an empty list instead of an exception.
std::vector<std::string> namesIn(const std::string& dir, const std::string& suffix) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string f = e.path().filename().string();
        // The size must be greater, not equal, so a file named just like the suffix does not yield
        // an empty name.
        if (e.is_regular_file() && f.size() > suffix.size() && f.ends_with(suffix))
            out.push_back(f.substr(0, f.size() - suffix.size()));
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

std::vector<std::string> devScenes(engine::validator::Context& ctx, bool report) {
    const std::string file = ctx.options.contentRoot + "/project/dev_scenes.json";
    std::vector<std::string> out;
    engine::files::ReadResult r = engine::files::readText(file);
    if (!r) return out;  // no developer scenes
    std::string error;
    engine::json::Node doc = engine::json::Node::tryParse(r.bytes, error);
    // Bad JSON and a wrong shape both end here; whether error holds text picks the message.
    if (!doc["scenes"].isArray()) {
        if (report)
            ctx.report(file, "", error.empty() ? "expected {\"scenes\": [...]}" : "invalid JSON at " + error);
        return out;
    }
    for (size_t i = 0; i < doc["scenes"].count(); ++i) {
        const std::string* name = doc["scenes"][i].string();
        if (name)
            out.push_back(*name);
        else if (report)
            ctx.report(file, "/scenes/" + std::to_string(i), "not a scene name");
    }
    return out;
}

namespace {

void checkOrder(engine::validator::Context& ctx, const std::vector<std::string>& dev) {
    const std::string buildFile = ctx.options.contentRoot + "/project/build.json";
    const std::vector<std::string>& list = ctx.buildList;
    if (list.empty() || list.front() != "boot")
        ctx.report(buildFile, "/scenes/0", "index 0 must be \"boot\"");
    if (!listed(list, "Loading")) ctx.report(buildFile, "", "\"Loading\" is not listed");
    for (const std::string& name : namesIn(ctx.options.contentRoot + "/scenes", ".scene.json"))
        if (!listed(list, name))
            ctx.report(buildFile, "", "scene '" + name + "' has a file but is not listed");

    // Developer and demo scenes last, in their own order.
    const size_t firstDev = list.size() >= dev.size() ? list.size() - dev.size() : 0;
    // With 10 scenes and 3 developer ones firstDev is 7, so entries 7 to 9 are compared. This form
    // of equal also compares lengths, so it fails when dev is longer than the list.
    if (!std::equal(dev.begin(), dev.end(), list.begin() + static_cast<long>(firstDev), list.end()))
        ctx.report(buildFile, "", "the scenes of dev_scenes.json must come last, in that file's order");

    // Levels with a scene file, in file-name order, straight after the map.
    std::vector<std::string> levels;
    // A level file whose scene is not listed is left out, so it does not break the comparison
    // below.
    for (const std::string& name : namesIn(ctx.options.contentRoot + "/levels", ".level.json"))
        if (!name.starts_with(kOlderLevels) && listed(list, name)) levels.push_back(name);
    auto at = std::find(list.begin(), list.end(), kLevelsAfter);
    // Leaving here also keeps ++at from stepping past the end of the list.
    if (levels.empty() || at == list.end()) return;
    ++at;
    // The length is tested first because equal with three iterators would read past the end of a
    // shorter list.
    if (list.end() - at < static_cast<long>(levels.size()) || !std::equal(levels.begin(), levels.end(), at))
        ctx.report(buildFile, "",
                   std::string("the levels must follow \"") + kLevelsAfter + "\" in file-name order");
}

void buildListRule(engine::validator::Context& ctx) { checkOrder(ctx, devScenes(ctx, true)); }

}  // namespace

void registerBuildListRules() {
    // A local static is initialised on the first call, so repeated calls add the rule once.
    [[maybe_unused]] static const bool ruleAdded = [] {
        engine::validator::addRule("build list and game scenes", &buildListRule);
        return true;
    }();
}

}  // namespace game
