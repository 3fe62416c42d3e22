#pragma once

#include "platform/base/event.h"
#include "platform/scene/component.h"

namespace engine {
class SceneObject;
}

namespace game {

// Passes its object's visibility changes on to subscribers; once the application quits it passes
// nothing on, whatever is still reported.
class VisibleEvent : public engine::ComponentT<VisibleEvent> {
   public:
    engine::Event<> Event_BecameVisible;
    engine::Event<> Event_BecameInvisible;

    // The object's relay, added when it has none; null for no object.
    static VisibleEvent* Get(engine::SceneObject* object);

    void onVisible() override;
    void onInvisible() override;
    void onQuit() override;

   private:
    bool quitting_ = false;
};

}  // namespace game
