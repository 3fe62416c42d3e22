#include "menus/parents/ParentsRegistry.h"

#include "menus/parents/NumLockView.h"
#include "platform/data/type_registry.h"

namespace game {

void registerParentsTypes() { ENGINE_REGISTER_COMPONENT(NumLockView); }

}  // namespace game
