#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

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
#include "vehicles/parts/CarRead.h"

namespace {

class CarTemplatesTest : public partstest::PartsTest {
   protected:
    void SetUp() override {
        PartsTest::SetUp();
        engine::render::registerTypes();
        engine::physics::registerTypes();
        engine::anim::registerTypes();
        engine::audio::registerTypes();
        engine::input::registerTypes();
        engine::ui::registerTypes();
        game::registerVehicleTypes();
        game::registerCarPartTypes();
        engine::SceneObject* ground = engine::createObject("Ground");
        ground->setLayer(10);
        ground->transform().setPosition({100, -1, 0});
        ground->add<engine::BoxCollider>()->setSize({400, 2});
    }

    engine::SceneObject* spawn(const std::string& path, float x) {
        engine::SceneObject* prototype = engine::ResourceStore::current().loadTemplate(path);
        if (!prototype) return nullptr;
        return engine::instantiate(prototype, {x, 1.5f, 0}, engine::Quat());
    }

    // No NaN anywhere below the car, and every part within 5 units of it.
    static void expectSound(engine::SceneObject* car) {
        const engine::Vec3 at = car->transform().position();
        std::vector<engine::Transform*> stack{&car->transform()};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            const engine::Vec3 p = t->position();
            ASSERT_TRUE(game::carread::finite(p) && game::carread::finite(t->localScale())) << t->object().name();
            EXPECT_LT((p - at).length(), 5.f) << t->object().name();
            for (engine::Transform* c : t->children()) stack.push_back(c);
        }
    }
};

TEST_F(CarTemplatesTest, EveryCarTemplateDrivesForTwoSecondsWithoutErrors) {
    int checked = 0;
    for (const std::string& id : game::MgrData::makeCarIds()) {
        for (bool rival : {false, true}) {
            const std::string path = "Prefabs/" + id + (rival ? "autocar" : "");
            SCOPED_TRACE(path);
            h().clearLogs();
            engine::SceneObject* player = spawn(rival ? "Prefabs/tolvetechnology5" : path, 0);
            ASSERT_NE(player, nullptr);
            engine::SceneObject* car = rival ? spawn(path, 0) : player;
            ASSERT_NE(car, nullptr);
            frames(1);
            if (auto* p = player->get<game::CarParent>()) p->SetMoveState(game::CarMoveState::RightMove);
            if (auto* r = car->get<game::AutoCar>()) r->carmovestate = game::AutoCarMoveState::Normal;
            run(2);
            for (const engine::log::Entry& e : h().logs())
                EXPECT_NE(e.kind, engine::log::Kind::Error) << e.text;
            expectSound(car);
            engine::destroyNow(car);
            if (rival) engine::destroyNow(player);
            frames(1);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 216);
}

}  // namespace
