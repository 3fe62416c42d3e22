// The bridge against bare Box2D on one race-like world: 3 cars (chassis, two wheels on wheel joints,
// wheel triggers, a relay each), 200 dynamic 0.6 m boxes and a 2,000-vertex static ground loop.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/base/log.h"
#include "platform/engine/headless.h"
#include "platform/physics/body2d.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/polygon_collider.h"
#include "platform/physics/wheel_joint.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

// Serves as the iteration count of both world benchmarks, so their awake_at_end counters are read
// after equally many steps: 3000 of 0.02 s, one simulated minute.
constexpr int kSteps = 3000;
constexpr int kBoxes = 200;
constexpr int kGroundVertices = 2000;

// Counter-clockwise, with 5 cm teeth so that no point is collinear (cleaning keeps all 2,000).
std::vector<Vec2> groundLoop() {
    // Two bottom corners, then 1998 surface points from right to left at x 988.5 down to -10,
    // their heights alternating between 0.05 and 0.
    std::vector<Vec2> path{{-10, -5}, {-10 + (kGroundVertices - 3) * 0.5f, -5}};
    for (int i = kGroundVertices - 3; i >= 0; --i) path.push_back({-10 + i * 0.5f, 0.05f * (i % 2)});
    return path;
}

// Four rows of 50: box 57 is column 7 of row 1, at (15.5, 3.2). The spacing of 1.5 by 1.2 leaves
// the 0.6 boxes apart at the start.
Vec2 boxPosition(int i) { return {5.f + (i % 50) * 1.5f, 2.f + (i / 50) * 1.2f}; }
// Cars stand 0.2 apart while a chassis is 2 wide, so they start out overlapping, in both worlds
// alike.
Vec2 carPosition(int i) { return {-5.f + i * 0.2f, 1.5f}; }

// Counts what it hears, like the core's relay components.
class Relay : public ComponentT<Relay> {
   public:
    int heard = 0;
    void onCollide(Phase, const Collision&) override { ++heard; }
    void onOverlap(Phase, Collider&) override { ++heard; }
};

SceneObject* make(const std::string& name, Vec2 p, SceneObject* parent = nullptr) {
    SceneObject* o = createObject(name, parent);
    o->transform().setPosition({p.x, p.y, 0});
    return o;
}

// The world built from engine components. Its sizes, positions and motor values are mirrored by
// hand in BareWorld, so a change to one needs the same change in the other or the two timings stop
// being comparable.
struct BridgeWorld {
    std::unique_ptr<Headless> h;
    // Filled in creation order: a chassis, then wheel and trigger for each side, so five entries
    // per car and 15 in all. BM_IgnoreColliders10x50 relies on there being at least 10 here and 50
    // boxes.
    std::vector<Collider*> carColliders, boxColliders;

    explicit BridgeWorld(int ignorePairs) {
        log::setEcho(false);
        h = std::make_unique<Headless>();
        make("Ground", {0, 0})->add<PolygonCollider>()->setPaths({groundLoop()});
        for (int c = 0; c < 3; ++c) {
            Vec2 p = carPosition(c);
            SceneObject* car = make("Car", p);
            car->add<Body2D>()->setSleepMode(SleepMode::NeverSleep);
            auto* chassis = car->add<BoxCollider>();
            chassis->setSize({2, 0.4f});
            carColliders.push_back(chassis);
            car->add<Relay>();
            for (int side = 0; side < 2; ++side) {
                // Side 0 is the left wheel, side 1 the right. The joint anchor uses the same
                // offset from the car, so it falls on the wheel's centre.
                float dx = side ? 0.8f : -0.8f;
                SceneObject* wheel = make("Wheel", {p.x + dx, p.y - 0.5f});
                wheel->add<Body2D>()->setSleepMode(SleepMode::NeverSleep);
                auto* wc = wheel->add<CircleCollider>();
                wc->setRadius(0.35f);
                carColliders.push_back(wc);
                auto* j = car->add<WheelJoint>();
                j->setAnchor({dx, -0.5f});
                j->setConnectedBody(wheel->get<Body2D>());
                // In degrees per second, as the bare world shows by converting the same number to
                // radians, about -10.47.
                j->setMotorSpeed(-600);
                j->setMaxTorque(40);
                j->setMotorOn(true);
                SceneObject* trigger = make("WheelTrigger", {p.x + dx, p.y - 0.5f}, wheel);
                auto* tc = trigger->add<CircleCollider>();
                tc->setRadius(0.45f);
                tc->setTrigger(true);
                carColliders.push_back(tc);
                trigger->add<Relay>();
            }
        }
        for (int i = 0; i < kBoxes; ++i) {
            SceneObject* b = make("Box", boxPosition(i));
            b->add<Body2D>();
            auto* bc = b->add<BoxCollider>();
            bc->setSize({0.6f, 0.6f});
            boxColliders.push_back(bc);
        }
        // Each box ignores far-away static colliders: the physics stays the same, and every box-box
        // pair now costs a lookup in the ignore set.
        std::vector<Collider*> far;
        // With ignorePairs at 0 no far colliders are made, so that run carries no extra shapes.
        for (int i = 0; i < 10 && ignorePairs > 0; ++i) {
            auto* c = make("Far", {-1000.f - i * 3, -1000})->add<BoxCollider>();
            far.push_back(c);
        }
        // Walks through all ten far colliders for one box before moving to the next: n = 1234
        // pairs box 123 with far collider 4. At 2000 every box has met every far collider exactly
        // once; beyond that the pairs repeat.
        for (int n = 0; n < ignorePairs; ++n)
            Physics::setPairIgnored(boxColliders[(n / 10) % kBoxes], far[n % 10]);
    }
    ~BridgeWorld() {
        // Destroys the engine by hand before the echo returns, so whatever it logs while shutting
        // down stays out of the benchmark output. Left to the member destructor, that would happen
        // after setEcho.
        h.reset();
        log::setEcho(true);
    }
    // One engine frame as long as the bare world's step, so the difference between the benchmarks
    // includes the rest of the frame's work.
    void step() { h->engine().frame(0.02); }
    int awake() const {
        int n = 0;
        for (Body2D* b : findAll<Body2D>()) n += b->isAwake();
        return n;
    }
};

// The same world made with Box2D calls alone, as the baseline. Box2D takes half extents and
// radians, so the numbers look different: SetAsBox(1, 0.2) is the 2 by 0.4 chassis.
struct BareWorld {
    b2World world{b2Vec2(0, -9.81f)};

    BareWorld() {
        b2BodyDef gd;
        b2Body* g = world.CreateBody(&gd);
        std::vector<b2Vec2> loop;
        for (Vec2 v : groundLoop()) loop.push_back({v.x, v.y});
        b2ChainShape chain;
        // Box2D chain loops collide on one side; the counter-clockwise order of groundLoop makes
        // the outside, and so the top surface, the solid side. The chain copies the points and the
        // fixture clones the shape, so these locals may go out of scope.
        chain.CreateLoop(loop.data(), static_cast<int32>(loop.size()));
        b2FixtureDef gf;
        gf.shape = &chain;
        gf.friction = 0.4f;
        g->CreateFixture(&gf);
        for (int c = 0; c < 3; ++c) {
            Vec2 p = carPosition(c);
            b2BodyDef cd;
            cd.type = b2_dynamicBody;
            cd.position.Set(p.x, p.y);
            cd.allowSleep = false;
            cd.angularDamping = 0.05f;
            b2Body* car = world.CreateBody(&cd);
            b2PolygonShape box;
            box.SetAsBox(1, 0.2f);
            b2FixtureDef f;
            f.shape = &box;
            f.density = 1 / 0.8f;  // 1 kg, as the bridge's default mass
            f.friction = 0.4f;
            car->CreateFixture(&f);
            for (int side = 0; side < 2; ++side) {
                float dx = side ? 0.8f : -0.8f;
                // Copies the car's definition, so the wheel is also dynamic, never sleeps and has
                // the same damping; just the position changes.
                b2BodyDef wd = cd;
                wd.position.Set(p.x + dx, p.y - 0.5f);
                b2Body* wheel = world.CreateBody(&wd);
                b2CircleShape circle;
                circle.m_radius = 0.35f;
                f.shape = &circle;
                // One over the circle's area, for a mass of 1 kg. The fixture definition is
                // reused, so the friction of 0.4 carries over.
                f.density = 1 / (b2_pi * 0.35f * 0.35f);
                wheel->CreateFixture(&f);
                b2CircleShape sensor;
                sensor.m_radius = 0.45f;
                b2FixtureDef sf;
                sf.shape = &sensor;
                // Keeps the default density of 0, so the sensor adds no mass to the wheel.
                sf.isSensor = true;
                wheel->CreateFixture(&sf);
                b2WheelJointDef jd;
                jd.Initialize(car, wheel, wheel->GetPosition(), b2Vec2(0, 1));
                jd.enableMotor = true;
                jd.motorSpeed = -600 * b2_pi / 180;
                jd.maxMotorTorque = 40;
                // Turns 2 Hz and a damping ratio of 0.7 into stiffness and damping using the
                // masses of both bodies, so their fixtures have to exist by now.
                b2LinearStiffness(jd.stiffness, jd.damping, 2, 0.7f, car, wheel);
                world.CreateJoint(&jd);
            }
        }
        for (int i = 0; i < kBoxes; ++i) {
            Vec2 p = boxPosition(i);
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position.Set(p.x, p.y);
            bd.angularDamping = 0.05f;
            b2Body* b = world.CreateBody(&bd);
            b2PolygonShape box;
            box.SetAsBox(0.3f, 0.3f);
            b2FixtureDef f;
            f.shape = &box;
            // One over the area of 0.6 by 0.6, again 1 kg.
            f.density = 1 / 0.36f;
            f.friction = 0.4f;
            b->CreateFixture(&f);
        }
    }
    void step() { world.Step(0.02f, 8, 3); }
    int awake() {
        int n = 0;
        // The ground is excluded by type, leaving 3 cars, 6 wheels and 200 boxes: at most 209.
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            n += b->IsAwake() && b->GetType() != b2_staticBody;
        return n;
    }
};

// Shared by both worlds, which need a step() and an awake(). It keeps its own sample per step,
// because the library reports an average while the p99 needs the single times.
template <class W>
void runSteps(benchmark::State& state, W& w) {
    std::vector<double> ms;
    ms.reserve(kSteps);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        w.step();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    double mean = 0;
    for (double x : ms) mean += x;
    mean /= std::max<size_t>(1, ms.size());
    std::sort(ms.begin(), ms.end());
    state.counters["ms_mean"] = mean;
    // With 3000 samples this is index 2970 of the sorted list.
    state.counters["ms_p99"] = ms.empty() ? 0 : ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    // Tells whether the two worlds ended in a similar state; sleeping bodies cost little, so a
    // large difference here would make the step times hard to compare.
    state.counters["awake_at_end"] = w.awake();
}

void BM_WorldThroughComponents(benchmark::State& state) {
    // The argument is the number of ignored pairs: 0 for the plain world, 2000 for ten per box.
    BridgeWorld w(static_cast<int>(state.range(0)));
    runSteps(state, w);
}
BENCHMARK(BM_WorldThroughComponents)->Arg(0)->Arg(2000)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

void BM_WorldBareBox2D(benchmark::State& state) {
    BareWorld w;
    runSteps(state, w);
}
BENCHMARK(BM_WorldBareBox2D)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

// One IgnoreColliders(true) call over 10 x 50 colliders (set back outside the timing).
void BM_IgnoreColliders10x50(benchmark::State& state) {
    BridgeWorld w(0);
    // The first ten car colliders are two complete cars, so each call covers 500 pairs.
    std::vector<Collider*> a(w.carColliders.begin(), w.carColliders.begin() + 10);
    std::vector<Collider*> b(w.boxColliders.begin(), w.boxColliders.begin() + 50);
    w.step();
    // The pairs are restored with the clock stopped, so every timed call starts with none of them
    // ignored and does the full work.
    for (auto _ : state) {
        Physics::setPairsIgnored(a, b, true);
        state.PauseTiming();
        Physics::setPairsIgnored(a, b, false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IgnoreColliders10x50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
