#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class SceneObject;
}

namespace game {

enum class DetectionOrientation : int32_t { LandScape, Portrait };
enum class DetectionSlot : int32_t { None, Home, Ad, AdClose, Rate };

// Layout for very long screens: the main camera's aspect above 2 or below 0.5 (exactly 2 or 0.5 is not).
// Without a main camera the screen counts as not extreme.
class Detection {
   public:
    static bool IsExtremeAspect();
    // The orientation changes nothing.
    static void RunIfExtremeAspect(const std::function<void()>& action, DetectionOrientation orientation);
    static void PlaceIfExtremeAspect(engine::SceneObject* object, DetectionSlot slot,
                                     DetectionOrientation orientation);
    // Local position of the slot; the coordinates it does not give are kept. None or values outside the
    // enumerations change nothing.
    static void ApplyLayoutOffset(engine::SceneObject* object, DetectionSlot slot,
                                  DetectionOrientation orientation);
};

}  // namespace game
