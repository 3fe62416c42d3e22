/*
 * Checks car templates for content mistakes and hooks those checks into the content validator. The
 * rule walks the template files under each resource root, loads each distinct one, collects the
 * component types it carries and reports the problems checkCarTemplate finds. Once all roots are
 * done, it reports the parts that no template carried. The checks only read the prototypes and
 * return text, so they can also be called on a single hierarchy without the validator.
 */
#include "vehicles/parts/CarPartRules.h"

#include <filesystem>
#include <functional>

#include "platform/data/resources.h"
#include "platform/data/validator.h"
#include "platform/physics/body2d.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/parts/animals/Car_Animal6.h"
#include "vehicles/parts/bobbing/Monster1.h"
#include "vehicles/parts/bobbing/Monster3.h"
#include "vehicles/parts/bobbing/Monster6.h"
#include "vehicles/parts/lights/LightCycle.h"
#include "vehicles/parts/tracks/TrackControlPoint.h"

namespace game::carparts {

namespace {
// The driver is not part of the template, so its mass is added as a constant when the bodies are
// summed. The text of the mass message repeats 0.53 by hand and has to change together with
// kMassShare.
constexpr float kDriverMass = 1.02f;
constexpr float kMassShare = 0.53f;

// Visits the root and all its descendants with an explicit stack instead of recursion. A parent
// comes before its children, and siblings come last to first because the newest entry is popped
// first, which also sets the order of the reported problems.
void eachObject(const engine::SceneObject& root, const std::function<void(const engine::SceneObject&)>& fn) {
    std::vector<const engine::Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        const engine::Transform* t = stack.back();
        stack.pop_back();
        fn(t->object());
        for (const engine::Transform* c : t->children()) stack.push_back(c);
    }
}

std::string where(const engine::SceneObject& o, const std::string& type) {
    return o.name() + ": " + type + ": ";
}
}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid. The strings are compared with typeName() exactly, and the compiler cannot notice a
// misspelt or renamed one.
const std::vector<std::string>& memberNames() {
    static const std::vector<std::string> names{"MaxFire",
                                                "PaoPaoFire",
                                                "Thruster",
                                                "ExhaustPipe",
                                                "Feather",
                                                "Engine7",
                                                "CarMoveParticle",
                                                "TailFlame",
                                                "Anim_TailFlame",
                                                "Car_AnimTailFlameFade",
                                                "Car_AnimTailFlameControl",
                                                "LightCycle",
                                                "FlashingLight",
                                                "Legend1",
                                                "Legend2",
                                                "Monster5",
                                                "Monster7",
                                                "Monster1",
                                                "Monster3",
                                                "Monster6",
                                                "Monster9",
                                                "Legend3",
                                                "CarZebra_Light",
                                                "Car_Fan",
                                                "Car_TrailRenderer",
                                                "Car_Animal6",
                                                "AnimalNeck",
                                                "Animal7",
                                                "Animal8",
                                                "BearCar",
                                                "CarNozzle",
                                                "CarNozzle_TailFrame",
                                                "CarNozzle_Special",
                                                "TrackAnim",
                                                "TrackControlPoint",
                                                "CarAnim",
                                                "CarAnim_TimeScale",
                                                "Technology4",
                                                "Christmas9",
                                                "TolveEngineCarAniChange",
                                                "Legend5",
                                                "CarParticle"};
    return names;
}

std::vector<std::string> checkCarTemplate(const engine::SceneObject& root) {
    std::vector<std::string> problems;
    const engine::Body2D* chassis = root.get<engine::Body2D>();
    // The mass rule applies only to whole cars: a root with a body and one of the two car
    // components. Other templates skip it but still go through the part checks below.
    if (chassis && (root.get<CarParent>() || root.get<AutoCar>())) {
        float others = 0;
        eachObject(root, [&](const engine::SceneObject& o) {
            // Only the chassis itself is left out, by address; a second body on the root object
            // counts towards the others.
            for (const engine::Body2D* b : o.getAll<engine::Body2D>())
                if (b != chassis) others += b->mass();
        });
        // Equality is already a problem. With a chassis of 10 the limit is 5.3: other bodies of 4
        // give 5.02 and pass, while 4.5 gives 5.52 and is reported.
        if (others + kDriverMass >= kMassShare * chassis->mass())
            problems.push_back(root.name() + ": the bodies other than the chassis (" +
                               std::to_string(others) + ") and the driver weigh 0.53 x the chassis or more");
    }
    eachObject(root, [&](const engine::SceneObject& o) {
        // These checks count list entries and do not look at whether an entry is set. An object
        // with several components of one type gets a check for each.
        for (const Monster1* m : o.getAll<Monster1>())
            if (m->lights_open.size() < 3 || m->lights_close.size() < 3)
                problems.push_back(where(o, "Monster1") + "lights_open and lights_close need 3 lamps each");
        for (const Car_Animal6* a : o.getAll<Car_Animal6>())
            if (a->lights1.size() < 3 || a->lights2.size() < 3)
                problems.push_back(where(o, "Car_Animal6") + "lights1 and lights2 need 3 lamps each");
        for (const LightCycle* l : o.getAll<LightCycle>())
            if (l->type == LightCycleType::type4 && l->sprites.size() < 2)
                problems.push_back(where(o, "LightCycle") + "type4 needs at least 2 lamps");
        // Spare timers are fine; only a light without a timer is a problem.
        for (const Monster3* m : o.getAll<Monster3>())
            if (m->timers.size() < m->lights.size())
                problems.push_back(where(o, "Monster3") + "fewer timers than lights");
        for (const Monster6* m : o.getAll<Monster6>())
            if (m->timers.size() < m->lights.size())
                problems.push_back(where(o, "Monster6") + "fewer timers than lights");
        for (const TrackControlPoint* t : o.getAll<TrackControlPoint>()) {
            // The rigid body list is the yardstick. Four rigids with three joints give one
            // message, and so would several wrong lists at once; five empty lists pass.
            const size_t n = t->m_wheelRigids.size();
            if (t->m_wheelColliders.size() != n || t->m_wheelJoints.size() != n ||
                t->m_InitPosArrayWheels.size() != n || t->m_transControlPoints_UpDown.size() != n)
                problems.push_back(where(o, "TrackControlPoint") + "the wheel lists differ in length");
        }
    });
    return problems;
}

// Adds to the set without clearing it, so one set can gather many templates. Types that are not
// car parts go in too and do no harm, since missingMembers looks up only its own names.
void collectMembers(const engine::SceneObject& root, std::set<std::string>& carried) {
    eachObject(root, [&](const engine::SceneObject& o) {
        for (auto& c : o.components()) carried.insert(c->typeName());
    });
}

std::vector<std::string> missingMembers(const std::set<std::string>& carried) {
    std::vector<std::string> missing;
    for (const std::string& name : memberNames())
        if (!carried.count(name)) missing.push_back(name);
    return missing;
}

void addValidatorRules() {
    // Both sets live inside the callback, so each validator run starts from nothing.
    engine::validator::addRule("car parts", [](engine::validator::Context& ctx) {
        namespace fs = std::filesystem;
        std::set<std::string> carried;
        std::set<std::string> seen;
        for (const std::string& root : ctx.options.resourceRoots) {
            std::error_code ec;
            const fs::path prefabs = fs::path(root) / "Prefabs";
            // The error_code overload turns a missing or unreadable directory into a skipped root
            // instead of an exception.
            if (!fs::is_directory(prefabs, ec)) continue;
            for (auto it = fs::recursive_directory_iterator(prefabs, ec); !ec && it != fs::end(it);
                 it.increment(ec)) {
                const std::string file = it->path().generic_string();
                const std::string suffix = ".template.json";
                // The length test has to come first: for a shorter name the unsigned subtraction
                // in the compare would wrap around.
                if (!it->is_regular_file(ec) || file.size() <= suffix.size() ||
                    file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
                    continue;
                // Turns the file into a resource path. With root res, the file
                // res/Prefabs/Cars/A.template.json becomes Prefabs/Cars/A.
                std::string path = fs::relative(it->path(), root, ec).generic_string();
                path.resize(path.size() - suffix.size());
                if (!seen.insert(path).second) continue;  // the first root wins, as when loading
                engine::SceneObject* prototype = engine::ResourceStore::current().loadTemplate(path);
                if (!prototype) continue;
                collectMembers(*prototype, carried);
                for (const std::string& problem : checkCarTemplate(*prototype)) ctx.report(file, "", problem);
            }
        }
        // Has to wait until every root is scanned, or a part carried only in a later root would be
        // reported as missing.
        for (const std::string& name : missingMembers(carried))
            ctx.report("Prefabs", "", "no template carries the car part " + name);
    });
}

}  // namespace game::carparts
