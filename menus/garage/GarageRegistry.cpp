/*
 * Tells the data layer which garage enum, record and component types exist, then adds the garage's
 * content rules. registerGarageTypes is the single entry point, and a component class that scene
 * data names needs its own line in it.
 */
#include "menus/garage/GarageRegistry.h"

#include "menus/garage/BigArrowAnim.h"
#include "menus/garage/Blur.h"
#include "menus/garage/ButtonBase_SelectCar.h"
#include "menus/garage/ButtonTrigger.h"
#include "menus/garage/Button_SelectCarNextLevel.h"
#include "menus/garage/Button_SelectDriver.h"
#include "menus/garage/CarBtnOrientation.h"
#include "menus/garage/Car_SelectCar.h"
#include "menus/garage/DragPanel.h"
#include "menus/garage/GarageRules.h"
#include "menus/garage/HideAnim.h"
#include "menus/garage/InteractionAnim_FireExtinguisher.h"
#include "menus/garage/InteractionAnim_Pumpkin.h"
#include "menus/garage/LevelManager_SelectCar.h"
#include "menus/garage/Panel_SelectCar.h"
#include "menus/garage/RaceSceneButton.h"
#include "menus/garage/Room3Anim.h"
#include "menus/garage/SelectCarState.h"
#include "platform/data/type_registry.h"

namespace game {

void registerGarageTypes() {
    // The strings stand for the enum's values in data, so a new state needs a name here too.
    ENGINE_REGISTER_ENUM(SelectCarState, "chooseDriver", "chooseCar", "changePanel", "changeLevel",
                         "changePanel_LeftRight");
    // BorderLimit has no component base, so it goes in as a record; it comes from HideAnim.h, as
    // ItemFollow and CommandBufferTest do.
    ENGINE_REGISTER_RECORD(BorderLimit);
    ENGINE_REGISTER_COMPONENT(RaceSceneButton);
    ENGINE_REGISTER_COMPONENT(LevelManager_SelectCar);
    ENGINE_REGISTER_COMPONENT(Panel_SelectCar);
    ENGINE_REGISTER_COMPONENT(DragPanel);
    ENGINE_REGISTER_COMPONENT(ButtonBase_SelectCar);
    ENGINE_REGISTER_COMPONENT(Button_SelectDriver);
    ENGINE_REGISTER_COMPONENT(Button_SelectCarNextLevel);
    ENGINE_REGISTER_COMPONENT(CarBtnOrientation);
    ENGINE_REGISTER_COMPONENT(ButtonTrigger);
    ENGINE_REGISTER_COMPONENT(Car_SelectCar);
    ENGINE_REGISTER_COMPONENT(InteractionAnim_FireExtinguisher);
    ENGINE_REGISTER_COMPONENT(InteractionAnim_Pumpkin);
    ENGINE_REGISTER_COMPONENT(Room3Anim);
    ENGINE_REGISTER_COMPONENT(AnimSetTrackTime);
    ENGINE_REGISTER_COMPONENT(BigArrowAnim);
    ENGINE_REGISTER_COMPONENT(HideAnim);
    ENGINE_REGISTER_COMPONENT(ItemFollow);
    ENGINE_REGISTER_COMPONENT(CommandBufferTest);
    ENGINE_REGISTER_COMPONENT(Blur);
    // addGarageRules keeps its own once-only guard, so a second call of this function adds no
    // second copy of the rules.
    addGarageRules();
}

}  // namespace game
