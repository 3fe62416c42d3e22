/*
 * Covers physics configuration from default values and JSON parsing to its effect in a running
 * world. Settings and materials are first parsed on their own, without an engine, to check what is
 * accepted, reported or replaced. The tests built on MaterialTest then use a live engine to see
 * that material changes reach existing contacts and that gravity and layers can be read through
 * Physics. The last test checks that the component types are registered by name and that a
 * material can be made as an asset.
 */
#include "platform/data/resources.h"
#include "platform/data/type_registry.h"
#include "platform/physics/physics_types.h"
#include "tests/platform/physics/physics_fixture.h"

namespace physicstest {
namespace {

TEST(PhysicsSettings, DefaultsNameTheLayersAndKeepCarsApart) {
    PhysicsSettings s;
    EXPECT_EQ(s.gravity, (Vec2{0, -9.81f}));
    EXPECT_EQ(s.velocityIterations, 8);
    EXPECT_EQ(s.positionIterations, 3);
    EXPECT_FLOAT_EQ(s.defaultFriction, 0.4f);
    EXPECT_TRUE(s.queriesSeeTriggers);
    EXPECT_EQ(s.layerNames[0], "Default");
    EXPECT_EQ(s.layerNames[5], "UI");
    EXPECT_EQ(s.layerNames[8], "PlayerCar");
    EXPECT_EQ(s.layerNames[9], "RivalCar");
    EXPECT_EQ(s.layerNames[10], "Ground");
    struct Pair {
        int a, b;
        bool collide;
    };
    // Listing 8-9 in both orders checks that the matrix is symmetric. Layer 9 also ignores itself,
    // while two objects on layer 8 still collide.
    for (Pair p : {Pair{8, 9, false},
                   {9, 8, false},
                   {9, 9, false},
                   {5, 0, false},
                   {5, 5, false},
                   {31, 5, false},
                   {8, 8, true},
                   {8, 10, true},
                   {9, 10, true},
                   {0, 0, true},
                   {0, 31, true}})
        EXPECT_EQ(s.layersCollide(p.a, p.b), p.collide) << p.a << "-" << p.b;
}

TEST(PhysicsSettings, ParsingReportsBadPartsAndKeepsTheirDefaults) {
    struct Case {
        const char* name;
        std::string json;
        size_t problems;
    };
    // Bad parts are counted without giving up on the rest. The long list has 33 names, one over
    // the 32 layers, and counts as a single problem, while the two bad pairs count separately.
    const Case cases[] = {
        {"valid",
         R"({"gravity": [0, -20], "velocityIterations": 6, "positionIterations": 2,
             "defaultMaterial": {"friction": 0.7, "bounciness": 0.1}, "queriesSeeTriggers": false,
             "layers": ["Default", "", "Water"], "ignoredLayerPairs": [[2, 2], [0, 2]]})",
         0},
        {"not an object", "[1, 2]", 1},
        {"duplicate layer names", R"({"layers": ["A", "A"]})", 2},
        {"too many layers",
         R"({"layers": ["a","b","c","d","e","f","g","h","i","j","k","l","m","n","o","p","q",
                        "r","s","t","u","v","w","x","y","z","0","1","2","3","4","5","6"]})",
         1},
        {"pair out of range", R"({"ignoredLayerPairs": [[0, 32], [-1, 3], [1, 2]]})", 2},
        {"bad gravity", R"({"gravity": [0], "velocityIterations": 0})", 2},
    };
    for (const Case& c : cases) {
        // Echo is off only around the parse, so expected complaints stay out of the test output.
        log::setEcho(false);
        std::vector<std::string> problems;
        PhysicsSettings s = PhysicsSettings::parse(c.json, &problems);
        log::setEcho(true);
        EXPECT_EQ(problems.size(), c.problems) << c.name;
        // Wrapped in std::string because comparing two char pointers would compare addresses, not
        // text.
        if (std::string(c.name) == "valid") {
            EXPECT_EQ(s.gravity, (Vec2{0, -20}));
            EXPECT_EQ(s.velocityIterations, 6);
            EXPECT_FLOAT_EQ(s.defaultFriction, 0.7f);
            EXPECT_FALSE(s.queriesSeeTriggers);
            EXPECT_EQ(s.layerNames[2], "Water");
            // A given layer list replaces the default names altogether, so layer 8 is no longer
            // PlayerCar.
            EXPECT_EQ(s.layerNames[8], "");
            // The JSON lists this pair as [0, 2]; asking in the other order must give the same
            // answer.
            EXPECT_FALSE(s.layersCollide(2, 0));
            EXPECT_TRUE(s.layersCollide(8, 9));  // the list replaces the default matrix
        }
        if (std::string(c.name) == "pair out of range") {
            // The valid pair still applies although the two before it were rejected.
            EXPECT_FALSE(s.layersCollide(1, 2));
        }
        if (std::string(c.name) == "duplicate layer names") {
            EXPECT_EQ(s.layerNames[0], "Default");
        }
    }
}

TEST(PhysicsMaterialJson, ReadsValuesAndRefusesJunk) {
    auto m = PhysicsMaterial::fromJson(R"({"friction": 0.6, "bounciness": 0})", "Ground");
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->friction(), 0.6f);
    EXPECT_FLOAT_EQ(m->bounciness(), 0);
    log::setEcho(false);
    // Broken JSON yields no material at all, whereas a negative friction still yields one, with
    // the value read as 0.
    EXPECT_EQ(PhysicsMaterial::fromJson("{nope", "Bad"), nullptr);
    auto negative = PhysicsMaterial::fromJson(R"({"friction": -1})", "Neg");
    log::setEcho(true);
    ASSERT_NE(negative, nullptr);
    EXPECT_FLOAT_EQ(negative->friction(), 0);
}

using MaterialTest = PhysicsTest;

TEST_F(MaterialTest, AChangedMaterialUpdatesTouchingContacts) {
    // Crate and ground share this one object, so the later setFriction call changes both sides of
    // the contact.
    auto ice = std::make_shared<PhysicsMaterial>(0.f, 0.f, "Ice");
    SceneObject* g = ground();
    g->get<BoxCollider>()->setMaterial(PhysicsMaterialRef(ice));
    Body2D* crate = box("Crate", {0, 0.5f});
    crate->setMaterial(PhysicsMaterialRef(ice));
    // Lets the crate settle, so the contact already exists before the material changes.
    step(5);
    crate->setVelocity({5, 0});
    step(10);
    EXPECT_NEAR(crate->velocity().x, 5, 0.05);
    // Friction 1 slows the crate by about 9.81 per second, so ten steps of 0.02 s take off nearly
    // 2 and leave about 3. A contact that kept its old friction would stay near 5.
    ice->setFriction(1);
    step(10);
    EXPECT_LT(crate->velocity().x, 4);
}

TEST_F(MaterialTest, GravityAndLayerNamesAreReadThroughPhysics) {
    EXPECT_EQ(Physics::gravity(), (Vec2{0, -9.81f}));
    Physics::setGravity({0, 3});
    EXPECT_EQ(Physics::gravity(), (Vec2{0, 3}));
    EXPECT_EQ(Physics::layerName(10), "Ground");
    // Layer 40 is beyond the last index, 31, and gives an empty name.
    EXPECT_EQ(Physics::layerName(40), "");
    EXPECT_EQ(Physics::layerNumber("RivalCar"), 9);
    EXPECT_EQ(Physics::layerMask({"Default", "Ground"}).bits, (1u << 0) | (1u << 10));
}

TEST(PhysicsTypes, RegisteredWithTheDataLayer) {
    physics::registerTypes();
    // The repeated call must leave the types registered and findable.
    physics::registerTypes();
    for (const char* name : {"Body2D", "BoxCollider", "CircleCollider", "PolygonCollider", "EdgeCollider",
                             "FixedJoint", "HingeJoint", "SpringJoint", "DistanceJoint", "WheelJoint"})
        EXPECT_NE(findComponentType(name), nullptr) << name;
    auto asset = ResourceStore::makeAsset(AssetType::PhysicsMaterial, "Physics/Ground",
                                          R"({"friction": 0.6, "bounciness": 0})");
    // Points into the object that asset owns, so asset must outlive it.
    auto* m = dynamic_cast<PhysicsMaterial*>(asset.get());
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->friction(), 0.6f);
    EXPECT_EQ(m->path(), "Physics/Ground");
}

}  // namespace
}  // namespace physicstest
