#pragma once

#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/render/sorting_group.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace game {

class ButtonBase_SelectCar;

// One car room: its pictures (alpha follows the room's blend), the room colour, the car buttons and the two
// backdrops loaded only while the room is current or sliding in.
class Panel_SelectCar : public engine::ComponentT<Panel_SelectCar> {
   public:
    engine::Ref<engine::SceneObject> carParent;
    engine::Ref<engine::SceneObject> curCar;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    engine::Ref<engine::SpriteRenderer> sprite_Reference;
    std::vector<engine::Ref<ButtonBase_SelectCar>> buttons;
    engine::Ref<engine::SortingGroup> sortingGroup;
    engine::Ref<engine::SpriteRenderer> m_clearSprite;
    engine::Ref<engine::SpriteRenderer> m_blurSprite;
    std::string clearSpriteName;
    std::string blurSpriteName;

    static void declareFields(engine::Fields<Panel_SelectCar>& f);

    virtual void Nothing() {}
    // Fills sprites when missing, logs and blends.
    virtual void SetBlendLogged(float alpha);

    // Alpha of every picture and of the reference, colours kept.
    void SetBlend(float alpha);
    void LoadBackdrops();
    void EmptyBackdrops();
    bool BackdropsEmpty() const;
    engine::Color ReferenceColor() const;
};

}  // namespace game
