/*
 * Makes the promotion component types known to the data layer and hooks up their content checks in
 * one call. The animation types go in ahead of the components, and the validator rule is added
 * last.
 */
#include "promo/PromoRegistry.h"

#include "platform/anim/anim_types.h"
#include "platform/data/type_registry.h"
#include "promo/AdButton.h"
#include "promo/AdItem.h"
#include "promo/AdPoster.h"
#include "promo/AdView.h"
#include "promo/AiAdIcon.h"
#include "promo/AiAdPanel.h"
#include "promo/FixAdView.h"
#include "promo/NativeExample.h"
#include "promo/PosterMove.h"
#include "promo/PromoRules.h"
#include "promo/StoreProductView.h"

namespace game {

void registerPromoTypes() {
    // The tweens and animators the promotion templates carry.
    engine::anim::registerTypes();
    ENGINE_REGISTER_COMPONENT(AdButton);
    ENGINE_REGISTER_COMPONENT(AdView);
    ENGINE_REGISTER_COMPONENT(AdPoster);
    ENGINE_REGISTER_COMPONENT(AdItem);
    ENGINE_REGISTER_COMPONENT(PosterMove);
    ENGINE_REGISTER_COMPONENT(FixAdView);
    ENGINE_REGISTER_COMPONENT(AiAdPanel);
    ENGINE_REGISTER_COMPONENT(AiAdIcon);
    ENGINE_REGISTER_COMPONENT(StoreProductView);
    ENGINE_REGISTER_COMPONENT(NativeExample);
    // Calling this again adds no second rule, because addPromoValidatorRules guards itself with a
    // static flag.
    addPromoValidatorRules();
}

}  // namespace game
