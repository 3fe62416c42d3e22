#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/base/color.h"
#include "platform/base/ref.h"
#include "platform/base/vec.h"
#include "platform/data/asset.h"
#include "platform/data/resources.h"
#include "platform/render/mesh.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace engine {
class Body2D;
}

namespace game {

class FloatingObject;

enum class WaterType { Animation = 0, Interaction = 1 };
enum class WaterShape {
    Rectangle = 0,
    BottomEllipse = 1,
    RightHalfBottomEllipse = 2,
    LeftHalfBottomEllipse = 3,
    TopEllipse = 4
};

// A 2D body of water: a mesh whose top edge is a row of vertical springs. Bodies falling in splash the
// surface; bodies carrying a FloatingObject float. Only a window of nodes around the camera is simulated.
//
// Guards: a water with fewer than 12 nodes, arrays of unequal length or node x that do not rise evenly logs
// "water <name>: needs at least 12 evenly spaced nodes" and stays inert; floaters with a zero size or
// density are skipped (one line each); a body counts its overlapping floater colliders and leaves at 0; each
// water draws its own mesh (a shared one is copied); a _MaxActiveNodes <= 0 becomes 200 with a warning.
class Water : public engine::ComponentT<Water> {
   public:
    static constexpr int kMinNodes = 12;

    std::vector<float> _NodeXs;
    std::vector<float> _NodeYs;
    std::vector<engine::Vec3> _Vectors;
    std::vector<float> _Velocities;
    std::vector<float> _Accelerations;
    std::vector<float> _Tops;
    std::vector<float> _Bottoms;
    std::vector<engine::Vec2> _ColliderPoints;
    WaterType _Type = WaterType::Interaction;
    WaterShape _Shape = WaterShape::Rectangle;
    engine::Color _Color{0.3f, 0.6f, 0.9f, 0.7f};
    engine::Vec2 _Size;
    int32_t _EdgeCount = 0;
    int32_t _MaxActiveNodes = 200;
    float _Tension = 0.02f;
    float _Damping = 0.04f;
    float _Spread = 0.05f;
    int32_t _IdleWaveNum = 0;
    float _IdleWaveForce = 0;
    float _IdleWavesSpeed = 0;
    engine::AssetRef<engine::TemplateAsset> _Splash;
    float _SplashRate = 0.1f;
    engine::ClipRef _SplashAudio;
    engine::ClipRef _IntoWaterAudio;
    engine::Vec2 _VelocityScale{1, 1};
    engine::Vec2 _MaxVelocity{30, 30};
    bool _UsePhysics = true;
    float _Drag = 0.4f;
    float _AngularDrag = 0.1f;
    float _Gravity = 0;
    std::vector<engine::Ref<engine::Body2D>> _Bodies;
    std::vector<engine::Ref<FloatingObject>> _Floaters;
    std::vector<engine::Ref<engine::SceneObject>> _Triggers;
    std::shared_ptr<engine::Mesh> _Mesh;
    int32_t _NodeCount = 0;
    int32_t _ActiveStart = 0;
    int32_t _ActiveEnd = 0;
    float _ActiveMinX = 0;
    float _ActiveMaxX = 0;
    float _NodeSpacing = 0;
    float _LastSplashSoundTime = 0;
    float _IdleWavePos = 0;
    int32_t _LastIdleWaveIndex = -1;
    std::vector<float> _IdleWaveForces;
    engine::Ref<engine::SceneObject> _Camera;
    bool m_canPlayAudio = true;

    static void declareFields(engine::Fields<Water>& f);

    void Initialise();
    void UpdateActiveRange();
    void ApplyIdleWaves();
    void StepSprings();
    void UpdateMesh();
    void PinEdges();
    void ApplyBuoyancy();
    void Splash(float x, engine::Vec2 velocity);
    void CreateMaterial();
    void DestroyTriggers();

    // False while the water is inert (bad built data or settings).
    bool simulating() const { return ready_; }
    // Sizes the run-time arrays from the built data (node count, spacing, range); the builder calls it too.
    // False, with the log line, when the data cannot be simulated.
    bool prepare();
    // The blue wire box of _Size, into the debug-line list.
    void DrawSelected() const;

    void onCreate() override;
    void onPhysicsStep() override;
    void onOverlap(engine::Phase phase, engine::Collider& other) override;

   private:
    friend class WaterBuilder;
    void addFloater(engine::Collider& other);
    void removeFloater(engine::Collider& other);
    void playChildSound(const engine::ClipRef& clip, float volume);
    void spawnSplash(int node, float vx, float vy, float life);

    bool ready_ = false;
    std::vector<float> left_, right_;  // spreading scratch, sized once
    std::vector<int> overlapCounts_;   // per listed body: its floater colliders inside
    std::vector<engine::Ref<FloatingObject>> warnedFloaters_;
    const engine::Mesh* ownMesh_ = nullptr;
};

}  // namespace game
