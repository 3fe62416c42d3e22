#include "devtools/DevtoolsRegistry.h"

#include "devtools/DemoDevPanel.h"
#include "platform/data/type_registry.h"

namespace game {

void registerDevtoolsTypes() { ENGINE_REGISTER_COMPONENT(DemoDevPanel); }

}  // namespace game
