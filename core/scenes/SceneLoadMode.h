#pragma once

#include <cstdint>

namespace game {

// How MgrLevel::LoadScene changes scenes; the routine per mode and build is in core/README.md.
enum class SceneLoadMode : int32_t {
    Default,
    FadeAsync,
    StreamAsync,
    CustomAsync,
    StreamFadeAsync,
    LoadingFadeAsync,
    LoadingCustomAsync,
    LoadingStreamFadeAsync,
    LoadingCacheStreamFadeAsync,
    LoadingCacheStreamFadeInAsync,
    LoadingCustomCacheStreamFadeAsync,
};

inline constexpr int kSceneLoadModeCount = 11;

}  // namespace game
