/*
 * Drives four car prefabs one after another over flat ground and prints what it finds: position,
 * component types, flame scale, tread animation and collected logs. The one assertion is that the
 * template loads, and a failure there ends the whole loop; everything else is output to read by
 * eye. Type registration comes before the first template load, and a car is destroyed before the
 * next is created, which keeps the printouts apart.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "core/data/MgrData.h"
#include "platform/anim/anim_types.h"
#include "platform/audio/audio_types.h"
#include "platform/data/resources.h"
#include "platform/input/input_types.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"
#include "tests/vehicles/parts/parts_fixture.h"
#include "vehicles/VehicleRegistry.h"
#include "vehicles/parts/CarPartRegistry.h"
#include "vehicles/parts/tracks/TrackAnim.h"
namespace {
class Probe : public partstest::PartsTest {};
TEST_F(Probe, Dump) {
    engine::render::registerTypes(); engine::physics::registerTypes(); engine::anim::registerTypes();
    engine::audio::registerTypes(); engine::input::registerTypes(); engine::ui::registerTypes();
    game::registerVehicleTypes(); game::registerCarPartTypes();
    engine::SceneObject* ground = engine::createObject("Ground");
    // A box of 400 by 2 centred on (100, -1) has its top at y = 0 and spans x from -100 to 300.
    ground->setLayer(10); ground->transform().setPosition({100, -1, 0});
    ground->add<engine::BoxCollider>()->setSize({400, 2});
    for (const char* id : {"engine1", "legend6", "tolvemonster4", "animal1"}) {
        h().clearLogs();
        auto* proto = engine::ResourceStore::current().loadTemplate(std::string("Prefabs/") + id);
        ASSERT_TRUE(proto) << id;
        auto* car = engine::instantiate(proto, {0, 1.5f, 0}, engine::Quat());
        frames(1);
        car->get<game::CarParent>()->SetMoveState(game::CarMoveState::RightMove);
        run(2);
        std::cout << id << " x=" << car->transform().position().x << " comps:";
        // Depth-first walk with an explicit stack, so the last child pushed is printed first.
        // Children of an inactive object are still visited but print nothing.
        std::vector<engine::Transform*> st{&car->transform()};
        while (!st.empty()) { auto* t = st.back(); st.pop_back();
            for (auto& c : t->object().components()) if (t->object().isActiveInTree()) std::cout << " " << c->typeName();
            for (auto* ch : t->children()) st.push_back(ch); }
        std::cout << "\n";
        if (auto* f = car->transform().find("Model/Flame")) std::cout << "  flame scale " << f->localScale().x << "\n";
        if (auto* t = car->transform().find("Model/Tread")) std::cout << "  tread " << t->object().get<engine::SkeletonAnimation>()->state()->getCurrent(0).animationName() << "\n";
        for (auto& e : h().logs()) std::cout << "  log " << int(e.kind) << " " << e.text << "\n";
        engine::destroyNow(car); frames(1);
    }
}
}
