/*
 * Both events write the same string from the active scene's name, so the later one replaces the
 * earlier.
 */
#include "core/data/FireBaseLog.h"

#include "platform/scene/world.h"

namespace game {

void FireBaseLog::onEnable() { lastEventName_ = "Enter_" + engine::World::current().activeScene().name(); }

void FireBaseLog::onDestroy() { lastEventName_ = "Exit_" + engine::World::current().activeScene().name(); }

}  // namespace game
