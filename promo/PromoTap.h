#pragma once

#include <string>

#include "promo/PromoFamily.h"

namespace game {

// The tap on a promoted app (poster, icon, strip icon): plays "button_press", then opens the family's
// store address through SafeOpenURL, behind the parental gate when the build asks for it. The Apple family
// opens no page (its gate, with the kid lock, passes to nothing); no family does nothing more.
void OpenPromotedApp(PromoFamily family, std::string address);

}  // namespace game
