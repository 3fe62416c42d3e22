/*
 * Reads and writes small values in the engine settings under fixed keys and holds no state of its
 * own. The getters supply a default when nothing is stored. The two seasonal flags are linked
 * through their setters: finishing one season makes the other pending again.
 */
#include "core/data/GameData.h"

#include "platform/data/settings.h"

namespace game {
namespace {
// Setter, query and clearing share these keys; with a changed key, a stored flag would no longer
// be found and the season would count as pending.
constexpr const char* kHalloween = "IsFirstInHalloween";
constexpr const char* kXmas = "IsFirstInXmas";
}  // namespace

void GameData::SaveDriver(std::string_view name, int32_t id) {
    engine::Settings::setString("driverName", name);
    engine::Settings::setInt("driverId", id);
}

std::string GameData::GetDriverName() { return engine::Settings::getString("driverName", "driver1"); }
int32_t GameData::GetDriverId() { return engine::Settings::getInt("driverId", 0); }

void GameData::SaveCarButton(int32_t buttonId, int32_t roomId) {
    engine::Settings::setInt("buttonId", buttonId);
    engine::Settings::setInt("roomId", roomId);
}

int32_t GameData::GetButtonId() { return engine::Settings::getInt("buttonId", 0); }
int32_t GameData::GetRoomId() { return engine::Settings::getInt("roomId", 0); }

// The setters call each other, but only one level deep: false stores 1 here and calls
// SetFirstInXmas(true), which stores -1 and, being given true, does not call back.
void GameData::SetFirstInHalloween(bool first) {
    engine::Settings::setInt(kHalloween, first ? -1 : 1);
    if (!first) SetFirstInXmas(true);
    engine::Settings::save();
}

void GameData::SetFirstInXmas(bool first) {
    engine::Settings::setInt(kXmas, first ? -1 : 1);
    if (!first) SetFirstInHalloween(true);
    engine::Settings::save();
}

bool GameData::IsFirstInHalloween() {
    return !engine::Settings::hasKey(kHalloween) || engine::Settings::getInt(kHalloween, 0) < 1;
}

bool GameData::IsFirstInXmas() {
    return !engine::Settings::hasKey(kXmas) || engine::Settings::getInt(kXmas, 0) < 1;
}

// Without its key the flag reads as pending again; unlike the setter, this leaves the other season
// alone.
void GameData::ClearHalloweenFlag() {
    if (engine::Settings::hasKey(kHalloween)) engine::Settings::deleteKey(kHalloween);
}

void GameData::ClearXmasFlag() {
    if (engine::Settings::hasKey(kXmas)) engine::Settings::deleteKey(kXmas);
}

}  // namespace game
