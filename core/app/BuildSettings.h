#pragma once

#include <cstdint>

namespace game {

// Store channel of a build.
enum class ExportType : int32_t {
    GoogleFree,
    GooglePaid,
    AmazonFree,
    AmazonPaid,
    HuaWeiFree,
    HuaWeiPaid,
    ApplePay
};

// Where scenes and templates come from.
enum class AssetType : int32_t { Resource, Bundle };

// Release or test build.
enum class ExportModel : int32_t { Release, Debug };

}  // namespace game
