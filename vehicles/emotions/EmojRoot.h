#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "vehicles/emotions/EmojState.h"

namespace game {

class CarEmoj;
class EmojManager;

// Base of the three emotion states on a car's root object: the bubbles, their faces and the sounds.
//
// Built differently from a plain reading of the design, on purpose: a face index outside its list (or an
// empty list) keeps the face renderer's sprite and logs once; the bubble still shows.
class EmojRoot : public engine::ComponentT<EmojRoot> {
   public:
    using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

    Sprites happyEmojs;
    Sprites badEmojs;
    engine::Ref<engine::SceneObject> happyObj;
    engine::Ref<engine::SpriteRenderer> happySpr;
    engine::Ref<engine::SpriteRenderer> happyEmoj;
    engine::Ref<engine::SceneObject> badObj;
    engine::Ref<engine::SpriteRenderer> badSpr;
    engine::Ref<engine::SpriteRenderer> badEmoj;
    engine::Ref<EmojManager> manager;
    engine::Ref<CarEmoj> carEmoj;
    int num = 0;  // bubbles this state has hidden
    std::string laughSound = "pesk_laugh0";
    std::string leapSound = "pesk_leap0";
    std::string crashSound = "pesk_crash03";

    static void declareFields(engine::Fields<EmojRoot>& f);
    // The base fields, for the states' own field lists (needs EmojManager and CarEmoj complete).
    template <class T>
    static void declareRootFields(engine::Fields<T>& f) {
        f("happyEmojs", &EmojRoot::happyEmojs);
        f("badEmojs", &EmojRoot::badEmojs);
        f("happyObj", &EmojRoot::happyObj);
        f("happySpr", &EmojRoot::happySpr);
        f("happyEmoj", &EmojRoot::happyEmoj);
        f("badObj", &EmojRoot::badObj);
        f("badSpr", &EmojRoot::badSpr);
        f("badEmoj", &EmojRoot::badEmoj);
        f("manager", &EmojRoot::manager);
        f("carEmoj", &EmojRoot::carEmoj);
        f("num", &EmojRoot::num);
        f("laughSound", &EmojRoot::laughSound);
        f("leapSound", &EmojRoot::leapSound);
        f("crashSound", &EmojRoot::crashSound);
    }

    virtual void Init();
    virtual void Enter() {}
    virtual void Tick() {}
    virtual void Exit() {}

    void ShowBubble(int count, const Sprites& faces, engine::SceneObject* bubble,
                    engine::SpriteRenderer* bubbleRenderer, engine::SpriteRenderer* faceRenderer,
                    EmojState state, bool random, int index);
    void HideBubble(engine::SceneObject* bubble, engine::SpriteRenderer* bubbleRenderer,
                    engine::SpriteRenderer* faceRenderer);

   protected:
    void ShowHappy(EmojState state, bool random, int index);
    void ShowBad(bool random, int index);
    void HideHappy();
    void HideBad();

   private:
    void PlayBubbleSound(EmojState state);
    bool loggedFace_ = false;
};

}  // namespace game
