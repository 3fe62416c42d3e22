/*
 * Turns cars crossing the finish trigger into places and plays out their finish. onOverlap counts
 * a car, fixes its place and starts a timed routine for the player or for a rival. The player's
 * routine brakes the car, shows the victory object, stops the race music and starts the photo
 * wall; a rival's routine just brakes the car and shows its emotion. Places are stored in
 * counted_, so later arrivals do not change them.
 */
#include "race/finish/EndMove.h"

#include <algorithm>
#include <string>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "race/photos/jirping.h"
#include "race/setup/RaceHelpers.h"
#include "race/setup/TagManager.h"
#include "vehicles/AutoCar.h"
#include "vehicles/CameraFollowCar.h"
#include "vehicles/CarParent.h"
#include "vehicles/emotions/CarEmoj.h"
#include "vehicles/emotions/EmojManager.h"

namespace game {

namespace {
void applyPlace(const engine::Ref<CarEmoj>& holder, int place) {
    EmojState state = EmojState::none;
    int face = 0;
    switch (place) {
        case 1:
            state = EmojState::happy;
            face = 6;
            break;
        case 2:
            state = EmojState::bad;
            face = 1;
            break;
        case 3:
            state = EmojState::bad;
            face = 0;
            break;
        // Reached for places above 3, which need a VictoryGm with more than three entries or none
        // at all; the emotion is then left as it was.
        default:
            return;
    }
    EmojManager* manager = holder ? holder->manager.get() : nullptr;
    if (!manager) {
        engine::log::warning("EndMove: a car without an emotion manager shows no finish emotion");
        return;
    }
    // Random faces are turned off and the face index is set before the state, so the manager has
    // its fixed face by the time the state changes.
    manager->randomSpr = false;
    manager->sprIndex = face;
    manager->playerEmojState = state;
}
}  // namespace

void EndMove::SetFinishEmotion(CarParent& car, int place) { applyPlace(car.carEmoj, place); }
void EndMove::SetFinishEmotion(AutoCar& car, int place) { applyPlace(car.carEmoj, place); }

bool EndMove::Count(const engine::Component& car) {
    if (PlaceOf(car)) return false;
    ++arrivalCount;
    // The count goes up first because Place reads it: the first car makes it 1 and gets place 1.
    counted_.emplace_back(const_cast<engine::Component*>(&car), Place());
    return true;
}

int EndMove::PlaceOf(const engine::Component& car) const {
    for (auto& [ref, place] : counted_)
        if (ref.get() == &car) return place;
    return 0;
}

int EndMove::Place() const {
    // With three entries in VictoryGm, the fourth car to arrive has count 4 and shares place 3.
    // With an empty list the count itself is the place.
    int place = std::max(1, arrivalCount);
    if (!VictoryGm.empty()) place = std::min(place, static_cast<int>(VictoryGm.size()));
    return place;
}

void EndMove::onOverlap(engine::Phase phase, engine::Collider& other) {
    if (phase != engine::Phase::Enter) return;
    engine::SceneObject& o = other.object();
    if (o.compareTag(TagManager::Player))
        if (CarParent* car = o.get<CarParent>(); car && Count(*car)) {
            // The place is passed by value when the routine starts, so a rival that arrives during
            // the waits cannot alter it. followCamera may be set afterwards because the routine
            // first reads it in StopRaceMusic, over a second later.
            startRoutine(PlayerFinishRoutine(car, Place()));
            engine::Camera* main = engine::Camera::main();
            followCamera = main ? main->object().get<CameraFollowCar>() : nullptr;
        }
    if (o.compareTag(TagManager::AutoPlayer))
        if (AutoCar* rival = o.get<AutoCar>(); rival && Count(*rival))
            startRoutine(AutoCarFinishRoutine(rival, Place()));
}

engine::Routine EndMove::PlayerFinishRoutine(engine::Ref<CarParent> car, int place) {
    if (car) car->SetMoveState(CarMoveState::AutoMove);
    co_await engine::wait::seconds(0.3);
    // The car is looked up again after the wait since it may have been destroyed meanwhile. The
    // sounds, the victory object and the photo wall still follow without it.
    if (CarParent* c = car.get()) {
        c->SetMoveState(CarMoveState::LoseControl);
        c->finish = true;
        c->PlayBrakeDust();
        c->StopCarLoopAudio();
        SetFinishEmotion(*c, place);
    }
    if (MgrAudio* audio = App::Audio()) audio->StopAudio("engine_loop_low");
    co_await engine::wait::seconds(0.2);
    race::PlayAudio("engine_stop");
    co_await engine::wait::seconds(0.3);
    race::PlayAudio("end_cheers");
    co_await engine::wait::seconds(0.5);
    // Comes 1.3 seconds after the crossing: 0.3 + 0.2 + 0.3 + 0.5.
    ShowVictory(place);
    StopRaceMusic();
    if (jirping* wall = jirping::mInstance.get())
        startRoutine(wall->ShowPhotoWall());
    else
        engine::log::error("no photo wall in this scene");
}

void EndMove::ShowVictory(int place) {
    // Places start at 1 and the list at 0, so place 2 uses entry 1. The range check also covers an
    // empty list.
    engine::TemplateAsset* asset = place >= 1 && place <= static_cast<int>(VictoryGm.size())
                                       ? VictoryGm[static_cast<size_t>(place - 1)].get()
                                       : nullptr;
    engine::SceneObject* source = asset ? asset->root() : nullptr;
    if (!source) {
        // The flag limits this error to one line per EndMove, even if several player cars finish.
        if (!loggedNoVictory_)
            engine::log::error("EndMove: no victory object for place " + std::to_string(place));
        loggedNoVictory_ = true;
        return;
    }
    engine::SceneObject* copy = engine::instantiate(source);
    if (!copy) return;
    if (engine::Camera* main = engine::Camera::main()) copy->transform().setParent(&main->transform(), false);
    // Set after the parent, so with a main camera the offset of 10 is measured in the camera's own
    // space.
    copy->transform().setLocalPosition({0, 0, 10});
    victory_ = copy;
}

void EndMove::StopRaceMusic() {
    CameraFollowCar* camera = followCamera.get();
    if (!camera) return;
    // The camera's music routine is stopped before the track it names.
    camera->StopMusicRoutine();
    if (MgrAudio* audio = App::Audio()) audio->StopAudio(camera->backMusicName);
}

engine::Routine EndMove::AutoCarFinishRoutine(engine::Ref<AutoCar> car, int place) {
    // A random delay of 0.3 to 0.9 seconds keeps rivals that arrive together from braking in step.
    co_await engine::wait::seconds(engine::Random::range(0.3f, 0.9f));
    AutoCar* c = car.get();
    if (!c) co_return;
    c->carmovestate = AutoCarMoveState::LoseControl;
    c->finish = true;
    c->PlayBrakeDust();
    SetFinishEmotion(*c, place);
    // The brake sound is kept for rivals that can be seen; the other effects apply off screen too.
    if (race::CarRendererVisible(c->object())) race::PlayMultAudio("car_brake");
}

}  // namespace game
