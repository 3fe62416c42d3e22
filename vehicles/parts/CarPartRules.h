#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game::carparts {

// The car-model part component types, by name.
const std::vector<std::string>& memberNames();

// Problems of one car template (its prototype root): the mass rule (every body but the chassis, plus a
// driver of 1.02, lighter than 0.53 x the chassis) and the lists the parts need. Each is one line.
std::vector<std::string> checkCarTemplate(const engine::SceneObject& root);
// The member names a set of templates carries between them, and those none carries.
void collectMembers(const engine::SceneObject& root, std::set<std::string>& carried);
std::vector<std::string> missingMembers(const std::set<std::string>& carried);

// Adds the content validator's car-part rule: every template under "Prefabs/" is checked, and every member
// must be carried by at least one of them.
void addValidatorRules();

}  // namespace game::carparts
