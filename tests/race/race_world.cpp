/*
 * Gives the race tests a sound counter and scenes built in code: a main camera, cars and a photo
 * wall, made without loading a level. The cars' scripts and the wall's tweens are added disabled,
 * so they do not run by themselves until something enables them. The builders return the component
 * a test works with, and its object is reached from there.
 */
#include "tests/race/race_world.h"

#include "platform/anim/alpha_tween.h"
#include "platform/anim/position_tween.h"
#include "platform/anim/scale_tween.h"
#include "platform/data/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/root.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture.h"
#include "race/photos/DragPicture.h"
#include "race/photos/jirping.h"
#include "race/setup/PlayerMark.h"
#include "race/water/FloatingObject.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/emotions/CarEmoj.h"
#include "vehicles/emotions/EmojManager.h"

namespace racetest {

int RaceWorld::playCount(std::string_view clip) {
    int n = 0;
    for (const engine::AudioEvent& e : audioEvents()) {
        std::string_view name = e.clip;
        // Clips may be named by path: "sfx/rocks_hit" is compared as "rocks_hit", and a name
        // without a slash is used whole.
        if (auto slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
        if (e.kind == engine::AudioEventKind::Play && name == clip) ++n;
    }
    // A request for a clip that cannot be found leaves this warning, and it counts as a play too,
    // so tests can check what was asked for without the sound itself. The text must match the
    // logged message exactly, odd wording included. Clearing only the audio events would leave
    // such warnings in the count.
    std::string missing = "There is no this audio clip : " + std::string(clip);
    for (const auto& e : h().logs())
        if (e.text == missing || e.text.ends_with(missing)) ++n;
    return n;
}

engine::SceneObject* RaceWorld::makeMainCamera(float x, float y) {
    engine::SceneObject* o = engine::createObject("Main Camera");
    o->setTag("MainCamera");
    // Set back 10 units from the plane z = 0, where the cars are built.
    o->transform().setPosition({x, y, -10});
    o->add<engine::Camera>();
    return o;
}

namespace {
template <class Car>
Car* makeCar(const char* name, const char* tag, float x, game::EmojManager** manager) {
    engine::SceneObject* o = engine::createObject(name);
    o->setTag(tag);
    o->transform().setPosition({x, 0, 0});
    auto* box = o->add<engine::BoxCollider>();
    // A trigger reports overlaps without pushing, so two cars built at the same x do not shove
    // each other apart.
    box->setTrigger(true);
    Car* car = o->add<Car>();
    // Switched off before a frame can run, so the car is a passive target whose fields the test
    // sets.
    car->setEnabled(false);
    auto* holder = o->add<game::CarEmoj>();
    holder->setEnabled(false);
    auto* m = o->add<game::EmojManager>();
    m->setEnabled(false);
    // The car reaches its manager through the holder, so both links are needed for an emotion to
    // get from one to the other.
    holder->manager = m;
    car->carEmoj = holder;
    // The manager stays a component of the car's object; the caller only gets a pointer and may
    // pass null.
    if (manager) *manager = m;
    return car;
}
}  // namespace

game::CarParent* RaceWorld::makePlayer(float x, game::EmojManager** manager) {
    return makeCar<game::CarParent>("PlayerCar", "Player", x, manager);
}

game::AutoCar* RaceWorld::makeRival(float x, game::EmojManager** manager) {
    return makeCar<game::AutoCar>("RivalCar", "AutoPlayer", x, manager);
}

engine::AssetRef<engine::TemplateAsset> RaceWorld::codeTemplate(const std::string& name,
                                                                engine::SceneObject* root) {
    return engine::AssetRef<engine::TemplateAsset>(
        std::make_shared<engine::TemplateAsset>("Test/" + name, root));
}

game::jirping* RaceWorld::makePhotoWall() {
    engine::SceneObject* ui = engine::createObject("UI Root");
    ui->add<engine::ui::Root>();
    engine::SceneObject* uiCam = engine::createObject("Camera", ui);
    auto* cam = uiCam->add<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 7.68f;
    cam->depth = 1;
    // Only bit 5 is set, so this camera draws layer 5 alone. The photo slots are put on that layer
    // below and would not be drawn on another.
    cam->cullingMask = 1 << 5;
    cam->clearFlags = engine::ClearFlags::DepthOnly;
    uiCam->add<engine::ui::EventCamera>();

    engine::SceneObject* wallObject = engine::createObject("PhotoWall", ui);
    engine::SceneObject* image = engine::createObject("Image", wallObject);
    auto* imageTexture = image->add<engine::ui::Texture>();
    auto* move = image->add<engine::PositionTween>();
    move->to = {400, 250, 0};
    move->duration = 1;
    move->setEnabled(false);
    auto* shrink = image->add<engine::ScaleTween>();
    shrink->from = {1, 1, 1};
    shrink->to = {0.3f, 0.3f, 1};
    shrink->duration = 1;
    shrink->setEnabled(false);
    // As a child of the image it follows the image's move and shrink without tweens of its own.
    engine::createObject("Kuang", image)->add<engine::ui::Sprite>();
    engine::SceneObject* flash = engine::createObject("Flash", wallObject);
    flash->add<engine::ui::Sprite>();
    auto* alpha = flash->add<engine::AlphaTween>();
    alpha->from = 1;
    alpha->to = 0;
    alpha->duration = 0.2f;
    alpha->setEnabled(false);
    engine::SceneObject* strip = engine::createObject("PictureContains", wallObject);
    strip->transform().setLocalPosition({0, -1100, 0});
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* slot = engine::createObject("Photo" + std::to_string(i), strip);
        // The slots stand at x = -400, 0 and 400. At a width of 352 that leaves gaps of 48.
        slot->transform().setLocalPosition({-400.f + 400.f * static_cast<float>(i), 0, 0});
        slot->setLayer(5);
        auto* picture = slot->add<engine::ui::Texture>();
        picture->setDepth(10);
        picture->setSize(352, 198);
        // The same size as the picture, so the touch area matches what is seen.
        slot->add<engine::BoxCollider>()->setSize({352, 198});
        auto* pop = slot->add<engine::ScaleTween>();
        // Grown by a tenth, a slot is 387.2 wide, still less than the spacing of 400, so
        // neighbours do not overlap.
        pop->to = {1.1f, 1.1f, 1};
        pop->duration = 0.1f;
        pop->setEnabled(false);
        slot->add<game::DragPicture>();
    }
    // Added once the children exist, and given its links before a frame runs.
    auto* wall = wallObject->add<game::jirping>();
    wall->image = imageTexture;
    wall->PictureContains = strip;
    wall->_ExpName = "race_photo_wall";
    return wall;
}

}  // namespace racetest
