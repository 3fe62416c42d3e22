// The validator registers exactly what the game registers at start-up, plus the content rules.
#include "content/tools/validate/registrations.h"

#include "app/type_registry.h"
#include "vehicles/parts/CarPartRules.h"

namespace validate_tool {

void registerAllTypes() {
    app::registerAllTypes();
    game::carparts::addValidatorRules();
}

}  // namespace validate_tool
