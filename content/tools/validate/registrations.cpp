// The validator registers exactly what the game registers at start-up.
#include "content/tools/validate/registrations.h"

#include "app/type_registry.h"

namespace validate_tool {

void registerAllTypes() { app::registerAllTypes(); }

}  // namespace validate_tool
