/*
 * Checks how animation data gets from JSON into live objects: curves, particle fields, skeleton
 * files and controllers are parsed from inline text or fixture files, and then a template is
 * instantiated to see them run. Each test calls anim::registerTypes() before it reads anything and
 * keeps a Frames engine alive, which also captures the logged warnings and errors that are
 * counted.
 */
#include "platform/anim/anim_assets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "anim_test_support.h"
#include "platform/anim/anim_types.h"
#include "platform/anim/animator.h"
#include "platform/anim/curve.h"
#include "platform/anim/particle_system.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/data/field_codec.h"
#include "platform/data/json_mapper.h"
#include "platform/data/json_node.h"
#include "platform/scene/world.h"

using namespace engine;

namespace {

// Reads a whole fixture into a string. A file that can't be opened gives an empty string and no
// error here, so the failure shows up later in the parse.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ANIM_FIXTURES) + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Collects the text of animation events. Events find their method by the declared name "Play", so
// the name in declareFields must match the one in the controller's data.
class Receiver : public ComponentT<Receiver> {
   public:
    std::vector<std::string> got;
    void play(const std::string& clip) { got.push_back(clip); }
    static void declareFields(Fields<Receiver>& f) { f.method("Play", &Receiver::play); }
};

TEST(AnimData, CurvesReadStepTangentsAndWrapNames) {
    anim::registerTypes();
    animtest::Frames f;
    // A key lists time, value, in tangent and out tangent; the second key leaves its tangents out.
    // JSON has no infinity, so it is written as the string "inf", and an infinite out tangent
    // holds the value until the next key.
    auto c = json::read<Curve>(
        R"({"keys": [[0, 1, 0, "inf"], [1, 3]], "preWrap": "clamp", "postWrap": "pingpong"})");
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->evaluate(0.5f), 1);  // a step
    // 1.5 folds back to 2 - 1.5 = 0.5, which lies in the step and gives 1. Clamping would give the
    // last key's 3 instead.
    EXPECT_EQ(c->evaluate(1.5f), 1);  // ping-pong back into the step
    EXPECT_EQ(c->postWrap, CurveWrap::PingPong);
    // Writing must bring the string form back, or the saved curve could not be read again. As a
    // key's time, though, "inf" is rejected.
    EXPECT_NE(json::write(*c).find("\"inf\""), std::string::npos);
    EXPECT_FALSE(json::read<Curve>(R"({"keys": [["inf", 1]]})").has_value());
}

TEST(AnimData, ParticleFieldsReadFromSceneJson) {
    anim::registerTypes();
    animtest::Frames f;
    ParticleSystem* s = createObject("Snow")->add<ParticleSystem>();
    // Covers the different shapes of field in one record: plain values, min/max ranges, enums by
    // name, nested modules, a list of bursts and a curve.
    json::Node n = json::Node::parse(R"({"duration": 2, "loop": false, "startSize": {"min": 1, "max": 2},
        "startColor": {"min": [1, 1, 1, 0.5], "max": [1, 1, 1, 1]}, "simulationSpace": "World",
        "emission": {"rateOverTime": 5, "bursts": [{"time": 0, "count": 3}]}, "shape": {"type": "Circle"},
        "sizeOverLifetime": {"enabled": true, "size": {"keys": [[0, 1], [1, 0]]}}})");
    ReadContext ctx;
    ctx.strict = true;
    ASSERT_TRUE(readRecord(*ParticleSystem::staticType().fields(), n, s, ctx));
    EXPECT_EQ(s->startSize, FloatRange(1, 2));
    EXPECT_EQ(s->startColor.min.a, 0.5f);
    EXPECT_EQ(s->simulationSpace, SimulationSpace::World);
    EXPECT_EQ(s->emission.bursts.size(), 1u);
    EXPECT_EQ(s->shape.type, ParticleShapeType::Circle);
    EXPECT_EQ(s->sizeOverLifetime.size.keyCount(), 2);
    EXPECT_FALSE(s->loop);
}

TEST(AnimData, SkeletonDataFromItsFile) {
    anim::registerTypes();
    animtest::Frames f;
    auto data = SkeletonDataAsset::parse(fixture("train.anim.json"), "Animations/train.anim.json");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->start(), "idle");
    ASSERT_NE(data->find("yan"), nullptr);
    EXPECT_EQ(data->find("yan")->duration, 0.5f);
    // Timelines are addressed by their order in the fixture, so reordering that file breaks these
    // lines.
    const PoseTimeline& eye = data->find("idle")->timelines[0];
    EXPECT_TRUE(eye.keys(PoseChannel::X));
    // A channel that isn't keyed must be told apart from one keyed to 0, or playing the animation
    // would overwrite values it was never meant to touch.
    EXPECT_FALSE(eye.keys(PoseChannel::Y));  // left out: not keyed
    EXPECT_FALSE(eye.keys(PoseChannel::Visible));
    float v = 0;
    // The return value says whether the channel gave a sample; v receives it, and 0 on Visible
    // means hidden.
    ASSERT_TRUE(data->find("idle")->timelines[1].sample(PoseChannel::Visible, 0.75f, v));
    EXPECT_EQ(v, 0);
}

// Covers text that isn't JSON as well as valid JSON of the wrong shape, such as a number where the
// state list belongs. Each failure returns null and logs one error, and the path passed to parse()
// is what makes that error traceable.
TEST(AnimData, BrokenAssetsGiveNothingAndAnErrorWithThePath) {
    anim::registerTypes();
    animtest::Frames f;
    EXPECT_FALSE(SkeletonDataAsset::parse(fixture("broken.anim.json"), "Animations/broken.anim.json"));
    EXPECT_FALSE(SkeletonDataAsset::parse("{not json", "Animations/bad.anim.json"));
    EXPECT_FALSE(AnimatorControllerAsset::parse(R"({"states": 3})", "Animations/bad.controller.json"));
    EXPECT_EQ(f.errors("Animations/broken.anim.json"), 1);
    EXPECT_EQ(f.errors("Animations/bad.anim.json"), 1);
    EXPECT_EQ(f.errors("Animations/bad.controller.json"), 1);
}

TEST(AnimData, TemplatesBuildTheirStateAndControllerAtCreation) {
    anim::registerTypes();
    animtest::Frames f;
    SceneObject* proto = makePrototype("Train");
    // Builds body/eye under the prototype, matching the child names the fixture animates. There is
    // no "smoke" child, which causes the single warning checked further down.
    createObject("eye", createObject("body", proto));
    auto* skel = proto->add<SkeletonAnimation>();
    skel->skeletonData = AssetRef<SkeletonDataAsset>(std::make_shared<SkeletonDataAsset>(
        "Animations/train", SkeletonDataAsset::parse(fixture("train.anim.json"), "train")));
    proto->add<Receiver>();
    auto* animator = proto->add<Animator>();
    animator->controller = AssetRef<AnimatorControllerAsset>(std::make_shared<AnimatorControllerAsset>(
        "Animations/cat", AnimatorControllerAsset::parse(fixture("cat.controller.json"), "cat")));

    SceneObject* train = instantiate(proto);
    auto* copy = train->get<SkeletonAnimation>();
    // Checked before any frame runs: the copy must have its state, and its controller's defaults
    // such as Number = 2, as soon as instantiate() returns.
    ASSERT_NE(copy->state(), nullptr);
    EXPECT_EQ(copy->state()->getCurrent(0).animationName(), "idle");
    auto* cat = train->get<Animator>();
    EXPECT_EQ(cat->currentStateName(), "idle");
    EXPECT_EQ(cat->getInteger("Number"), 2);
    // Two frames of 0.25 s, enough to cross the fixture's "meow" event once.
    f.run(2);
    EXPECT_EQ(train->get<Receiver>()->got, std::vector<std::string>{"meow"});
    EXPECT_EQ(f.warnings("no child 'smoke'"), 1);
    cat->setTrigger("Death");
    f.run(1);
    EXPECT_EQ(cat->currentStateName(), "Death");
}

}  // namespace
