#pragma once

#include <optional>
#include <string>

namespace game {

// Which addresses may leave the game: http and https with a host, or a store scheme ("market", "amzn",
// "appmarket", "itms-apps", "itms-appss") with something after the colon; printable ASCII, at most 2048
// bytes. Returns why an address may not leave, or none when it may.
std::optional<std::string> AddressRefusal(const std::string& url);

}  // namespace game
