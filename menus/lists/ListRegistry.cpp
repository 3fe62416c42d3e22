/*
 * Registers the ten list and car strip component types included here through one macro line each,
 * then calls registerMenuSceneRules, so one call to registerListTypes covers both steps. The list
 * is kept by hand: a new component in this folder needs its own include and its own line in that
 * function.
 */
#include "menus/lists/ListRegistry.h"

#include "menus/MenuSceneRules.h"
#include "menus/lists/CardCarMoveByPosition.h"
#include "menus/lists/CardMove.h"
#include "menus/lists/ContentBorderAdapter.h"
#include "menus/lists/DragCar.h"
#include "menus/lists/DragCars.h"
#include "menus/lists/MainPanel.h"
#include "menus/lists/MyUIDragScrollView.h"
#include "menus/lists/ScrollContentAdapter.h"
#include "menus/lists/ScrollItemCenterClick.h"
#include "menus/lists/SelectScene.h"
#include "platform/data/type_registry.h"

namespace game {

void registerListTypes() {
    ENGINE_REGISTER_COMPONENT(ScrollContentAdapter);
    ENGINE_REGISTER_COMPONENT(MyUIDragScrollView);
    ENGINE_REGISTER_COMPONENT(ScrollItemCenterClick);
    ENGINE_REGISTER_COMPONENT(ContentBorderAdapter);
    ENGINE_REGISTER_COMPONENT(CardMove);
    ENGINE_REGISTER_COMPONENT(CardCarMoveByPosition);
    ENGINE_REGISTER_COMPONENT(DragCars);
    ENGINE_REGISTER_COMPONENT(DragCar);
    ENGINE_REGISTER_COMPONENT(MainPanel);
    ENGINE_REGISTER_COMPONENT(SelectScene);
    registerMenuSceneRules();
}

}  // namespace game
