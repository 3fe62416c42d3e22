/*
 * Gathers the registration calls of the engine and the game's modules in one function, so a host
 * makes a single call before it loads scenes.
 */
#include "app/type_registry.h"

#include "app/demo_ground_strip.h"
#include "core/app/CoreRegistry.h"
#include "devtools/DevtoolsRegistry.h"
#include "menus/MenuRegistry.h"
#include "platform/data/type_registry.h"
#include "platform/engine/engine_types.h"
#include "promo/PromoRegistry.h"
#include "race/setup/RaceRegistry.h"
#include "terrain/TerrainRegistry.h"
#include "vehicles/VehicleRegistry.h"
#include "vehicles/parts/CarPartRegistry.h"

namespace app {

// Engine types go first, then the modules' own, and last the demo component, which is registered
// directly by its class.
void registerAllTypes() {
    engine::registerEngineTypes();
    game::registerCoreTypes();
    game::registerTerrainTypes();
    game::registerVehicleTypes();
    game::registerCarPartTypes();
    game::registerRaceTypes();
    game::registerPromoTypes();
    game::registerMenuTypes();
    game::registerDevtoolsTypes();
    // The demo scenes' own pieces.
    ENGINE_REGISTER_COMPONENT(DemoGroundStrip);
}

}  // namespace app
