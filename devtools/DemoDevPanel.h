#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace game {

// A developer panel of the UI demo, drawn each GUI pass in the top-left corner: the title, a button and a
// label that counts the button's clicks.
class DemoDevPanel : public engine::ComponentT<DemoDevPanel> {
   public:
    std::string title = "Developer panel";
    std::string buttonText = "Press me";

    static void declareFields(engine::Fields<DemoDevPanel>& f) {
        f("title", &DemoDevPanel::title);
        f("buttonText", &DemoDevPanel::buttonText);
    }

    int clicks() const { return clicks_; }
    void onGui() override;

   private:
    int clicks_ = 0;
};

}  // namespace game
