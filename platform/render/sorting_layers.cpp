/*
 * Keeps an ordered list of unique layer names whose positions serve as layer indices. A file load
 * parses and checks the names, then goes through the same replacement step as a direct set. Each
 * replacement raises a counter, which tells holders of a resolved index that it may be stale.
 */
#include "platform/render/sorting_layers.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/data/files.h"
#include "platform/data/json_node.h"
#include "platform/render/render_system.h"

namespace engine {

SortingLayers& SortingLayers::current() { return RenderSystem::current().sortingLayers(); }

void SortingLayers::set(std::vector<std::string> names) {
    std::vector<std::string> out;
    for (auto& n : names) {
        // The first occurrence wins: {"A", "", "B", "A"} becomes {"A", "B", "Default"}, so B has
        // index 1.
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
    files::ReadResult file = files::readText(path);
    if (!file) {
        log::error("sorting layers: cannot read " + path);
        return false;
    }
    std::string error;
    json::Node j = json::Node::tryParse(file.bytes, error);
    if (!j.isArray()) {
        log::error("sorting layers: " + path + " is not a JSON array of names");
        return false;
    }
    // Names collect in a local list, so a bad element halfway through leaves the current layers
    // untouched.
    std::vector<std::string> names;
    for (size_t i = 0; i < j.count(); ++i) {
        const std::string* name = j[i].string();
        if (!name) {
            log::error("sorting layers: " + path + " holds a value that is not a name");
            return false;
        }
        names.push_back(*name);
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
