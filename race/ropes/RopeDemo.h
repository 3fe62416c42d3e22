#pragma once

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/base/ref.h"
#include "platform/data/layer_mask.h"
#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/spring_joint.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"
#include "platform/ui/pointer.h"

namespace game {

// The side-view character of the rope demo: runs by "Horizontal", jumps by "Jump" while grounded.
class PlayerControl : public engine::ComponentT<PlayerControl> {
   public:
    bool facingRight = true;
    bool jump = false;
    bool grounded = false;
    float moveForce = 365;
    float maxSpeed = 5;
    std::vector<engine::ClipRef> jumpClips;
    float jumpForce = 1000;
    engine::Ref<engine::SceneObject> groundCheck;
    engine::Ref<engine::Animator> animator;

    static void declareFields(engine::Fields<PlayerControl>& f) {
        f("facingRight", &PlayerControl::facingRight);
        f("moveForce", &PlayerControl::moveForce);
        f("maxSpeed", &PlayerControl::maxSpeed);
        f("jumpClips", &PlayerControl::jumpClips);
        f("jumpForce", &PlayerControl::jumpForce);
    }

    void Flip();

    void onCreate() override;
    void onFrame() override;
    void onPhysicsStep() override;

   private:
    engine::LayerMask ground_;
    bool groundKnown_ = false;
};

// Lets the character grab a rope link it touches, hang, climb, swing and let go.
//
// Built differently from a plain reading of the design, on purpose: the character lets go when its link is
// destroyed or deactivated, and stands upright again when it lets go.
class RopeControl : public engine::ComponentT<RopeControl> {
   public:
    float climbUpInterval = 0.05f;
    float climbDownInterval = 0.04f;
    float swingForce = 10;
    float delayBeforeSecondHang = 0.4f;
    static inline engine::Ref<engine::SceneObject> currentLink;
    static inline std::vector<engine::Ref<engine::SceneObject>> ropeLinks;
    int linkIndex = 0;
    std::vector<engine::Ref<engine::Collider>> ownColliders;
    engine::Ref<PlayerControl> player;
    engine::Ref<engine::Animator> animator;
    bool hanging = false;
    float climbTimer = 0;
    float side = 1;

    static void declareFields(engine::Fields<RopeControl>& f) {
        f("climbUpInterval", &RopeControl::climbUpInterval);
        f("climbDownInterval", &RopeControl::climbDownInterval);
        f("swingForce", &RopeControl::swingForce);
        f("delayBeforeSecondHang", &RopeControl::delayBeforeSecondHang);
    }

    void ClimbUp();
    void ClimbDown();
    engine::Routine ReleaseRope();

    void onCreate() override;
    void onFrame() override;
    void onCollide(engine::Phase phase, const engine::Collision& collision) override;

   private:
    void StartRelease();
    void MoveTo(int index);
};

// Pulls objects tagged "candy" and "tack" under the pointer (the right mouse button, or a touch) with a
// spring, and moves tacks directly; a released tack stays where it was let go.
//
// Built differently from a plain reading of the design, on purpose: the "dragger" it makes has a
// kinematic body; without a camera on its object it logs once and does nothing.
class Drag : public engine::ComponentT<Drag> {
   public:
    bool forTouchScreen = false;
    engine::Ref<engine::SceneObject> dragger;
    engine::LayerMask layerMask = engine::LayerMask::everything();
    engine::Ref<engine::SpringJoint> spring;
    engine::Ref<engine::Body2D> grabbedBody;
    bool grabbing = false;
    engine::Ref<engine::SceneObject> hitObject;
    bool draggingTack = false;

    static void declareFields(engine::Fields<Drag>& f) {
        f("forTouchScreen", &Drag::forTouchScreen);
        f("dragger", &Drag::dragger);
        f("layerMask", &Drag::layerMask);
    }

    void onCreate() override;
    void onFrame() override;

   private:
    bool noCameraLogged_ = false;
};

// Loads the current scene again, through the game's scene loader, when its collider is pressed or when a
// third finger touches the screen.
class Restart : public engine::ComponentT<Restart>, public engine::ui::PointerHandler {
   public:
    static void declareFields(engine::Fields<Restart>&) {}

    void onPress(bool down) override;
    void onFrame() override;

   private:
    int lastTouchCount_ = 0;
};

// Three buttons at the top right that load the three rope demo scenes, counted from "rope_demo_1" in the
// build list.
class Menu : public engine::ComponentT<Menu> {
   public:
    static constexpr const char* kFirstScene = "rope_demo_1";

    static void declareFields(engine::Fields<Menu>&) {}

    void onGui() override;

   private:
    bool missingLogged_ = false;
};

// The demo's one line of help at the bottom of the screen.
class RopeDemoHint : public engine::ComponentT<RopeDemoHint> {
   public:
    std::string text;

    static void declareFields(engine::Fields<RopeDemoHint>& f) { f("text", &RopeDemoHint::text); }

    void onGui() override;
};

// Loads a scene the way every scene change of the game goes; false when the loader refuses.
bool LoadRopeDemoScene(const std::string& name);

}  // namespace game
