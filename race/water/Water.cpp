/*
 * Simulates a water surface as a row of vertical springs and writes the heights into a mesh.
 * Creation either builds the node arrays or checks loaded ones, and stepping, splashes and
 * overlaps do nothing until that has set ready_. Each physics step picks the active nodes, moves
 * them, rewrites the mesh and then pushes floating bodies. Splashes only add velocity to a node,
 * which the next spring step turns into motion. Overlap events maintain the parallel body and
 * floater lists that the buoyancy pass reads.
 */
#include "race/water/Water.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/particle_renderer.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/base/quat.h"
#include "platform/base/random.h"
#include "platform/physics/body2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/debug_draw.h"
#include "platform/render/material.h"
#include "platform/render/mesh_holder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/setup/RaceHelpers.h"
#include "race/water/FloatingObject.h"
#include "race/water/WaterBuilder.h"

namespace game {

namespace {
constexpr int kSpreadPasses = 8;
// Nodes eased towards rest at either end. With the 12-node minimum the two runs of 6 just meet
// without overlapping.
constexpr int kPinnedNodes = 6;
constexpr engine::Color kWireBlue{0, 0, 1, 1};

// Rounds to an index from 0 to count inclusive. Callers wanting an exclusive end pass the node
// count, while callers that will index an array must pass the node count minus 1.
int nearestIndex(float v, int count) {
    float r = engine::math::roundHalfEven(v);
    if (!(r > 0)) return 0;  // NaN too
    if (r > static_cast<float>(count)) return count;
    return static_cast<int>(r);
}
}  // namespace

// The built arrays are declared along with the settings, so a water loaded with them is checked by
// prepare instead of being rebuilt. Node count, spacing and active range are left out because
// prepare derives them.
void Water::declareFields(engine::Fields<Water>& f) {
    f("_NodeXs", &Water::_NodeXs);
    f("_NodeYs", &Water::_NodeYs);
    f("_Vectors", &Water::_Vectors);
    f("_Velocities", &Water::_Velocities);
    f("_Accelerations", &Water::_Accelerations);
    f("_Tops", &Water::_Tops);
    f("_Bottoms", &Water::_Bottoms);
    f("_ColliderPoints", &Water::_ColliderPoints);
    f("_Type", &Water::_Type);
    f("_Shape", &Water::_Shape);
    f("_Color", &Water::_Color);
    f("_Size", &Water::_Size);
    f("_EdgeCount", &Water::_EdgeCount);
    f("_MaxActiveNodes", &Water::_MaxActiveNodes);
    f("_Tension", &Water::_Tension);
    f("_Damping", &Water::_Damping);
    f("_Spread", &Water::_Spread);
    f("_IdleWaveNum", &Water::_IdleWaveNum);
    f("_IdleWaveForce", &Water::_IdleWaveForce);
    f("_IdleWavesSpeed", &Water::_IdleWavesSpeed);
    f("_Splash", &Water::_Splash);
    f("_SplashRate", &Water::_SplashRate);
    f("_SplashAudio", &Water::_SplashAudio);
    f("_IntoWaterAudio", &Water::_IntoWaterAudio);
    f("_VelocityScale", &Water::_VelocityScale);
    f("_MaxVelocity", &Water::_MaxVelocity);
    f("_UsePhysics", &Water::_UsePhysics);
    f("_Drag", &Water::_Drag);
    f("_AngularDrag", &Water::_AngularDrag);
    f("m_canPlayAudio", &Water::m_canPlayAudio);
}

void Water::onCreate() { Initialise(); }

// An empty _NodeXs means nothing has been built yet, so Build runs; otherwise the loaded arrays go
// through prepare. On failure ready_ stays false and the mesh is left alone.
void Water::Initialise() {
    ready_ = false;
    if (_NodeXs.empty()) {
        if (!WaterBuilder::Build(*this)) return;
    } else if (!prepare()) {
        return;
    }
    // Each water rewrites its own mesh: one shared with a template or another water is copied first.
    if (auto* holder = object().get<engine::MeshHolder>()) {
        // Build records its new mesh in ownMesh_, so a freshly built water skips this copy.
        if (holder->mesh && holder->mesh.get() != ownMesh_) {
            holder->mesh = engine::Mesh::copy(*holder->mesh);
            ownMesh_ = holder->mesh.get();
        }
        // prepare stored the holder's mesh before any copy was made, so the pointer is refreshed
        // here; otherwise UpdateMesh would write into the shared one.
        _Mesh = holder->mesh;
    }
}

// Checks the arrays first and sets ready_ last, so a rejected water keeps ignoring steps, splashes
// and overlaps.
bool Water::prepare() {
    ready_ = false;
    const size_t n = _NodeXs.size();
    // Each node owns two vertices, hence 2 * n, and n nodes are joined by n - 1 edges. The spacing
    // test below indexes the arrays only once these sizes hold.
    bool sized = n >= static_cast<size_t>(kMinNodes) && _NodeYs.size() == n && _Velocities.size() == n &&
                 _Accelerations.size() == n && _Tops.size() == n && _Bottoms.size() == n &&
                 _Vectors.size() == 2 * n && static_cast<size_t>(_EdgeCount) + 1 == n;
    bool even = sized;
    if (sized) {
        float spacing = _NodeXs[1] - _NodeXs[0];
        even = std::isfinite(spacing) && spacing > 0;
        for (size_t i = 1; even && i < n; ++i) {
            float d = _NodeXs[i] - _NodeXs[i - 1];
            // Compares each gap with the first one, allowing 0.1% plus a small absolute slack for
            // float rounding. Even gaps matter because positions are turned into node indices by
            // division, not by searching.
            even = std::isfinite(d) && std::fabs(d - spacing) <= 1e-3f * spacing + 1e-5f;
        }
    }
    if (!even) {
        engine::log::error("water " + object().name() + ": needs at least 12 evenly spaced nodes");
        return false;
    }
    // Must come before the range calculation below, which multiplies by this value.
    if (_MaxActiveNodes <= 0) {
        engine::log::warning("water " + object().name() + ": _MaxActiveNodes " +
                             std::to_string(_MaxActiveNodes) + " is not above 0; using 200");
        _MaxActiveNodes = 200;
    }
    _Gravity = std::fabs(engine::Physics::gravity().y);
    _NodeCount = _EdgeCount + 1;
    _IdleWaveForces.assign(n, 0.f);
    left_.assign(n, 0.f);
    right_.assign(n, 0.f);
    if (auto* holder = object().get<engine::MeshHolder>()) _Mesh = holder->mesh;
    if (engine::Camera* cam = engine::Camera::main()) _Camera = &cam->object();
    _NodeSpacing = _NodeXs[1] - _NodeXs[0];
    float half = _NodeSpacing * static_cast<float>(_MaxActiveNodes) * 0.5f;
    // The camera may be half a window beyond either end before the water goes idle, since its
    // window still reaches the end nodes until then.
    _ActiveMinX = _NodeXs.front() - half;
    _ActiveMaxX = _NodeXs.back() + half;
    ready_ = true;
    return true;
}

// The order matters: idle forces live for one step and must be set before the springs read them,
// and the mesh needs the new heights. Buoyancy does not use the active range, so bodies keep
// floating when the camera is far away.
void Water::onPhysicsStep() {
    if (!ready_) return;
    UpdateActiveRange();
    ApplyIdleWaves();
    StepSprings();
    UpdateMesh();
    if (_UsePhysics && _Type == WaterType::Interaction) ApplyBuoyancy();
    if (engine::debug::overlayVisible()) DrawSelected();
}

// Chooses the half-open node range [_ActiveStart, _ActiveEnd) for this step. Without a camera the
// whole surface runs; with the camera out of range the range is empty and the heights freeze,
// apart from the easing in PinEdges.
void Water::UpdateActiveRange() {
    if (!_Camera)
        if (engine::Camera* cam = engine::Camera::main()) _Camera = &cam->object();
    engine::SceneObject* cam = _Camera.get();
    if (!cam) {
        _ActiveStart = 0;
        _ActiveEnd = _NodeCount;
        return;
    }
    // Node positions are local, so the camera is brought into the water's space before comparing.
    float cx = transform().toLocalPoint(cam->transform().position()).x;
    if (cx < _ActiveMinX || cx > _ActiveMaxX) {
        _ActiveStart = _ActiveEnd = 0;
        return;
    }
    if (_NodeCount < _MaxActiveNodes) {
        _ActiveStart = 0;
        _ActiveEnd = _NodeCount;
        return;
    }
    float half = _NodeSpacing * static_cast<float>(_MaxActiveNodes) * 0.5f;
    // With spacing 0.5, 200 active nodes, the first node at -100 and the camera at 0, half is 50
    // and the range is 100 to 300. Near an end the indices are clamped, so the window gets shorter
    // instead of shifting.
    _ActiveStart = nearestIndex((cx - half - _NodeXs[0]) / _NodeSpacing, _NodeCount);
    _ActiveEnd = nearestIndex((cx + half - _NodeXs[0]) / _NodeSpacing, _NodeCount);
}

// Sends evenly spaced pushes travelling along the surface. It does nothing unless there are at
// least 10 nodes per wave.
void Water::ApplyIdleWaves() {
    if (_IdleWaveNum < 1 || !(_IdleWaveForce > 0) || _IdleWaveNum * 10 > _NodeCount) return;
    const int gap = _NodeCount / _IdleWaveNum;
    // Clearing on each call limits a push to a single spring step.
    std::fill(_IdleWaveForces.begin(), _IdleWaveForces.end(), 0.f);
    const float target = static_cast<float>(gap - 1);
    float step = static_cast<float>(engine::Time::fixedStep()) * _IdleWavesSpeed;
    if (!std::isfinite(step)) step = 0;
    if (_IdleWavePos < target)
        _IdleWavePos = std::min(target, _IdleWavePos + step);
    else
        _IdleWavePos = std::max(target, _IdleWavePos - step);
    // A push is given only when the position reaches a new whole index, so slow waves do not push
    // the same node step after step. With 100 nodes and 4 waves the gap is 25, and k = 3 pushes
    // nodes 3, 28, 53 and 78.
    int k = engine::math::truncInt(_IdleWavePos);
    if (k != _LastIdleWaveIndex) {
        for (int w = 0; w < _IdleWaveNum; ++w) {
            int index = k + w * gap;
            if (index >= 0 && index < _NodeCount)
                _IdleWaveForces[static_cast<size_t>(index)] -= _IdleWaveForce;
        }
        _LastIdleWaveIndex = k;
    }
    // At the last node of its stretch the wave starts over, which is where the next wave's stretch
    // begins.
    if (_IdleWavePos >= target) _IdleWavePos = 0;
}

// Advances the active nodes by one physics step. No time step enters the formulas, so tension,
// damping and spread are per-step amounts and the wave speed changes with the physics rate.
void Water::StepSprings() {
    const int s = _ActiveStart, e = _ActiveEnd, n = _NodeCount;
    if (s >= e) return;
    for (int i = s; i < e; ++i) {
        auto u = static_cast<size_t>(i);
        // Pulls the node towards its rest height and brakes it. Idle forces are stored negative,
        // so the leading minus makes them an upward push.
        float a = -(_Velocities[u] * _Damping + _Tension * (_NodeYs[u] - _Tops[u]) + _IdleWaveForces[u]);
        _Accelerations[u] = a;
        // The height moves by the old velocity before the velocity changes. A node 1 above rest
        // with tension 0.02 and no velocity stays put this step, gains -0.02, and drops to 0.98 on
        // the next.
        _NodeYs[u] += _Velocities[u];
        _Velocities[u] += a;
    }
    // Each pass passes height differences on to direct neighbours, so a disturbance can travel up
    // to 8 nodes in a step.
    for (int pass = 0; pass < kSpreadPasses; ++pass) {
        for (int i = s; i < e; ++i) {
            auto u = static_cast<size_t>(i);
            if (i > 0) {
                left_[u] = _Spread * (_NodeYs[u] - _NodeYs[u - 1]);
                // The neighbour just outside the range is held at zero velocity, because its own
                // spring is not being stepped and the speed would pile up there.
                if (i == s)
                    _Velocities[u - 1] = 0;
                else
                    _Velocities[u - 1] += left_[u];
            }
            if (i < n - 1) {
                right_[u] = _Spread * (_NodeYs[u] - _NodeYs[u + 1]);
                if (i + 1 == e)
                    _Velocities[u + 1] = 0;
                else
                    _Velocities[u + 1] += right_[u];
            }
        }
        // Heights change only after the differences for the pass are taken. Doing both in one loop
        // would make the result depend on the left-to-right order.
        for (int i = s; i < e; ++i) {
            auto u = static_cast<size_t>(i);
            if (i > 0) _NodeYs[u - 1] += left_[u];
            if (i < n - 1) _NodeYs[u + 1] += right_[u];
        }
    }
}

// Vertices are stored in pairs, bottom at 2u and top at 2u + 1, matching the order used by the
// triangles in WaterBuilder. Only active nodes are refreshed.
void Water::UpdateMesh() {
    for (int i = _ActiveStart; i < _ActiveEnd; ++i) {
        auto u = static_cast<size_t>(i);
        _Vectors[2 * u] = {_NodeXs[u], _Bottoms[u], 0};
        _Vectors[2 * u + 1] = {_NodeXs[u], _NodeYs[u], 0};
    }
    if (engine::Mesh* mesh = _Mesh.get()) {
        if (mesh->vertices().size() == _Vectors.size()) {
            // Same vertex count: rewritten in place, so a step allocates nothing.
            auto& vertices = const_cast<std::vector<engine::Vec3>&>(mesh->vertices());
            std::copy(_Vectors.begin(), _Vectors.end(), vertices.begin());
            mesh->markChanged();
        } else {
            mesh->setVertices(_Vectors);
        }
    }
    // Runs after the vertices are written, so the eased heights feed the next spring step and not
    // the mesh just filled.
    PinEdges();
}

void Water::PinEdges() {
    const int n = _NodeCount;
    for (int k = 0; k < kPinnedNodes && k < n; ++k) {
        // Node 0 keeps none of its displacement, node 3 half, and nodes from 6 inwards all of it,
        // so waves fade out at the borders.
        float share = static_cast<float>(k) / kPinnedNodes;
        auto a = static_cast<size_t>(k);
        auto b = static_cast<size_t>(n - 1 - k);
        _NodeYs[a] = _Tops[a] + (_NodeYs[a] - _Tops[a]) * share;
        _NodeYs[b] = _Tops[b] + (_NodeYs[b] - _Tops[b]) * share;
    }
}

// Applies lift, drag and turning forces to the listed bodies. Entries whose body or floater is
// gone, or whose body is inactive, are skipped but stay listed until removeFloater sweeps them.
void Water::ApplyBuoyancy() {
    // Uses the flat rest surface, so passing waves do not lift bodies.
    const float surface = transform().toWorldPoint({_Size.x / 2, _Size.y / 2, 0}).y;
    const bool debugLines = engine::debug::overlayVisible();
    for (size_t i = 0; i < _Bodies.size(); ++i) {
        engine::Body2D* body = _Bodies[i].get();
        FloatingObject* floater = _Floaters[i].get();
        if (!body || !floater || !body->isActiveAndEnabled()) continue;
        const float h = floater->_Size.y;
        if (!(h > 0) || !(floater->_Density > 0)) {
            bool warned =
                std::any_of(warnedFloaters_.begin(), warnedFloaters_.end(),
                            [&](const engine::Ref<FloatingObject>& r) { return r.get() == floater; });
            if (!warned) {
                engine::log::error("water " + object().name() + ": floater on " + floater->object().name() +
                                   " needs a size and a density above 0; it does not float");
                warnedFloaters_.emplace_back(floater);
            }
            continue;
        }
        engine::Vec3 c = floater->GetCenter();
        // The submerged share of the box, from 0 to 1. With the surface at 0, centre at 0 and
        // height 2 it is 0.5; a sink depth of 0.5 lowers it to 0.25.
        float f = engine::math::clamp01((surface - (c.y - h / 2) - floater->_SinikDepth) / h);
        float mass = body->mass();
        // Lift equals the body's weight when the submerged share equals the density. A density of
        // 0.5 settles half under, while above 1 even full submersion cannot carry the weight.
        engine::Vec2 buoyant{0, f * mass * body->gravityScale() * _Gravity / floater->_Density};
        engine::Vec2 v = body->velocity();
        engine::Vec2 drag{-v.x * _Drag * mass, -v.y * _Drag * mass};
        engine::Vec2 force{buoyant.x + drag.x, buoyant.y + drag.y};
        if (std::isfinite(force.x) && std::isfinite(force.y)) body->addForce(force);
        if (floater->_FixRotation) {
            float a = body->rotation();
            // Takes the shorter way back to upright: 350 degrees becomes -10 and gives a positive
            // torque.
            if (a > 180) a -= 360;
            body->addTorque(-a * mass);
        }
        body->addTorque(-body->angularVelocity() * _AngularDrag);
        if (debugLines) {
            engine::debug::ray(c, {buoyant.x, buoyant.y, 0}, engine::Color{0, 1, 0, 1});
            engine::debug::ray(c, {drag.x, drag.y, 0}, engine::Color{1, 0, 0, 1});
        }
    }
}

// x is in the water's local space, like the node positions. The surface is disturbed on each
// accepted call, while particles and sound also depend on the random draw against _SplashRate.
void Water::Splash(float x, engine::Vec2 velocity) {
    if (!ready_ || _Type == WaterType::Animation || !race::OwnRendererVisible(object())) return;
    const float limX = 0.05f * _MaxVelocity.x, limY = 0.05f * _MaxVelocity.y;
    // With scale 1 and a maximum of 30 the result is limited to 1.5 either way, reached at a speed
    // of 15.
    float vx = std::clamp(velocity.x * 0.1f * _VelocityScale.x, -std::fabs(limX), std::fabs(limX));
    float vy = std::clamp(velocity.y * 0.1f * _VelocityScale.y, -std::fabs(limY), std::fabs(limY));
    // A NaN passes through clamp, so it is rejected here; the negated comparisons also reject a
    // NaN x.
    if (!std::isfinite(vx) || !std::isfinite(vy) || !(x >= _NodeXs.front()) || !(x <= _NodeXs.back())) return;
    float span = _NodeXs.back() - _NodeXs.front();
    int i = nearestIndex((x - _NodeXs.front()) / span * static_cast<float>(_NodeCount - 1), _NodeCount - 1);
    // Sideways speed always pushes up, whatever its direction. A fall at -10 gives vy = -1 and
    // adds -0.8 to the node.
    _Velocities[static_cast<size_t>(i)] += 0.8f * vy + 0.2f * std::fabs(vx);

    if (!_Splash || !(engine::Random::value() < _SplashRate)) return;
    float life = 2 * std::fabs(vx) + 0.5f + 4 * std::fabs(vy);
    if (_SplashAudio && _Type == WaterType::Interaction && m_canPlayAudio) {
        float now = static_cast<float>(engine::Time::timeSinceStart());
        // The random gap keeps rapid splashes from playing a sound each time.
        if (now - _LastSplashSoundTime > engine::Random::range(0.15f, 0.3f)) {
            playChildSound(_SplashAudio, life * 0.5f);
            _LastSplashSoundTime = now;
        }
    }
    spawnSplash(i, vx, vy, life);
}

void Water::spawnSplash(int node, float vx, float vy, float life) {
    engine::TemplateAsset* prefab = _Splash.get();
    engine::SceneObject* source = prefab ? prefab->root() : nullptr;
    if (!source) return;
    engine::SceneObject* fx = engine::instantiate(source, &object(), false);
    if (!fx) return;
    auto u = static_cast<size_t>(node);
    fx->transform().setLocalPosition({_NodeXs[u], _NodeYs[u] - 0.5f, 0});
    fx->transform().setRotation(engine::Quat::fromEuler(std::clamp(45 * vx, -75.f, 75.f) - 90, 90, -90));
    float speed = std::fabs(2.5f * vy) + 1;
    engine::Renderer* own = object().get<engine::MeshRenderer>();
    if (auto* ps = fx->get<engine::ParticleSystem>()) {
        ps->startColor = _Color;
        // Harder hits throw particles faster: vy = -1 gives 3.5 here and a start speed of 17.25.
        ps->startSpeed = speed * speed + 5;
        ps->startLifetime = life;
        if (auto* pr = fx->get<engine::ParticleRenderer>(); pr && own) {
            // Takes over the water's sorting so the particles are drawn in the same layer and
            // order.
            pr->sortingLayerName = own->sortingLayerName;
            pr->sortingOrder = own->sortingOrder;
        }
        ps->play();
    }
    engine::destroy(fx, life);
}

void Water::playChildSound(const engine::ClipRef& clip, float volume) {
    engine::AudioClip* c = clip.get();
    if (!c) return;
    // A separate child per sound lets several overlap; it is removed once the clip's length has
    // passed.
    engine::SceneObject* holder = engine::createObject("Audio:" + c->name(), &object());
    auto* source = holder->add<engine::AudioSource>();
    source->playOnStart = false;
    source->clip = clip;
    source->setVolume(volume);
    source->play();
    engine::destroy(holder, static_cast<float>(c->length()));
}

void Water::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (!ready_ || phase == engine::Phase::Stay) return;
    if (phase == engine::Phase::Enter)
        addFloater(other);
    else
        removeFloater(other);
}

// Lists a floater once, however many of its colliders are inside. The entry sound plays only for
// the first, with a volume of 1 at speed 20 or when there is no body.
void Water::addFloater(engine::Collider& other) {
    auto* floater = other.object().get<FloatingObject>();
    if (!floater) return;
    engine::Body2D* body = other.body();
    if (!body) body = other.object().get<engine::Body2D>();
    for (size_t i = 0; i < _Floaters.size(); ++i)
        if (_Floaters[i].get() == floater) {
            ++overlapCounts_[i];
            return;
        }
    if (_IntoWaterAudio && _Type == WaterType::Interaction) {
        float volume = body ? body->velocity().length() * 0.05f : 1.f;
        playChildSound(_IntoWaterAudio, volume);
    }
    _Bodies.emplace_back(body);
    _Floaters.emplace_back(floater);
    overlapCounts_.push_back(1);
}

// Drops the leaving floater when its last collider is out: with two inside, the first exit only
// lowers the count to 1. The same pass sweeps entries whose floater or body is gone, even when the
// leaving collider has no floater.
void Water::removeFloater(engine::Collider& other) {
    auto* floater = other.object().get<FloatingObject>();
    for (size_t i = 0; i < _Floaters.size();) {
        FloatingObject* listed = _Floaters[i].get();
        bool dead = !listed || !_Bodies[i];
        if (listed == floater && floater && --overlapCounts_[i] > 0) return;
        if (dead || listed == floater) {
            // The three lists share an index, so they are always erased together, and i stays put
            // because the next entry moves into this slot.
            _Bodies.erase(_Bodies.begin() + static_cast<long>(i));
            _Floaters.erase(_Floaters.begin() + static_cast<long>(i));
            overlapCounts_.erase(overlapCounts_.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
}

// Replaces the renderer's whole material list with one tinted by a single texel of _Color, so a
// later colour change shows only after another call.
void Water::CreateMaterial() {
    auto material = engine::Material::create("Unlit/Transparent", "Water_" + std::to_string(instanceId()));
    material->mainTexture = engine::Texture2D::solid(1, 1, _Color);
    if (auto* renderer = object().get<engine::MeshRenderer>()) renderer->materials = {material};
}

// Finds children by name because _Triggers is not a declared field and is empty on a loaded water.
// They are collected first, since destroying them would change the child list being walked.
void Water::DestroyTriggers() {
    std::vector<engine::SceneObject*> doomed;
    for (engine::Transform* child : transform().children())
        if (child->object().name() == "Trigger") doomed.push_back(&child->object());
    for (engine::SceneObject* o : doomed) engine::destroyNow(o);
    _Triggers.clear();
}

void Water::DrawSelected() const {
    engine::debug::wireBox(transform().position(), {_Size.x, _Size.y, 0}, kWireBlue);
}

}  // namespace game
