#include "app/type_registry.h"

#include "app/demo_ground_strip.h"
#include "core/app/CoreRegistry.h"
#include "devtools/DevtoolsRegistry.h"
#include "menus/MenuRegistry.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/data/type_registry.h"
#include "platform/input/input_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"
#include "promo/PromoRegistry.h"
#include "race/setup/RaceRegistry.h"
#include "terrain/TerrainRegistry.h"
#include "vehicles/VehicleRegistry.h"
#include "vehicles/parts/CarPartRegistry.h"

namespace app {

void registerAllTypes() {
    engine::render::registerTypes();
    engine::physics::registerTypes();
    engine::anim::registerTypes();
    engine::audio::registerTypes();
    engine::input::registerTypes();
    engine::ui::registerTypes();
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
