#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/routine.h"
#include "promo/PromoRecords.h"

namespace engine {
class Texture2D;
}

namespace game {

// Cache folders of the promotion pictures below the persistent folder.
inline constexpr const char* kAdPictureFolder = "AD/Texture";
inline constexpr const char* kAiAdPictureFolder = "AIAD/Texture";

// True when the display language is Chinese (simplified); every other language takes the English names.
bool ChineseDisplay();

std::string ButtonPictureName(const AdItemMessage& item);
std::string PosterPictureName(const AdItemMessage& item);
std::string IconPictureName(const AdItemMessage& item);
std::string StripPictureName(const AdUnitMessage& unit);

// Where a picture is loaded from: the cached file (as a file address) when it exists, else the server's
// "Texture/" folder. An unsafe name is logged and gets no address. The address is logged.
std::optional<std::string> PictureAddress(const std::string& cacheFolder, const std::string& serverBase,
                                          const std::string& name);

// A count from a server, bounded to [0, list length].
int32_t Clamp(int32_t count, const std::vector<int32_t>& list);
// Removes random entries while the list is longer than count, then moves a random entry to the front count
// times (count already clamped).
void CutAndShuffle(std::vector<int32_t>& list, int32_t count);
// Moves a random entry to the front once per entry.
void ShuffleToFront(std::vector<int32_t>& list);

// One picture request with the picture limits; fills texture or error.
struct PictureReply {
    std::shared_ptr<engine::Texture2D> texture;
    std::string error;
};
engine::Routine RequestPicture(std::string url, PictureReply* reply);

}  // namespace game
