#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/data/resources.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"

namespace game {

// The developer button row: language source, next language, quick test. Built on enable, removed on
// disable; the grid's cells share the canvas width.
class InAppButtonView : public engine::ComponentT<InAppButtonView> {
   public:
    engine::AssetRef<engine::TemplateAsset> _ButtonPrefabs;
    std::vector<engine::Ref<engine::SceneObject>> buttons;

    static void declareFields(engine::Fields<InAppButtonView>& f) {
        f("_ButtonPrefabs", &InAppButtonView::_ButtonPrefabs);
    }

    void AddButton(std::function<void()> action, std::function<std::string()> caption);
    void LayoutButtons();
    void RemoveButtons();

    void onEnable() override;
    void onDisable() override;

   private:
    void Build();
};

}  // namespace game
