#include "platform/render/sorting_layers.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/render/render_system.h"

namespace engine {

SortingLayers& SortingLayers::current() { return RenderSystem::current().sortingLayers(); }

void SortingLayers::set(std::vector<std::string> names) {
    std::vector<std::string> out;
    for (auto& n : names) {
        if (n.empty() || std::find(out.begin(), out.end(), n) != out.end()) {
            log::warning("sorting layers: blank or repeated name '" + n + "' dropped");
            continue;
        }
        out.push_back(std::move(n));
    }
    if (std::find(out.begin(), out.end(), "Default") == out.end()) out.emplace_back("Default");
    names_ = std::move(out);
    ++generation_;
}

bool SortingLayers::loadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        log::error("sorting layers: cannot read " + path);
        return false;
    }
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        log::error("sorting layers: " + path + " is not a JSON array of names");
        return false;
    }
    std::vector<std::string> names;
    for (auto& e : j) {
        if (!e.is_string()) {
            log::error("sorting layers: " + path + " holds a value that is not a name");
            return false;
        }
        names.push_back(e.get<std::string>());
    }
    set(std::move(names));
    return true;
}

int SortingLayers::indexOf(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
