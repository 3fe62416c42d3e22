#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
class FixedJoint;
}  // namespace engine

namespace game::race {

// Plays a clip once on the "Audio:" channel (volume 1, pitch 1, ducking applies).
void PlayAudio(const std::string& name);
// Plays a clip once on a fresh "MultAudio:" object (volume 1, pitch 1), so it may overlap itself.
void PlayMultAudio(const std::string& name);
// One uniformly random entry through PlayMultAudio; nothing for an empty list.
void PlayRandomMultAudio(const std::vector<std::string>& names);
// Game-time delayed call through MgrTool.
void DelayCall(float seconds, std::function<void()> action);

// True when the first renderer on the object itself is visible on some camera.
bool OwnRendererVisible(const engine::SceneObject& object);
// True when the first active renderer on the car's root object or below it is visible on some camera (car
// roots have no renderer of their own).
bool CarRendererVisible(const engine::SceneObject& carRoot);
// Shows or hides every sprite (world sprite renderers and UI sprites) of the object and its descendants,
// inactive ones included.
void SetSpritesShown(engine::SceneObject& root, bool shown);
// Switches every collider on the object itself on or off.
void SetOwnCollidersEnabled(engine::SceneObject& object, bool on);

// Seats a driver: scale (0.5, 0.5, 1), under driverParent at local zero, and the seat joint welded to the
// driver's first child's body from where it sits now, switched on. Missing parts are logged and skipped.
void SeatDriver(engine::SceneObject& driver, engine::SceneObject* driverParent, engine::FixedJoint* joint);

// The player car's body or wheels.
bool IsPlayerTag(std::string_view tag);

}  // namespace game::race
