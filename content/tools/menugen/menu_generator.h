#pragma once

#include <string>
#include <string_view>

namespace menugen {

// What generate() made of a garage layout: the scene's name and file text, or the refusal.
struct Result {
    bool ok = false;
    std::string error;  // "<file>: <reason>" when refused
    std::string scene;
    std::string text;  // the scene file
};

// Expands the garage layout (content/menus/<scene>.garage.json) into the garage scene.
Result generateGarage(std::string_view layout, const std::string& file);

}  // namespace menugen
