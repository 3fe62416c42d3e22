// Each library that registers types for content adds its call here, guarded by its target (see
// content/CMakeLists.txt, which defines VALIDATE_HAS_<target> for the targets that exist).
#include "content/tools/validate/registrations.h"

#ifdef VALIDATE_HAS_engine_anim
#include "platform/anim/anim_types.h"
#endif
#ifdef VALIDATE_HAS_engine_audio
#include "platform/audio/audio_types.h"
#endif
#ifdef VALIDATE_HAS_engine_input
#include "platform/input/input_types.h"
#endif
#ifdef VALIDATE_HAS_game_core
#include "core/app/CoreRegistry.h"
#endif

namespace validate_tool {

void registerAllTypes() {
#ifdef VALIDATE_HAS_engine_anim
    engine::anim::registerTypes();
#endif
#ifdef VALIDATE_HAS_engine_audio
    engine::audio::registerTypes();
#endif
#ifdef VALIDATE_HAS_engine_input
    engine::input::registerTypes();
#endif
#ifdef VALIDATE_HAS_game_core
    game::registerCoreTypes();
#endif
}

}  // namespace validate_tool
