#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;
class b2ContactFilter;

namespace racebench {

// The bare-Box2D baseline: a copy of another b2World (bodies, fixtures with their shapes, filtering and
// materials, mass data, joints) that follows it step by step. Before each step the source's bodies are read
// (capture); the twin then takes the same velocities and awake states (poses when they drifted apart) and
// steps bare Box2D from there with the source's forces (the force of the last step, inferred from how far
// the source's velocities went past the twin's) and a contact filter that gives the source's own decisions.
// When the source's bodies, fixtures or joints change, the twin is built again. Only the twin's b2World::Step
// is timed.
class TwinWorld {
   public:
    // filter: the source's contact filter (Box2D gives no getter for it).
    TwinWorld(b2World& source, b2ContactFilter* filter);
    ~TwinWorld();
    TwinWorld(const TwinWorld&) = delete;
    TwinWorld& operator=(const TwinWorld&) = delete;

    // Reads the source's body states; call it just before the source steps.
    void capture();
    // Follows the source's structure, takes the captured states and steps once. Returns the seconds spent
    // inside b2World::Step.
    double step(float dt, int velocityIterations, int positionIterations);
    int rebuilds() const { return rebuilds_; }

   private:
    struct BodyState {
        b2Body* source = nullptr;
        float x = 0, y = 0, angle = 0, vx = 0, vy = 0, omega = 0;
        bool awake = false, enabled = false;
    };
    struct Body {
        b2Body* source = nullptr;
        b2Body* twin = nullptr;
        float fx = 0, fy = 0, torque = 0;  // the source's forces as last seen
        bool fresh = true;                 // made since the last step: no forces seen yet
    };
    struct Filter;
    uint64_t signature() const;
    void rebuild();
    void copyShapes();
    void follow(Body& b, const BodyState& c, float dt);

    b2World& source_;
    b2ContactFilter* sourceFilter_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Filter> filter_;
    std::vector<Body> bodies_;  // source order
    std::vector<std::pair<b2Fixture*, b2Fixture*>> fixtures_;
    std::vector<std::pair<b2Joint*, b2Joint*>> joints_;
    std::vector<BodyState> captured_;  // by source address
    uint64_t signature_ = 0;
    int rebuilds_ = 0;
};

}  // namespace racebench
