#pragma once

namespace game {

// Registers the parents' area and parental gate components with the data layer.
void registerParentsTypes();

}  // namespace game
