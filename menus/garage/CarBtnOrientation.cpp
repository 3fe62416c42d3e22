/*
 * Watches the frame sprite of the chosen car's button and shows or hides the edge pointer when
 * that frame leaves or enters view. The per-frame check acts on changes alone, comparing the
 * frame's visibility with the remembered isVisible. A tap slides the strip until the button is
 * centred and selects the car; isCentering holds the check off until the slide ends. Showing and
 * hiding both tween this object's scale, so each kills the running tween first.
 */
#include "menus/garage/CarBtnOrientation.h"

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/tools/MgrTool.h"
#include "menus/garage/ButtonBase_SelectCar.h"
#include "platform/anim/tween.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"

namespace game {

void CarBtnOrientation::declareFields(engine::Fields<CarBtnOrientation>& f) {
    f("btnsMovePlane", &CarBtnOrientation::btnsMovePlane);
    f("lastBtnTrs", &CarBtnOrientation::lastBtnTrs);
    f("shadowSpr", &CarBtnOrientation::shadowSpr);
    f("kuangSpr", &CarBtnOrientation::kuangSpr);
    f("carSpr", &CarBtnOrientation::carSpr);
}

void CarBtnOrientation::onCreate() {
    // Taken at 85% of the view width; PlaceAtEdge negates x for the left side, which fits a view
    // centred on x = 0.
    if (engine::Camera* camera = engine::Camera::main())
        edgePoint = camera->viewportToWorldPoint({0.85f, 0, -camera->transform().position().z});
}

void CarBtnOrientation::onStart() {
    // The arrows are found by child order, so child 1 must stay the left arrow and child 2 the
    // right one.
    if (engine::Transform* left = transform().child(1)) leftArrow = &left->object();
    if (engine::Transform* right = transform().child(2)) rightArrow = &right->object();
    spr = TargetFrame();
}

engine::SpriteRenderer* CarBtnOrientation::TargetFrame() const {
    ButtonBase_SelectCar* target = lastBtnTrs.get();
    return target ? target->iconFrame.get() : nullptr;
}

void CarBtnOrientation::onFrame() {
    // During centring the button may come into view early; without this check the pointer would be
    // hidden in the middle of the slide.
    if (curState != SelectCarState::chooseCar || isCentering) return;
    engine::SpriteRenderer* watched = spr.get();
    if (!watched) return;
    if (watched->isVisible()) {
        if (!isVisible) {
            isVisible = true;
            HidePointer();
        }
    } else if (isVisible) {
        isVisible = false;
        PlaceAtEdge();
    }
}

void CarBtnOrientation::PlaceAtEdge() {
    ButtonBase_SelectCar* target = lastBtnTrs.get();
    if (!target) return;
    const float x = target->transform().position().x;
    // The sign of the target's x picks the side: at -12 the pointer goes to -edgePoint.x with the
    // left arrow on, and at 0 it counts as right.
    transform().setPosition({x >= 0 ? edgePoint.x : -edgePoint.x, 0.1f, 0});
    if (engine::SceneObject* left = leftArrow.get()) left->setActive(x < 0);
    if (engine::SceneObject* right = rightArrow.get()) right->setActive(x >= 0);
    engine::Tween::killByTarget(&object());
    engine::Ref<CarBtnOrientation> self(this);
    engine::Tween::localScale(&object(), {kShownScale, kShownScale, kShownScale}, 0.4f)
        .ease(engine::Ease::OutElastic)
        .onComplete([self] {
            // Taps are accepted once the pointer has grown to full size; HidePointer turns them
            // off before it shrinks.
            if (CarBtnOrientation* p = self.get()) p->SetTappable(true);
        });
}

void CarBtnOrientation::SetTappable(bool on) {
    if (engine::Collider* c = object().get<engine::Collider>()) c->setEnabled(on);
}

void CarBtnOrientation::ShowPointer() {
    // The target may have changed since the last call, so its frame is fetched again before its
    // visibility is tested.
    spr = TargetFrame();
    engine::SpriteRenderer* watched = spr.get();
    if (watched && watched->isVisible()) return;
    PlaceAtEdge();
}

void CarBtnOrientation::HidePointer() {
    SetTappable(false);
    engine::Tween::killByTarget(&object());
    engine::Tween::localScale(&object(), {0, 0, 0}, 0.2f).ease(engine::Ease::OutQuint);
}

void CarBtnOrientation::RefreshPointer() {
    engine::SpriteRenderer* watched = spr.get();
    if (!watched) return;
    // While the rooms are still coming in nothing of the strip is in sight yet: the per-frame check decides
    // once they take input.
    if (curState != SelectCarState::chooseCar) {
        // Remembering the frame as visible makes the first check in chooseCar treat a hidden frame
        // as a change and bring the pointer in.
        isVisible = true;
        return;
    }
    if (!watched->isVisible()) {
        isVisible = false;
        ShowPointer();
    } else {
        isVisible = true;
    }
}

void CarBtnOrientation::SetSprites(engine::SpriteRenderer* shadow, engine::SpriteRenderer* frame,
                                   engine::SpriteRenderer* car, engine::Vec3 carLocalPos) {
    spr = TargetFrame();
    if (engine::SpriteRenderer* s = shadowSpr.get()) s->sprite = shadow ? shadow->sprite : nullptr;
    if (engine::SpriteRenderer* k = kuangSpr.get()) {
        k->sprite = frame ? frame->sprite : nullptr;
        // Without a car picture the frame is drawn at 0.824 of its size, otherwise at full size.
        const float scale = car ? 1.f : kNoCarFrameScale;
        k->transform().setLocalScale({scale, scale, scale});
    }
    if (engine::SpriteRenderer* c = carSpr.get()) {
        c->sprite = car ? car->sprite : nullptr;
        c->transform().setLocalPosition(carLocalPos);
    }
}

void CarBtnOrientation::OnClick() {
    if (curState != SelectCarState::chooseCar) return;
    ButtonBase_SelectCar* target = lastBtnTrs.get();
    engine::SceneObject* plane = btnsMovePlane.get();
    if (!target || !plane) return;
    isCentering = true;
    if (MgrAudio* audio = App::Audio()) audio->PlayMultAudio("click_card_release", 1, 1, false);
    if (MgrTool* tool = App::Tool()) {
        tool->PunchScale(&object(), 0, false);
        tool->BlockUiInput(0.5f);
    }
    engine::Transform* parent = target->transform().parent();
    // The plane's target x cancels the offsets of room and button: with the room at 17.285 and the
    // button at 3 it is -20.285, which brings the button to 0. This counts on the room lying
    // directly under an unscaled plane.
    const float to = -(parent ? parent->localPosition().x : 0.f) - target->transform().localPosition().x;
    engine::Ref<CarBtnOrientation> self(this);
    engine::Tween::positionX(plane, to, 0.5f).onComplete([self] {
        if (CarBtnOrientation* p = self.get()) p->OnCentreDone();
    });
    target->SelectCarButton();
}

// isVisible is left alone here; the next check in chooseCar brings it into line with the frame.
void CarBtnOrientation::OnCentreDone() {
    isCentering = false;
    HidePointer();
}

}  // namespace game
