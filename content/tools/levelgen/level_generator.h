#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

// What generate() made of one level description: the scene's name and file text, or the refusal.
struct Result {
    bool ok = false;
    std::string error;  // "<file>: <rule>" when refused
    std::string scene;
    std::string text;  // the scene file
};

// Expands a level description (content/levels/<scene>.level.json) into a race scene. `file` names the
// description in refusals. Templates named by props are looked up under resourceRoots (as
// "<root>/<path>.template.json") to check that the components that play sounds or depend on visibility
// carry a renderer of their own; a template found under no root is not checked.
Result generate(std::string_view description, const std::string& file,
                const std::vector<std::string>& resourceRoots = {});

}  // namespace levelgen
