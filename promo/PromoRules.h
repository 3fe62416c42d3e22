#pragma once

namespace game {

// Adds the content validator's promotion rule: in every template and build-list scene, the promotion
// button, view and strip have the parts they need (the strip exactly three icons).
void addPromoValidatorRules();

}  // namespace game
