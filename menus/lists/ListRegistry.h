#pragma once

namespace game {

// Registers the scroll list and car strip components with the data layer.
void registerListTypes();

}  // namespace game
