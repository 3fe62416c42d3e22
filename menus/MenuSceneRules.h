#pragma once

namespace game {

// Content checks of the menu scenes in the build list: the scene list's "monsterex" targets, the map
// clouds' borders, the car strip's size, the list relays' drag rate and the title's car.
void registerMenuSceneRules();

}  // namespace game
