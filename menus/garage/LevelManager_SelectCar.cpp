/*
 * Runs the garage menu as a state machine over curState, with a driver row and a car view that
 * tweens bring in and out in front of one camera. onCreate restores the room and links the
 * seasonal drivers; onStart then places the scene, selects the saved driver and car and starts
 * loading their models. A transition first enters changePanel or changeLevel, which shuts out
 * further choices, and the end of its tween opens the next state. Leaving hands over to the level
 * loader, and onFrame restores the menu if that load falls through.
 */
#include "menus/garage/LevelManager_SelectCar.h"

#include <algorithm>
#include <string>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/data/GameData.h"
#include "core/data/MgrActivities.h"
#include "core/data/MgrData.h"
#include "core/resources/MgrPrefab.h"
#include "core/resources/MgrResource.h"
#include "core/scenes/MgrLevel.h"
#include "core/tools/MgrTool.h"
#include "core/ui/AppUIButton.h"
#include "core/ui/QuitApp.h"
#include "menus/garage/ButtonBase_SelectCar.h"
#include "menus/garage/ButtonTrigger.h"
#include "menus/garage/Button_SelectDriver.h"
#include "menus/garage/CarBtnOrientation.h"
#include "menus/garage/Car_SelectCar.h"
#include "menus/garage/DragPanel.h"
#include "menus/garage/Panel_SelectCar.h"
#include "menus/garage/Room3Anim.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/data/numbers.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace game {

namespace {

constexpr const char* kHalloween = "Action_halloween";
constexpr const char* kXmas = "Action_Xmas";

template <class T>
engine::SceneObject* objectOf(const engine::Ref<T>& ref) {
    T* c = ref.get();
    return c ? &c->object() : nullptr;
}

// An empty reference is passed over, so optional scene objects need no check at the call.
template <class T>
void setShown(const engine::Ref<T>& ref, bool on) {
    if (engine::SceneObject* o = objectOf(ref)) o->setActive(on);
}

float now() { return static_cast<float>(engine::Time::now()); }

}  // namespace

// Binds the names the data layer uses to the members, and exposes two methods by name. Working
// values such as seasonsInserted_, leavingTo_ and musicStopped_ are not declared, so they start
// from their defaults.
void LevelManager_SelectCar::declareFields(engine::Fields<LevelManager_SelectCar>& f) {
    using L = LevelManager_SelectCar;
    f("modelsLoading", &L::modelsLoading);
    f("cameraNode", &L::cameraNode);
    f("panelMoveDuration", &L::panelMoveDuration);
    f("curButton", &L::curButton);
    f("_curButton", &L::_curButton);
    f("canClickButton", &L::canClickButton);
    f("dragPanel", &L::dragPanel);
    f("trans_PanelDriver", &L::trans_PanelDriver);
    f("curState", &L::curState);
    f("curRoomIndex", &L::curRoomIndex);
    f("ifCanDrag", &L::ifCanDrag);
    f("trans_DragTarget", &L::trans_DragTarget);
    f("m_curveInertance", &L::m_curveInertance);
    f("m_transRoomsParent", &L::m_transRoomsParent);
    f("m_moveLength", &L::m_moveLength);
    f("fromRoom", &L::fromRoom);
    f("toRoom", &L::toRoom);
    f("rightRoom", &L::rightRoom);
    f("leftRoom", &L::leftRoom);
    f("_rooms", &L::_rooms);
    f("_panels", &L::_panels);
    f("_carButtonTriggers", &L::_carButtonTriggers);
    f("animColor", &L::animColor);
    f("skeletonArrow1", &L::skeletonArrow1);
    f("skeletonArrow2", &L::skeletonArrow2);
    f("m_roomMoveTimer", &L::m_roomMoveTimer);
    f("m_roomMoveDuration", &L::m_roomMoveDuration);
    f("dragButtonPanel_SelectDriver", &L::dragButtonPanel_SelectDriver);
    f("driverButtons", &L::driverButtons);
    f("skeleton_Button", &L::skeleton_Button);
    f("skeletons", &L::skeletons);
    f("times", &L::times);
    f("curSelectCar", &L::curSelectCar);
    f("curGoCar", &L::curGoCar);
    f("curGoDriver", &L::curGoDriver);
    f("m_preGoDriver", &L::m_preGoDriver);
    f("m_preGoCar", &L::m_preGoCar);
    f("driverLoaded", &L::driverLoaded);
    f("carLoaded", &L::carLoaded);
    f("backButton", &L::backButton);
    f("returnButton", &L::returnButton);
    f("playMusic", &L::playMusic);
    f("musicPrefix", &L::musicPrefix);
    f("audio_Bgm", &L::audio_Bgm);
    f("carSoundName", &L::carSoundName);
    f("audio_Car", &L::audio_Car);
    f("musicObject", &L::musicObject);
    f("musicName", &L::musicName);
    f("musicIndex", &L::musicIndex);
    f("musicLength", &L::musicLength);
    f("musicStartTime", &L::musicStartTime);
    f("m_curPressDownButton", &L::m_curPressDownButton);
    f("m_driverTriggers", &L::m_driverTriggers);
    f("halloweenActive", &L::halloweenActive);
    f("xmasActive", &L::xmasActive);
    f("m_buttonTriggerHalloween", &L::m_buttonTriggerHalloween);
    f("m_buttonTriggerXmas", &L::m_buttonTriggerXmas);
    f("_quitApp", &L::_quitApp);
    f("m_carBtnOrientation", &L::m_carBtnOrientation);
    f.method("Func_EnterSelectDriver", &L::Func_EnterSelectDriver);
    f.method("ReturnToTitle", &L::ReturnToTitle);
}

// The edge pointer keeps its own copy of the state, so changes go through here; writing curState
// directly would leave the pointer on the old one.
void LevelManager_SelectCar::SetState(SelectCarState state) {
    curState = state;
    if (CarBtnOrientation* pointer = m_carBtnOrientation.get()) pointer->curState = state;
}

// Taking the shortest list makes an index below this count valid in all three: lists of 4, 4 and 3
// entries give 3 usable rooms.
int LevelManager_SelectCar::roomCount() const {
    return static_cast<int>(std::min({_rooms.size(), _panels.size(), _carButtonTriggers.size()}));
}

// Null for an index out of range as well as for an empty entry, so callers test the result and
// skip their step.
Panel_SelectCar* LevelManager_SelectCar::currentPanel() const {
    if (curRoomIndex < 0 || curRoomIndex >= roomCount()) return nullptr;
    return _panels[static_cast<size_t>(curRoomIndex)].get();
}

engine::SceneObject* LevelManager_SelectCar::currentRoom() const {
    if (curRoomIndex < 0 || curRoomIndex >= roomCount()) return nullptr;
    return _rooms[static_cast<size_t>(curRoomIndex)].get();
}

// Guards indexes read from saved data against a list that has since become shorter: 7 with a count
// of 5 gives 0 and a warning. A count of 0 also gives 0, which is no valid index then, so callers
// still check the list before using it.
int LevelManager_SelectCar::StoredIndex(const char* key, int value, int count) const {
    if (value >= 0 && value < count) return value;
    engine::log::warning(std::string("garage: stored ") + key + " " + std::to_string(value) +
                         " out of range, using 0");
    return 0;
}

bool LevelManager_SelectCar::HasModel(const std::string& name) {
    MgrResource* resources = App::Resource();
    if (resources && resources->Load<engine::TemplateAsset>(name, ResourceRoot::PrefabRoot)) return true;
    engine::log::error("garage: no model " + name);
    return false;
}

// Leaves m_curPressDownButton as it is; BeginPress overwrites it straight after this call. A
// pressed object without ICancelPress is left alone.
void LevelManager_SelectCar::CancelLastPress() {
    engine::SceneObject* pressed = m_curPressDownButton.get();
    if (!pressed) return;
    if (ICancelPress* cancel = pressed->get<ICancelPress>()) cancel->CancelPress();
}

// --- creation and start ---------------------------------------------------------------------------------

void LevelManager_SelectCar::onCreate() {
    // Starting in changePanel keeps the driver buttons shut although canClickButton is already
    // true, until OnDriverRowShown moves on to chooseDriver.
    SetState(SelectCarState::changePanel);
    if (engine::Camera* camera = engine::Camera::main()) cameraNode = &camera->object();
    ifCanDrag = true;
    canClickButton = true;
    const size_t rooms = std::max({_rooms.size(), _panels.size(), _carButtonTriggers.size()});
    if (static_cast<size_t>(roomCount()) != rooms)
        engine::log::error("garage: _rooms, _panels and _carButtonTriggers differ in length, using " +
                           std::to_string(roomCount()));
    if (times.size() != skeletons.size())
        engine::log::error("garage: skeletons and times differ in length, using " +
                           std::to_string(std::min(times.size(), skeletons.size())));
    RegisterBackKey();
    std::vector<AppleActionData> running;
    if (MgrActivities* activities = App::Activities()) running = activities->GetRunningActivities();
    // A season that is not among the running activities has its flag cleared. Activities of other
    // names reach AddSeasonDriver too, which returns without touching anything.
    if (running.empty()) {
        GameData::ClearHalloweenFlag();
        GameData::ClearXmasFlag();
    } else {
        bool halloween = false, xmas = false;
        for (const AppleActionData& a : running) {
            AddSeasonDriver(a.actionName);
            halloween = halloween || a.actionName == kHalloween;
            xmas = xmas || a.actionName == kXmas;
        }
        if (!halloween) GameData::ClearHalloweenFlag();
        if (!xmas) GameData::ClearXmasFlag();
    }
    // The index is checked before anything uses it, since LoadBackdrops here and the placing of
    // rooms in onStart both depend on it.
    curRoomIndex = StoredIndex("roomId", GameData::GetRoomId(), roomCount());
    LoadBackdrops(curRoomIndex);
}

// Uses the QuitApp set in the scene or else looks for one, and keeps it in _quitApp for
// ShowBackKeyHandler and OnBackKey. The object is switched off after registering, so the back key
// stays quiet until the driver row has arrived.
void LevelManager_SelectCar::RegisterBackKey() {
    QuitApp* quit = _quitApp.get();
    if (!quit) quit = engine::findFirst<QuitApp>(true);
    _quitApp = quit;
    if (!quit) return;
    engine::Ref<LevelManager_SelectCar> self(this);
    quit->AddQuitEvent(&object(), [self] {
        if (LevelManager_SelectCar* m = self.get()) m->OnBackKey();
    });
    quit->object().setActive(false);
}

void LevelManager_SelectCar::ShowBackKeyHandler(bool on) { setShown(_quitApp, on); }

// Puts a season's link into the ring of driver groups, between the last link and the first, and
// placed to the left of the first. Neighbours are joined in both directions, so the four pointers
// around the new link have to change together.
void LevelManager_SelectCar::AddSeasonDriver(const std::string& activityName) {
    ButtonTrigger* link = nullptr;
    bool* flag = nullptr;
    size_t buttonIndex = 0;
    if (activityName == kHalloween) {
        link = m_buttonTriggerHalloween.get();
        flag = &halloweenActive;
        buttonIndex = 19;
    } else if (activityName == kXmas) {
        link = m_buttonTriggerXmas.get();
        flag = &xmasActive;
        buttonIndex = 21;
    } else {
        return;
    }
    ButtonTrigger* first = m_driverTriggers.empty() ? nullptr : m_driverTriggers.front().get();
    ButtonTrigger* last = m_driverTriggers.empty() ? nullptr : m_driverTriggers.back().get();
    Button_SelectDriver* seasonal =
        buttonIndex < driverButtons.size() ? driverButtons[buttonIndex].get() : nullptr;
    Button_SelectDriver* button0 = driverButtons.empty() ? nullptr : driverButtons[0].get();
    // Everything needed is checked before the first change, so a failed season leaves the ring,
    // the buttons and the flag as they were.
    if (!link || !first || !last || !seasonal || !button0) {
        engine::log::error("garage: no seasonal link for " + activityName);
        return;
    }
    *flag = true;
    link->object().setActive(true);
    // The counter tells a link put in by an earlier season from a neighbour set in the scene. The
    // other tests rule out a ring that simply closes on the last link, and the same link coming
    // twice.
    ButtonTrigger* firstSeasonal = first->m_preButtonTrigger.get();
    if (seasonsInserted_ > 0 && firstSeasonal && firstSeasonal != last && firstSeasonal != link) {
        // A second season goes before the first one's link: last, second, first seasonal, first.
        link->transform().setPosition(firstSeasonal->transform().position() -
                                      engine::Vec3{link->m_offsetWithPre, 0, 0});
        last->m_nextButtonTrigger = link;
        link->m_preButtonTrigger = last;
        link->m_nextButtonTrigger = firstSeasonal;
        firstSeasonal->m_preButtonTrigger = link;
        ++seasonsInserted_;
        return;
    }
    // With the first link at x 0 and an m_offsetWithPre of 5, the seasonal link lands at x -5.
    link->transform().setPosition(first->transform().position() - engine::Vec3{first->m_offsetWithPre, 0, 0});
    first->m_preButtonTrigger = link;
    last->m_nextButtonTrigger = link;
    link->m_preButtonTrigger = last;
    link->m_nextButtonTrigger = first;
    // The edges move out by 2 on each side, for the first season put in; a second one returns
    // above, so they are not widened twice.
    if (engine::SceneObject* left = first->m_leftEdge.get()) {
        engine::Vec3 p = left->transform().localPosition();
        left->transform().setLocalPosition({p.x - 2, p.y, p.z});
    }
    if (engine::SceneObject* right = first->m_rightEdge.get()) {
        engine::Vec3 p = right->transform().localPosition();
        right->transform().setLocalPosition({p.x + 2, p.y, p.z});
    }
    engine::Transform& zero = button0->transform();
    engine::Transform& season = seasonal->transform();
    // Both local positions are read before any reparenting, because the first move would already
    // overwrite one of them. Button 0 then goes under the new link at the seasonal button's old
    // spot, and the seasonal button takes button 0's old local position under its own parent, or
    // under the first link if it has none.
    const engine::Vec3 zeroLocal = zero.localPosition();
    const engine::Vec3 seasonLocal = season.localPosition();
    engine::Transform* seasonParent = &link->transform();
    engine::Transform* firstParent = season.parent();
    zero.setParent(seasonParent);
    zero.setLocalPosition(seasonLocal);
    season.setParent(firstParent ? firstParent : &first->transform());
    season.setLocalPosition(zeroLocal);
    ++seasonsInserted_;
}

void LevelManager_SelectCar::onStart() {
    if (!cameraNode)
        if (engine::Camera* camera = engine::Camera::main()) cameraNode = &camera->object();
    // The same height and depth that BackToChooseDriver returns the camera to, so the first view
    // of the drivers matches the later ones.
    if (engine::SceneObject* camera = cameraNode.get()) camera->transform().setPosition({0, 1.61f, -6});

    int d = StoredIndex("driverId", GameData::GetDriverId(), static_cast<int>(driverButtons.size()));
    // Drivers 18 and 19 belong to one season and 20 and 21 to the other, so a saved 19 becomes 0
    // once its season is off. The first visit in a season selects its driver instead, 18 or 20,
    // and uses up the flag. If both seasons are on and new, the second block wins with 20.
    if (!halloweenActive) {
        if (d == 18 || d == 19) d = 0;
    } else if (GameData::IsFirstInHalloween()) {
        GameData::SetFirstInHalloween(false);
        d = 18;
    }
    if (!xmasActive) {
        if (d == 20 || d == 21) d = 0;
    } else if (GameData::IsFirstInXmas()) {
        GameData::SetFirstInXmas(false);
        d = 20;
    }
    // The seasonal choices above are fixed numbers, so a list shorter than 21 buttons needs this
    // second range check.
    if (d >= static_cast<int>(driverButtons.size())) d = 0;
    if (!driverButtons.empty())
        if (Button_SelectDriver* driver = driverButtons[static_cast<size_t>(d)].get())
            driver->SelectQuietly(false);

    // Without a panel the count is 0 and so is the index; the selection further down tests the
    // panel and its size again.
    Panel_SelectCar* panel = currentPanel();
    const int b =
        StoredIndex("buttonId", GameData::GetButtonId(), panel ? static_cast<int>(panel->buttons.size()) : 0);

    // The current room stands at the origin, and the others are parked 100 units below it rather
    // than switched off.
    for (int i = 0; i < roomCount(); ++i)
        if (engine::SceneObject* room = _rooms[static_cast<size_t>(i)].get())
            room->transform().setPosition(i == curRoomIndex ? engine::Vec3{0, 0, 0}
                                                            : engine::Vec3{0, -100, 0});
    // The strip shifts left by one spacing for each room, which brings the current room's buttons
    // to x 0.
    if (engine::SceneObject* strip = trans_DragTarget.get())
        strip->transform().setPosition({static_cast<float>(curRoomIndex) * -kStripSpacing, 0, 0});
    const int count = roomCount();
    // The rooms form a ring, so at either end the trigger from the other end is moved next to the
    // current one. With 4 rooms, index 0 brings the last trigger round to the front, index 3
    // brings the first one behind it, and 1 and 2 move nothing.
    if (count > 1) {
        if (curRoomIndex == 0) {
            if (ButtonTrigger* lastLink = _carButtonTriggers.back().get()) lastLink->AttachBeforeNext();
        } else if (curRoomIndex == count - 1) {
            if (ButtonTrigger* firstLink = _carButtonTriggers.front().get()) firstLink->AttachAfterPrevious();
        }
    }
    if (panel && b < static_cast<int>(panel->buttons.size()))
        if (ButtonBase_SelectCar* button = panel->buttons[static_cast<size_t>(b)].get()) {
            button->SelectQuietly(false);
            if (CarBtnOrientation* pointer = m_carBtnOrientation.get()) pointer->lastBtnTrs = button;
            button->SetAsPointerTarget();
        }
    if (panel) panel->SetBlend(1);

    if (engine::SkeletonAnimation* start = skeleton_Button.get())
        if (engine::AnimationState* state = start->state()) {
            state->setAnimation(0, "triangle", true);
            state->setAnimation(1, "turn_triangle", true);
        }
    // Pairs the two lists up to the shorter length, so a skeleton without a time is not touched.
    const size_t timed = std::min(skeletons.size(), times.size());
    for (size_t i = 0; i < timed; ++i) JumpTrack0(skeletons[i].get(), times[i]);
    setShown(backButton, false);
    if (playMusic) StartMusic();
    // The row waits at x -10 until LoadModelsRoutine slides it in.
    if (engine::SceneObject* row = dragButtonPanel_SelectDriver.get())
        row->transform().setLocalPosition({-10, 0.18f, 0});
    FadeBlurBackdrop(1, 0.1f);
    // The routine reads curButton and _curButton to decide what to load, so it starts after the
    // selections above.
    startRoutine(LoadModelsRoutine());
}

engine::Routine LevelManager_SelectCar::WaitForCar() {
    while (!carLoaded) co_await engine::wait::nextFrame();
}

engine::Routine LevelManager_SelectCar::WaitForDriver() {
    while (!driverLoaded) co_await engine::wait::nextFrame();
}

// Loads the selected car's model, waits for it, then does the same for the driver, and at last
// lets the driver row in. A step without a button or a template is skipped, so a missing model
// does not hold up the menu.
engine::Routine LevelManager_SelectCar::LoadModelsRoutine() {
    // RefreshStartButtonAnim does nothing until this flag is set.
    modelsLoading = true;
    engine::Ref<LevelManager_SelectCar> self(this);
    MgrPrefab* prefabs = App::Prefab();
    ButtonBase_SelectCar* car = curButton.get();
    const std::string carModel = car ? car->carName + "choosecar" : std::string();
    // The wait below has no time limit and ends once carLoaded is set, so the template is checked
    // before the request is made.
    if (prefabs && car && HasModel(carModel)) {
        prefabs->Create(
            nullptr, carModel,
            [self](engine::SceneObject* model) {
                if (LevelManager_SelectCar* m = self.get()) m->OnStartCarLoaded(model);
            },
            LoadSource::Resources);
        co_await WaitForCar();
    }
    Button_SelectDriver* driver = _curButton.get();
    const std::string driverModel = driver ? driver->driverName + "choosecar" : std::string();
    if (prefabs && driver && HasModel(driverModel)) {
        prefabs->Create(
            nullptr, driverModel,
            [self](engine::SceneObject* model) {
                if (LevelManager_SelectCar* m = self.get()) m->OnStartDriverLoaded(model);
            },
            LoadSource::Resources);
        co_await WaitForDriver();
    }
    co_await engine::wait::seconds(0.5);
    if (engine::SceneObject* row = dragButtonPanel_SelectDriver.get()) {
        // With a season on, the row comes to rest 3.5 further right, as the seasonal link sits to
        // the left of the first one.
        const float x = halloweenActive || xmasActive ? 3.5f : 0.f;
        // After the models arrive, input opens about 2 s later: the 0.5 s wait above, 0.5 s of
        // delay and a 1 s slide.
        engine::Tween::localPositionX(row, x, 1).delay(0.5f).onComplete([self] {
            if (LevelManager_SelectCar* m = self.get()) m->OnDriverRowShown();
        });
    } else {
        // Without a row there is no tween to end, so the state is opened directly; otherwise the
        // menu would stay in changePanel.
        OnDriverRowShown();
    }
}

void LevelManager_SelectCar::OnDriverRowShown() {
    SetState(SelectCarState::chooseDriver);
    ShowBackKeyHandler(true);
}

// --- music ----------------------------------------------------------------------------------------------

void LevelManager_SelectCar::StartMusic() {
    MgrAudio* audio = App::Audio();
    if (!audio) return;
    audio_Car = audio->PlayAudio(carSoundName, true, 1, false);
    engine::SceneObject* bgm = engine::createObject("bgm");
    musicObject = bgm;
    audio_Bgm = bgm->add<engine::AudioSource>();
    musicIndex = engine::Random::range(1, 3);
    musicName = musicPrefix + std::to_string(musicIndex);
    PlayMusicClip();
}

// Starts musicName on the "bgm" object and records when it began and how long it lasts, which
// onFrame uses to time the next clip.
void LevelManager_SelectCar::PlayMusicClip() {
    MgrAudio* audio = App::Audio();
    engine::SceneObject* bgm = musicObject.get();
    if (!audio || !bgm) return;
    engine::AudioSource* played = audio->PlayAudioOn(bgm, musicName, true);
    // The source that really plays is kept, because the fades on leaving act on audio_Bgm.
    if (played) audio_Bgm = played;
    musicStartTime = now();
    engine::AudioSource* source = audio_Bgm.get();
    musicLength = played && source && source->clip ? static_cast<float>(source->clip->length()) : 0.f;
    // A length of 0 would make the clip look finished in each frame and restart it without end, so
    // the music is stopped for good.
    if (musicLength <= 0) {
        engine::log::error("garage: no music clip " + musicName + ", the music stops");
        musicStopped_ = true;
    }
}

// --- per frame ------------------------------------------------------------------------------------------

void LevelManager_SelectCar::onFrame() {
    BlendRooms();
    if (m_roomMoveTimer > 0) m_roomMoveTimer -= static_cast<float>(engine::Time::delta());
    // A clip of 60 s started at time 100 is replaced at 160. The old clip is stopped by its name,
    // so that has to happen before musicName takes the new one.
    if (playMusic && !musicStopped_ && musicObject && now() - musicStartTime >= musicLength) {
        // Set here as well as in PlayMusicClip, which can return early; the next try then comes a
        // full clip length later and not in the next frame.
        musicStartTime = now();
        if (MgrAudio* audio = App::Audio()) audio->StopAudio(musicName);
        musicIndex = engine::Random::range(1, 3);
        musicName = musicPrefix + std::to_string(musicIndex);
        PlayMusicClip();
    }
    // Leaving was accepted earlier, yet nothing is loading and this menu still runs: the load has
    // fallen through. The state from before, the back key and both volumes are put back, so the
    // player can try again.
    if (leavingTo_ && curState == SelectCarState::changeLevel) {
        MgrLevel* level = App::Level();
        if (!level || !level->isLoading) {
            engine::log::error(std::string("garage: could not leave for ") + leavingTo_);
            leavingTo_ = nullptr;
            SetState(leftFrom_);
            ShowBackKeyHandler(true);
            for (engine::AudioSource* source : {audio_Bgm.get(), audio_Car.get()})
                if (source) source->setVolume(1);
        }
    }
}

// --- transitions ----------------------------------------------------------------------------------------

void LevelManager_SelectCar::SetArrowColor(engine::Color color) {
    for (engine::SkeletonAnimation* arrow : {skeletonArrow1.get(), skeletonArrow2.get()})
        if (arrow) arrow->skeleton.color = color;
}

// EnterChooseCar passes -500 and BackToChooseDriver 2000, so the drag surface changes its place in
// the drawing order with the view.
void LevelManager_SelectCar::SetDragSurfaceOrder(int order) {
    if (DragPanel* panel = dragPanel.get())
        if (auto* sprite = panel->object().get<engine::SpriteRenderer>()) sprite->sortingOrder = order;
}

void LevelManager_SelectCar::FadeBlurBackdrop(float alpha, float duration) {
    if (Panel_SelectCar* panel = currentPanel())
        if (engine::SpriteRenderer* blur = panel->m_blurSprite.get())
            engine::Tween::alpha(blur, alpha, duration).target(&blur->object());
}

// While the room is their parent, the arrows travel with its vertical slide; DetachArrows lets
// them go when the slide ends.
void LevelManager_SelectCar::ParentArrowsTo(engine::SceneObject* room) {
    if (!room) return;
    for (engine::SkeletonAnimation* arrow : {skeletonArrow1.get(), skeletonArrow2.get()})
        if (arrow) arrow->transform().setParent(&room->transform(), true);
}

void LevelManager_SelectCar::DetachArrows() {
    for (engine::SkeletonAnimation* arrow : {skeletonArrow1.get(), skeletonArrow2.get()})
        if (arrow) arrow->transform().setParent(nullptr, true);
}

// Goes from the driver row to the car view. The state check comes first and the state changes at
// once, so a second call during the move returns without effect. Camera, row, strip and room move
// together over panelMoveDuration, and the end of the row's tween opens the car view.
void LevelManager_SelectCar::EnterChooseCar() {
    if (curState != SelectCarState::chooseDriver) return;
    SetState(SelectCarState::changePanel);
    if (Panel_SelectCar* panel = currentPanel()) SetArrowColor(panel->ReferenceColor());
    setShown(backButton, true);
    setShown(returnButton, false);
    canClickButton = false;
    ifCanDrag = false;
    RefreshStartButtonAnim();
    SetDragSurfaceOrder(-500);
    // The choice is written both to the running game's data and to the saved data, so it holds
    // even if the player never starts the race.
    if (Button_SelectDriver* driver = _curButton.get()) {
        if (MgrData* data = App::Data()) {
            data->driverId = driver->driverId;
            data->driverName = driver->driverName;
        }
        GameData::SaveDriver(driver->driverName, driver->driverId);
    }
    if (CarBtnOrientation* pointer = m_carBtnOrientation.get()) pointer->RefreshPointer();
    FadeBlurBackdrop(0, 0.5f);
    engine::Ref<LevelManager_SelectCar> self(this);
    if (engine::SceneObject* camera = cameraNode.get()) {
        engine::Tween::localPositionY(camera, 0, panelMoveDuration);
        engine::Tween::localPositionZ(camera, -10, panelMoveDuration);
    }
    // The row's tween carries the next step of the transition, so without a row that step is
    // called directly.
    if (engine::SceneObject* panelDriver = trans_PanelDriver.get())
        engine::Tween::localPositionY(panelDriver, -7.15f, panelMoveDuration).onComplete([self] {
            if (LevelManager_SelectCar* m = self.get()) m->OnDriverRowLeft();
        });
    else
        OnDriverRowLeft();
    engine::SceneObject* room = currentRoom();
    // The arrows are attached before the room is set to y -5, so on the first entry they drop from
    // y 0 with it and rise back into place. After a return to the drivers the room is already at
    // -5, and setting it again changes nothing.
    ParentArrowsTo(room);
    if (engine::SceneObject* strip = trans_DragTarget.get()) {
        const engine::Vec3 p = strip->transform().position();
        strip->transform().setPosition({p.x, -5, 0});
        engine::Tween::localPositionY(strip, 0, panelMoveDuration);
    }
    if (room) {
        const engine::Vec3 p = room->transform().position();
        room->transform().setPosition({p.x, -5, p.z});
        engine::Tween::localPositionY(room, 0, panelMoveDuration).onComplete([self] {
            if (LevelManager_SelectCar* m = self.get()) m->DetachArrows();
        });
    }
}

// Opens the car view, or on the first visit leaves that to FirstVisitRoutine. The flag is cleared
// before the routine starts, so the demonstration runs once.
void LevelManager_SelectCar::OnDriverRowLeft() {
    MgrData* data = App::Data();
    if (data && data->isFirstChooseCar) {
        data->isFirstChooseCar = false;
        startRoutine(FirstVisitRoutine());
        return;
    }
    SetState(SelectCarState::chooseCar);
    ifCanDrag = true;
    canClickButton = true;
    ShowBackKeyHandler(true);
}

// Shows that the strip can be moved by sliding it 10 units along x. Dragging and clicking stay off
// for 1.5 s, the 0.5 s pause plus the 1 s slide, so the player cannot move the strip against the
// tween.
engine::Routine LevelManager_SelectCar::FirstVisitRoutine() {
    co_await engine::wait::seconds(0.5);
    if (engine::SceneObject* strip = trans_DragTarget.get())
        engine::Tween::positionX(strip, strip->transform().position().x + 10, 1)
            .ease(engine::Ease::InOutSine);
    co_await engine::wait::seconds(1);
    SetState(SelectCarState::chooseCar);
    ifCanDrag = true;
    canClickButton = true;
    ShowBackKeyHandler(true);
}

// The way back from EnterChooseCar, with the same duration and opposite targets: the camera
// returns to y 1.61 and z -6, room and strip sink to y -5, and the row rises to y 0.21. The back
// key stays off until OnDriverRowBack.
void LevelManager_SelectCar::BackToChooseDriver() {
    if (curState != SelectCarState::chooseCar) return;
    ShowBackKeyHandler(false);
    setShown(backButton, false);
    setShown(returnButton, true);
    ifCanDrag = false;
    canClickButton = false;
    SetState(SelectCarState::changePanel);
    if (CarBtnOrientation* pointer = m_carBtnOrientation.get()) pointer->HidePointer();
    SetDragSurfaceOrder(2000);
    FadeBlurBackdrop(1, 0.5f);
    engine::Ref<LevelManager_SelectCar> self(this);
    if (engine::SceneObject* camera = cameraNode.get()) {
        engine::Tween::localPositionY(camera, 1.61f, panelMoveDuration).ease(engine::Ease::InOutSine);
        engine::Tween::localPositionZ(camera, -6, panelMoveDuration).ease(engine::Ease::InOutSine);
    }
    if (engine::SceneObject* room = currentRoom()) {
        ParentArrowsTo(room);
        engine::Tween::localPositionY(room, -5, panelMoveDuration).onComplete([self] {
            if (LevelManager_SelectCar* m = self.get()) m->DetachArrows();
        });
    }
    if (engine::SceneObject* strip = trans_DragTarget.get())
        engine::Tween::localPositionY(strip, -5, panelMoveDuration);
    if (engine::SkeletonAnimation* start = skeleton_Button.get())
        if (engine::AnimationState* state = start->state()) {
            engine::TrackEntry current = state->getCurrent(0);
            // Set only when another clip is current, since setting it again would restart the loop
            // with a visible jump.
            if (current.empty() || current.animationName() != "triangle")
                state->setAnimation(0, "triangle", true);
        }
    if (engine::SceneObject* panelDriver = trans_PanelDriver.get())
        engine::Tween::localPositionY(panelDriver, 0.21f, panelMoveDuration).onComplete([self] {
            if (LevelManager_SelectCar* m = self.get()) m->OnDriverRowBack();
        });
    else
        OnDriverRowBack();
}

void LevelManager_SelectCar::OnDriverRowBack() {
    SetState(SelectCarState::chooseDriver);
    canClickButton = true;
    ifCanDrag = true;
    ShowBackKeyHandler(true);
}

void LevelManager_SelectCar::Func_EnterSelectDriver() {
    // ifCanDrag is off during the moves between the views, so it also serves as the sign that none
    // is under way.
    if (curState == SelectCarState::chooseCar && ifCanDrag) BackToChooseDriver();
}

void LevelManager_SelectCar::ReturnToTitle() {
    if (curState == SelectCarState::chooseDriver && ifCanDrag) LeaveForTitle();
}

void LevelManager_SelectCar::StartGame() {
    if (curState != SelectCarState::chooseCar) return;
    // Kept so that a refused load can put the menu back exactly where it was.
    const SelectCarState before = curState;
    SetState(SelectCarState::changeLevel);
    MgrData* data = App::Data();
    // Driver and car are stored before the load is asked for, so the next scene finds them in
    // place. They stay stored when the load is refused.
    if (Button_SelectDriver* driver = _curButton.get()) {
        GameData::SaveDriver(driver->driverName, driver->driverId);
        if (data) {
            data->driverName = driver->driverName;
            data->driverId = driver->driverId;
        }
    }
    if (ButtonBase_SelectCar* car = curButton.get()) {
        if (data) data->carName = car->carName;
        GameData::SaveCarButton(car->buttonId, car->roomId);
        if (data) {
            data->roomId = car->roomId;
            data->buttonId = car->buttonId;
        }
    }
    MgrLevel* level = App::Level();
    if (!level ||
        !level->LoadScene(kMapScene, 0.8f, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true)) {
        SetState(before);
        return;
    }
    // Set after LoadScene has accepted, so onFrame watches just those loads that really began.
    leavingTo_ = kMapScene;
    leftFrom_ = before;
    // Earlier fades are ended by their ids first, or two tweens would drive the same volume.
    engine::Tween::killById("bgm");
    engine::Tween::killById("Audio_Car");
    if (engine::AudioSource* bgm = audio_Bgm.get()) engine::Tween::volume(bgm, 0, 0.5f).id("bgm");
    if (engine::AudioSource* car = audio_Car.get()) engine::Tween::volume(car, 0, 0.5f).id("Audio_Car");
}

// Does not test the state itself; ReturnToTitle and OnBackKey do that before the call. A refused
// load restores the state, which is how OnBackKey notices the refusal.
void LevelManager_SelectCar::LeaveForTitle() {
    const SelectCarState before = curState;
    SetState(SelectCarState::changeLevel);
    MgrLevel* level = App::Level();
    if (!level ||
        !level->LoadScene(kTitleScene, 0.8f, SceneLoadMode::LoadingCacheStreamFadeAsync, 0, true, true)) {
        SetState(before);
        return;
    }
    leavingTo_ = kTitleScene;
    leftFrom_ = before;
    engine::Tween::killById("bgm");
    if (engine::AudioSource* bgm = audio_Bgm.get()) engine::Tween::volume(bgm, 0, 0.5f);
    engine::Tween::killById("Audio_Car");
    if (engine::AudioSource* car = audio_Car.get()) engine::Tween::volume(car, 0, 0.5f);
    if (MgrTool* tool = App::Tool()) tool->BlockUiInput(1);
}

void LevelManager_SelectCar::OnBackKey() {
    bool acted = false;
    if (curState == SelectCarState::chooseDriver && ifCanDrag) {
        LeaveForTitle();
        // LeaveForTitle leaves changeLevel standing when the load was accepted and goes back to
        // chooseDriver when it was not. In the second case, and when the key had no effect at all,
        // the entry is added again below.
        acted = curState == SelectCarState::changeLevel;
    } else if (curState == SelectCarState::chooseCar && ifCanDrag) {
        BackToChooseDriver();
    }
    if (acted) return;
    // The handler drops the entry it ran: keep the garage's own.
    if (QuitApp* quit = _quitApp.get()) {
        engine::Ref<LevelManager_SelectCar> self(this);
        quit->AddQuitEvent(&object(), [self] {
            if (LevelManager_SelectCar* m = self.get()) m->OnBackKey();
        });
    }
}

// --- glides and small operations ------------------------------------------------------------------------

namespace {

// Ends the running glide and starts a new one from where the target is now. The curve turns the
// drag's size into a distance and the sign is put back afterwards: with dx -0.8 and a curve value
// of 3 at 0.8, the target moves 3 to the left in 0.5 s. Without a target the result is an empty
// tween.
engine::Tween Glide(engine::Tween& running, engine::SceneObject* target, const engine::Curve& curve,
                    float dx) {
    if (running) running.kill();
    if (!target) return {};
    const float s = dx > 0 ? 1.f : -1.f;
    const float to = target->transform().position().x + s * curve.evaluate(std::abs(dx));
    return engine::Tween::positionX(target, to, 0.5f).ease(engine::Ease::OutSine);
}

}  // namespace

// Matches the member pointer that PressStep takes as fling, so the signature has to stay in step
// with it.
void LevelManager_SelectCar::FlingRooms(float dx) {
    roomFlingTween = Glide(roomFlingTween, trans_DragTarget.get(), m_curveInertance, dx);
}

void LevelManager_SelectCar::FlingDrivers(float dx) {
    driverFlingTween = Glide(driverFlingTween, dragButtonPanel_SelectDriver.get(), m_curveInertance, dx);
}

// Brings both tracks of the start button back to their loops, and leaves a track alone that
// already plays the right clip, so its loop is not restarted.
void LevelManager_SelectCar::RefreshStartButtonAnim() {
    if (!modelsLoading) return;
    engine::SkeletonAnimation* start = skeleton_Button.get();
    engine::AnimationState* state = start ? start->state() : nullptr;
    if (!state) return;
    const std::pair<int, const char*> tracks[] = {{0, "triangle"}, {1, "turn_triangle"}};
    for (const auto& [track, name] : tracks) {
        engine::TrackEntry current = state->getCurrent(track);
        if (current.empty() || current.animationName() != name) state->setAnimation(track, name, true);
    }
}

// Both tests are needed: canClickButton is already true while the row is still sliding in, and the
// click guard turns it off for a moment within chooseDriver.
bool LevelManager_SelectCar::CanClickDriver() const {
    return canClickButton && curState == SelectCarState::chooseDriver;
}

// Brings the volume down to 0 in half a second and does not stop the source.
void LevelManager_SelectCar::FadeOutDriverVoice() {
    if (engine::AudioSource* voice = driverVoice_.get()) engine::Tween::volume(voice, 0, 0.5f);
}

}  // namespace game
