#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The ordered sorting layers of the running engine; "Default" always exists.
class SortingLayers {
   public:
    SortingLayers() : names_{"Default"} {}
    static SortingLayers& current();

    // Blank and repeated names are dropped with a warning; "Default" is added at the end when missing.
    void set(std::vector<std::string> names);
    // A JSON array of names (content/project/sorting_layers.json); false (list unchanged) on failure.
    bool loadFile(const std::string& path);
    // -1 when unknown.
    int indexOf(std::string_view name) const;
    int defaultIndex() const { return indexOf("Default"); }
    const std::vector<std::string>& names() const { return names_; }
    // Raised by every change, so renderers re-resolve their layer.
    uint64_t generation() const { return generation_; }

   private:
    std::vector<std::string> names_;
    uint64_t generation_ = 1;
};

}  // namespace engine
