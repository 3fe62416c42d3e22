#include "core/data/MgrData.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/data/paths.h"
#include "platform/data/settings.h"
#include "platform/net/url_text.h"

namespace game {

std::vector<std::string> MgrData::makeCarIds() {
    static const char* const kSeries[] = {"animal",     "christmas",    "engine",     "legend",
                                          "monster",    "technology",   "tolvebasic", "tolveengine",
                                          "tolveghost", "tolvemonster", "tolvemyth",  "tolvetechnology"};
    std::vector<std::string> ids;
    ids.reserve(108);
    for (const char* series : kSeries)
        for (int n = 1; n <= 9; ++n) ids.push_back(series + std::to_string(n));
    return ids;
}

void MgrData::onCreate() {
    std::string base = engine::paths::persistent();
    LocalCachaUrl = base + "/";
    LocalDownloadUrl = "file://" + FileAddressPath(base) + "/";
}

std::string MgrData::FileAddressPath(std::string_view path) {
    std::string out;
    // The <= allows one last pass for the text after the final '/', even when it is empty:
    // "/data/my app" is cut into "", "data" and "my app" and becomes "/data/my%20app".
    for (size_t from = 0; from <= path.size();) {
        size_t slash = std::min(path.find('/', from), path.size());
        out += engine::net::escape(path.substr(from, slash - from));
        if (slash < path.size()) out += '/';
        from = slash + 1;
    }
    return out;
}

std::string MgrData::GetRandomCarName() {
    if (carIds.empty()) {
        engine::log::error("MgrData: the car id list is empty");
        // Cleared so that the field does not keep the pick of an earlier call.
        lastRandomCarName.clear();
        return {};
    }
    int index = engine::Random::range(0, static_cast<int>(carIds.size()) - 1);
    lastRandomCarName = carIds[static_cast<size_t>(index)];
    return lastRandomCarName;
}

std::string MgrData::GetCurrentCarId() { return currentCarId.empty() ? GetRandomCarName() : currentCarId; }

std::string MgrData::GetProductIcp() const { return engine::Settings::getString("product_ICP", ""); }

void MgrData::SetProductIcp(std::string_view text) { engine::Settings::setString("product_ICP", text); }

void MgrData::OpenActionConfigurationUrl(std::string_view actionName) {
    engine::log::info("====OpenActionConfigurationUrl:" + std::string(actionName));
}

void MgrData::StartAdCache() {
    // Told before the flag is tested, so the probe also hears of a start that isCachaAD turns
    // down.
    if (cacheStartProbe) cacheStartProbe(*this, "ad");
    if (isCachaAD) adCache_ = startRoutine(CacheAdTextures());
}

void MgrData::StartAiAdCache() {
    if (cacheStartProbe) cacheStartProbe(*this, "aiad");
    if (isCachaAD) aiAdCache_ = startRoutine(CacheAiAdTextures());
}

bool MgrData::IsCaching() const {
    // An empty handle counts as not running, so done() is asked only of a handle that holds a
    // routine.
    return (adCache_ && !adCache_.done()) || (aiAdCache_ && !aiAdCache_.done());
}

}  // namespace game
