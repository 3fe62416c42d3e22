/*
 * Gathers the type registration of six engine areas behind one call, running each area's own
 * registerTypes in a fixed order, render first and UI last.
 */
#include "platform/engine/engine_types.h"

#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/input/input_types.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace engine {

void registerEngineTypes() {
    render::registerTypes();
    physics::registerTypes();
    anim::registerTypes();
    audio::registerTypes();
    input::registerTypes();
    ui::registerTypes();
}

}  // namespace engine
