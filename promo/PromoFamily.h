#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/app/BuildSettings.h"
#include "promo/PromoRecords.h"

namespace game {

// The store family of a build channel; a channel above 6 belongs to none.
enum class PromoFamily { Google, Amazon, HuaWei, Apple, None };

PromoFamily FamilyOf(ExportType channel);
// The family of the running build (None without a root object).
PromoFamily CurrentFamily();

// The family's store address of an app ("" for None).
const std::string& FamilyAddress(const AdItemMessage& item, PromoFamily family);
const std::string& FamilyAddress(const AdUnitMessage& unit, PromoFamily family);
// The family's icon count of a configuration; None gives current back unchanged.
int32_t FamilyIconCount(const AdMessage& message, PromoFamily family, int32_t current);
// The family's fixed icon list; null for None.
std::vector<int32_t>* FamilyFixedList(AdMessage& message, PromoFamily family);
// A unit's strip list of the family: fixed or smart; null for None.
std::vector<int32_t>* FamilyUnitList(AdUnitMessage& unit, PromoFamily family, bool fixed);

}  // namespace game
