#pragma once

namespace validate_tool {

// Registers the component, record and enum types of every library the game links, so the validator
// resolves what the game resolves (see registrations.cpp).
void registerAllTypes();

}  // namespace validate_tool
