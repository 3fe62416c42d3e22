#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/AppUIButton.h"
#include "core/ui/QuitApp.h"
#include "menus/garage/ButtonBase_SelectCar.h"
#include "menus/garage/ButtonTrigger.h"
#include "menus/garage/Button_SelectDriver.h"
#include "menus/garage/CarBtnOrientation.h"
#include "menus/garage/Car_SelectCar.h"
#include "menus/garage/DragPanel.h"
#include "menus/garage/Panel_SelectCar.h"
#include "menus/garage/SelectCarState.h"
#include "platform/anim/curve.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/base/color.h"
#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

// The garage "selectcarnew2": the driver row first, then the car rooms; runs the moves between them, loads
// the models at the start, rotates the music, inserts the seasonal drivers, answers the back key and stores
// the choice. Stored ids outside their arrays become 0 (with a log line), missing model templates keep the
// models shown, a missing music clip stops the rotation, and a refused scene load changes nothing.
//
// Kept as they are: the start model is not the room's curCar and goes at the first slide's end.
class LevelManager_SelectCar : public engine::ComponentT<LevelManager_SelectCar> {
   public:
    static constexpr float kStripSpacing = 17.285f;
    static constexpr const char* kMapScene = "selectscenenew";
    static constexpr const char* kTitleScene = "title";

    bool modelsLoading = false;
    engine::Ref<engine::SceneObject> cameraNode;
    float panelMoveDuration = 0.5f;
    engine::Ref<ButtonBase_SelectCar> curButton;
    engine::Ref<Button_SelectDriver> _curButton;
    bool canClickButton = true;
    engine::Ref<DragPanel> dragPanel;
    engine::Ref<engine::SceneObject> trans_PanelDriver;
    SelectCarState curState = SelectCarState::changePanel;
    int32_t curRoomIndex = 0;
    bool ifCanDrag = true;
    engine::Ref<engine::SceneObject> trans_DragTarget;
    engine::Tween roomFlingTween;
    engine::Tween driverFlingTween;
    engine::Curve m_curveInertance;
    engine::Ref<engine::SceneObject> m_transRoomsParent;
    engine::Tween roomSlideTween;
    float m_moveLength = 0;
    int32_t fromRoom = -1;
    int32_t toRoom = -1;
    int32_t rightRoom = -1;
    int32_t leftRoom = -1;
    std::vector<engine::Ref<engine::SceneObject>> _rooms;
    std::vector<engine::Ref<Panel_SelectCar>> _panels;
    std::vector<engine::Ref<ButtonTrigger>> _carButtonTriggers;
    engine::Color animColor = engine::Color::white();
    engine::Ref<engine::SkeletonAnimation> skeletonArrow1;
    engine::Ref<engine::SkeletonAnimation> skeletonArrow2;
    float m_roomMoveTimer = 0;
    float m_roomMoveDuration = 0.3f;
    engine::Ref<engine::SceneObject> dragButtonPanel_SelectDriver;
    std::vector<engine::Ref<Button_SelectDriver>> driverButtons;
    engine::Ref<engine::SkeletonAnimation> skeleton_Button;
    std::vector<engine::Ref<engine::SkeletonAnimation>> skeletons;
    std::vector<float> times;
    engine::Ref<Car_SelectCar> curSelectCar;
    engine::Ref<engine::SceneObject> curGoCar;
    engine::Ref<engine::SceneObject> curGoDriver;
    engine::Ref<engine::SceneObject> m_preGoDriver;
    engine::Ref<engine::SceneObject> m_preGoCar;
    bool driverLoaded = false;
    bool carLoaded = false;
    engine::Ref<AppUIButton> backButton;
    engine::Ref<AppUIButton> returnButton;
    bool playMusic = true;
    std::string musicPrefix = "bgm_choose_car_";
    engine::Ref<engine::AudioSource> audio_Bgm;
    std::string carSoundName = "car_engine_01";
    engine::Ref<engine::AudioSource> audio_Car;
    engine::Ref<engine::SceneObject> musicObject;
    std::string musicName;
    int32_t musicIndex = 1;
    float musicLength = 0;
    float musicStartTime = 0;
    engine::Ref<engine::SceneObject> m_curPressDownButton;
    std::vector<engine::Ref<ButtonTrigger>> m_driverTriggers;
    bool halloweenActive = false;
    bool xmasActive = false;
    engine::Ref<ButtonTrigger> m_buttonTriggerHalloween;
    engine::Ref<ButtonTrigger> m_buttonTriggerXmas;
    engine::Ref<QuitApp> _quitApp;
    engine::Ref<CarBtnOrientation> m_carBtnOrientation;

    static void declareFields(engine::Fields<LevelManager_SelectCar>& f);

    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    // Every state change goes through here (the edge pointer keeps a copy).
    void SetState(SelectCarState state);

    void EnterChooseCar();
    void StartGame();
    void BackToChooseDriver();
    void Func_EnterSelectDriver();
    void ReturnToTitle();
    void ChangeRoom(int32_t room, ButtonBase_SelectCar* previousButton, SelectCarState endState);
    void SlideToRoom(int32_t room, bool fromLeft, SelectCarState endState);
    void ChangeCar(const std::string& carName);
    void ChangeDriver(const std::string& driverName);
    void FlingRooms(float dx);
    void FlingDrivers(float dx);
    void RefreshStartButtonAnim();
    bool CanClickDriver() const;
    void FadeOutDriverVoice();
    engine::AudioSource* driverVoice() const { return driverVoice_.get(); }
    void setDriverVoice(engine::AudioSource* source) { driverVoice_ = source; }

    void AddSeasonDriver(const std::string& activityName);
    void OnBackKey();
    void BlendRooms();

    // Part of the rooms: the common placing of a new car model, and the start callbacks.
    void OnStartCarLoaded(engine::SceneObject* model);
    void OnStartDriverLoaded(engine::SceneObject* model);

    // Cancels the press of the object pressed last (none or gone: nothing).
    void CancelLastPress();
    Panel_SelectCar* currentPanel() const;
    engine::SceneObject* currentRoom() const;
    // The smaller of the three room arrays' lengths.
    int roomCount() const;

   private:
    void RegisterBackKey();
    void ShowBackKeyHandler(bool on);
    void LeaveForTitle();
    void LoadBackdrops(int room);
    void PlaceCarModel(engine::SceneObject* model);
    void SeatDriver(engine::SceneObject* driver);
    void OnCarReplaced(engine::SceneObject* model);
    void OnDriverReplaced(engine::SceneObject* model);
    void OnRoomSlideDone(int previous, SelectCarState endState);
    void OrderSlidingRooms();
    void StartMusic();
    void PlayMusicClip();
    void ParentArrowsTo(engine::SceneObject* room);
    void DetachArrows();
    void SetDragSurfaceOrder(int order);
    void FadeBlurBackdrop(float alpha, float duration);
    void SetArrowColor(engine::Color color);
    void OnDriverRowShown();
    void OnDriverRowLeft();
    void OnDriverRowBack();
    int StoredIndex(const char* key, int value, int count) const;
    // Whether a template exists, with the "no model" line when it does not.
    static bool HasModel(const std::string& name);
    engine::Routine LoadModelsRoutine();
    engine::Routine FirstVisitRoutine();
    engine::Routine WaitForCar();
    engine::Routine WaitForDriver();

    engine::Ref<engine::AudioSource> driverVoice_;
    bool musicStopped_ = false;
    // A load asked for and the state it left: a load the loader gives up on goes back there.
    const char* leavingTo_ = nullptr;
    SelectCarState leftFrom_ = SelectCarState::chooseDriver;
    int seasonsInserted_ = 0;
};

}  // namespace game
