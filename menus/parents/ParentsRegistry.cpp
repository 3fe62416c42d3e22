/*
 * Registers this menu's enums and components with the type registry and adds the validator rule
 * that checks their content.
 */
#include "menus/parents/ParentsRegistry.h"

#include "menus/parents/ContactUs.h"
#include "menus/parents/NumLockView.h"
#include "menus/parents/ParentButton.h"
#include "menus/parents/ParentInterface.h"
#include "menus/parents/ParentsRules.h"
#include "menus/parents/PrivacyButton.h"
#include "menus/parents/PrivacyPolicy.h"
#include "menus/parents/PrivacyView.h"
#include "platform/data/type_registry.h"

namespace game {

void registerParentsTypes() {
    // The names stand in the order of the enumerators, TopLeft first; a change to the enum needs
    // the same change here.
    ENGINE_REGISTER_ENUM(ParentButtonSide, "TopLeft", "TopRight");
    ENGINE_REGISTER_ENUM(ParentInterfaceOrientation, "portrait", "landscape");
    ENGINE_REGISTER_COMPONENT(NumLockView);
    ENGINE_REGISTER_COMPONENT(ParentButton);
    ENGINE_REGISTER_COMPONENT(ParentInterface);
    ENGINE_REGISTER_COMPONENT(ContactUs);
    ENGINE_REGISTER_COMPONENT(PrivacyButton);
    ENGINE_REGISTER_COMPONENT(PrivacyPolicy);
    ENGINE_REGISTER_COMPONENT(PrivacyView);
    // Adds its rule once, however often this function is called.
    addParentsRules();
}

}  // namespace game
