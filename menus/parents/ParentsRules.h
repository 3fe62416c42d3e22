#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

// Content checks for the parents' area, the gate, the centre rate prompt and the build settings' addresses,
// over one template or scene root: a text per problem.
std::vector<std::string> checkParentsObjects(const engine::SceneObject& root);

// Adds the validator rule that runs checkParentsObjects over every resource template and build-list scene;
// once, however often it is called.
void addParentsRules();

}  // namespace game
