#pragma once

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace game {

class MainPanel;

// A scene button of the list: a tap loads "monsterex" + its object name (once the loader accepts, one
// tap per scene); presses and drags go on to the panel so a drag started on a button moves it.
class SelectScene : public engine::ComponentT<SelectScene>, public engine::ui::PointerHandler {
   public:
    engine::Ref<MainPanel> panel;

    static void declareFields(engine::Fields<SelectScene>&) {}

    void onStart() override;
    void onClick() override { LoadSelectedScene(); }
    void onPress(bool pressed) override;
    void onDrag(engine::Vec2 delta) override;

    void LoadSelectedScene();
};

}  // namespace game
