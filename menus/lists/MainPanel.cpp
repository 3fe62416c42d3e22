/*
 * Places the scene list's panel, lets it be dragged sideways and remembers where it was left.
 * onStart runs a routine that starts the music, waits for the end of the frame, works out the two
 * end positions and then subscribes to press and drag events. canDrag gates both handlers, and the
 * tween fetched during setup carries the panel back after a release. The position passes between
 * visits through MgrData: onDisable stores it and SetUpPanel reads it.
 */
#include "menus/lists/MainPanel.h"

#include <algorithm>
#include <sstream>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/data/MgrData.h"
#include "core/tools/MgrTool.h"
#include "platform/anim/position_tween.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/ui/event_camera.h"
#include "platform/ui/listener.h"

namespace game {

namespace {

void SetMainCameraInput(bool on) {
    engine::Camera* camera = engine::Camera::main();
    engine::ui::EventCamera* input = camera ? camera->object().get<engine::ui::EventCamera>() : nullptr;
    if (input) input->setEnabled(on);
}

// Stream formatting drops trailing zeros: 0.5 gives "0.5", where std::to_string would give
// "0.500000".
std::string Text(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

void MainPanel::declareFields(engine::Fields<MainPanel>& f) {
    f("_PlanelLeftDis", &MainPanel::_PlanelLeftDis);
    f("_PlanelRightDis", &MainPanel::_PlanelRightDis);
    f("_LeftTr", &MainPanel::_LeftTr);
    f("_RightTr", &MainPanel::_RightTr);
    f("_CenterPos", &MainPanel::_CenterPos);
    f("_SlowDis", &MainPanel::_SlowDis);
    f("_MoveTime", &MainPanel::_MoveTime);
    f("_MoveRatio", &MainPanel::_MoveRatio);
    f("_Delay", &MainPanel::_Delay);
    f("isClick", &MainPanel::isClick);
    f("canDrag", &MainPanel::canDrag);
}

void MainPanel::onStart() { startRoutine("PanelStart", PanelStart()); }

engine::Routine MainPanel::PanelStart() {
    PlayMusic();
    co_await engine::wait::endOfFrame();
    SetUpPanel();
    // A second run of the routine places the panel again but must not add the handlers twice, or
    // one drag event would move the panel two steps.
    if (subscribed_) co_return;
    subscribed_ = true;
    engine::ui::Listener* listener = engine::ui::Listener::get(&object());
    engine::Ref<MainPanel> self(this);
    listener->onPressEvent.add([self](engine::SceneObject* sender, bool pressed) {
        if (self) self->OnPanelPress(sender, pressed);
    });
    listener->onDragEvent.add([self](engine::SceneObject* sender, engine::Vec2 delta) {
        if (self) self->OnPanelDrag(sender, delta);
    });
}

void MainPanel::PlayMusic() {
    if (MgrAudio* audio = App::Audio())
        musicSource = audio->PlayAudio("loop10_you-got-this", true, 1, 1, nullptr, false);
}

void MainPanel::SetUpPanel() {
    springTween = object().get<engine::PositionTween>();
    if (!springTween) springTween = object().add<engine::PositionTween>();
    // With _LeftTr at x 300 and _PlanelLeftDis 20, offestLeft is 320; with _RightTr at x -300 and
    // _PlanelRightDis 20, offestRight is -320. A bound object that is not set counts as x 0.
    offestLeft = (_LeftTr ? _LeftTr->transform().localPosition().x : 0) + _PlanelLeftDis;
    offestRight = (_RightTr ? _RightTr->transform().localPosition().x : 0) - _PlanelRightDis;
    engine::Transform& t = transform();
    MgrData* data = App::Data();
    if (data && data->_isCameraMove) {
        // Cleared before the choice below, so the request for a pan is used up even when the panel
        // ends up centred.
        data->_isCameraMove = false;
        if (offestLeft > offestRight) {
            t.setLocalPosition({offestRight, 0, 0});
            SetMainCameraInput(false);
            engine::Ref<MainPanel> self(this);
            if (MgrTool* tool = App::Tool())
                tool->DelayCall(_Delay, [self] {
                    if (self) self->PanToLeft();
                });
        } else {
            Centre();
        }
    } else if (offestLeft > offestRight) {
        // A kept position counts only strictly between the ends. One saved during an overhang, say
        // x 340 with offestLeft 320, makes the panel start at offestLeft.
        const engine::Vec2 kept = data ? data->_CureentPos : engine::Vec2{};
        if (kept.x > offestRight && kept.x < offestLeft)
            t.setLocalPosition({kept.x, kept.y, 0});
        else
            t.setLocalPosition({offestLeft, 0, 0});
        canDrag = true;
    } else {
        Centre();
    }
    const engine::Vec3 p = t.localPosition();
    App::Log("offestLeft" + Text(offestLeft));
    App::Log("offestRight" + Text(offestRight));
    App::Log("offest(" + Text(p.x) + ", " + Text(p.y) + ", " + Text(p.z) + ")");
}

void MainPanel::Centre() {
    canDrag = false;
    transform().setLocalPosition(_CenterPos);
}

// The end of the pan is timed by a delayed call of the same _MoveTime, not reported by the tween.
void MainPanel::PanToLeft() {
    engine::PositionTween::begin(&object(), _MoveTime, {offestLeft, 0, 0});
    engine::Ref<MainPanel> self(this);
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(_MoveTime, [self] {
            if (self) self->FinishPan();
        });
}

void MainPanel::FinishPan() {
    canDrag = true;
    SetMainCameraInput(true);
    // SpringTo sets no duration of its own, so the springs after a pan run with this one.
    if (engine::PositionTween* tween = springTween.get()) tween->duration = 0.2f;
}

void MainPanel::SpringTo(float x) {
    engine::PositionTween* tween = springTween.get();
    if (!tween) return;
    // Read anew for each spring, since drags have moved the panel since the last one.
    tween->from = transform().localPosition();
    tween->to = {x, 0, 0};
    tween->direction = 1;
    tween->resetToBeginning();
    tween->playForward();
}

void MainPanel::OnPanelPress(engine::SceneObject*, bool pressed) {
    // Only a release springs the panel, and one let go between the ends stays where it is.
    if (pressed || !canDrag) return;
    const float x = transform().localPosition().x;
    if (x > offestLeft)
        SpringTo(offestLeft);
    else if (x < offestRight)
        SpringTo(offestRight);
}

void MainPanel::OnPanelDrag(engine::SceneObject*, engine::Vec2 delta) {
    if (!canDrag) return;
    engine::Transform& t = transform();
    // Caps the speed of fast swipes: a delta of 10 is cut to 2 and, at a ratio of 0.3, moves the
    // panel 0.6 units.
    const float dx = std::clamp(delta.x, -2.f, 2.f) * _MoveRatio;
    t.setLocalPosition(t.localPosition() + engine::Vec3{dx, 0, 0});
    const float x = t.localPosition().x;
    const float slow = static_cast<float>(_SlowDis);
    // The panel may overhang either end by _SlowDis. With offestLeft 320 and 50 it stops at 370,
    // and the release springs it back to 320.
    if (x >= offestLeft + slow)
        t.setLocalPosition({offestLeft + slow, 0, 0});
    else if (x <= offestRight - slow)
        t.setLocalPosition({offestRight - slow, 0, 0});
}

void MainPanel::onDisable() {
    const engine::Vec3 p = transform().localPosition();
    if (MgrData* data = App::Data()) data->_CureentPos = {p.x, p.y};
}

}  // namespace game
