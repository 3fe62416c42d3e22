/*
 * Takes photos as a chain of routines and later shows them for throwing away. TakePhoto starts
 * CapturePhoto, which waits for its turn, plays the flash, renders through RenderCameraToTexture,
 * stores the result with AddPhoto and hands over to PreviewSteps. capturing_ keeps captures one at
 * a time, while previewing_ marks a preview that a new capture may cut short. ShowPhotoWall sets
 * wallStarted_, which closes the slots; from then on DiscardPhoto shrinks photos, and an empty
 * list leads to LeaveRace. onStart must run first, since it publishes mInstance and fills the
 * references.
 */
#include "race/photos/jirping.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/data/FireBaseAnalytic.h"
#include "core/resources/MgrPrefab.h"
#include "core/scenes/MgrLevel.h"
#include "core/ui/AppUIButton.h"
#include "platform/anim/rotation_tween.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/device/device.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "race/photos/DragPicture.h"
#include "race/setup/PlayerMark.h"
#include "race/setup/RaceHelpers.h"

namespace game {

void jirping::declareFields(engine::Fields<jirping>& f) {
    f("image", &jirping::image);
    f("previewMove", &jirping::previewMove);
    f("previewScale", &jirping::previewScale);
    f("flashTween", &jirping::flashTween);
    f("photoFrame", &jirping::photoFrame);
    f("_ExpName", &jirping::_ExpName);
    f("PictureContains", &jirping::PictureContains);
    f("shutterSounds", &jirping::shutterSounds);
}

void jirping::onStart() {
    mInstance = this;
    if (engine::ui::Texture* img = image.get()) {
        if (!previewMove) previewMove = img->object().get<engine::PositionTween>();
        if (!previewScale) previewScale = img->object().get<engine::ScaleTween>();
        if (!photoFrame)
            if (engine::Transform* kuang = img->transform().find("Kuang")) photoFrame = &kuang->object();
    }
    if (!flashTween) flashTween = object().getInChildren<engine::AlphaTween>(true);

    if (engine::Camera* cam = engine::Camera::main()) {
        // Photos cover the whole screen, so the preview, its frame and the slots take the camera's
        // aspect to show them unstretched.
        float aspect = cam->aspect();
        if (image) image->setAspectRatio(aspect);
        if (photoFrame)
            if (auto* widget = photoFrame->get<engine::ui::Widget>()) widget->setAspectRatio(aspect);
        if (PictureContains)
            for (auto* texture : PictureContains->getAllInChildren<engine::ui::Texture>(true))
                texture->setAspectRatio(aspect);
    }
    if (engine::AlphaTween* flash = flashTween.get()) {
        if (auto* renderer = flash->object().get<engine::Renderer>()) renderer->sortingOrder = 150;
        if (auto* widget = flash->object().get<engine::ui::Widget>()) widget->setDepth(150);
    }
    if (!image) engine::log::error("jirping: no image; captures show no preview");
    if (!PictureContains) engine::log::error("jirping: no PictureContains; photos are not stored");
    PrepareTexture();
}

void jirping::TakePhoto() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) {
        engine::log::error("jirping: no main camera; no photo taken");
        return;
    }
    engine::Rect rect{0, 0, static_cast<float>(engine::Device::screenWidth()),
                      static_cast<float>(engine::Device::screenHeight())};
    startRoutine(CapturePhoto(cam, rect));
}

void jirping::EndPreview() {
    if (!previewing_) return;
    stopRoutine(preview_);
    previewing_ = false;
    // The next preview slides and grows from the start, wherever this one was cut short.
    for (engine::TweenComponent* t : {static_cast<engine::TweenComponent*>(previewMove.get()),
                                      static_cast<engine::TweenComponent*>(previewScale.get())}) {
        if (!t) continue;
        // PreviewSteps may have left previewMove playing in reverse, so the direction goes back to
        // forward before the reset.
        t->direction = 1;
        t->resetToBeginning();
        t->setEnabled(false);
    }
    // PreviewSteps shortens this to 0.2 s for the way back; left so, the next slide would take 0.2
    // s instead of 1 s.
    if (previewMove) previewMove->duration = 1;
}

engine::Routine jirping::CapturePhoto(engine::Ref<engine::Camera> camera, engine::Rect rect) {
    EndPreview();
    PrepareTexture();
    // A second capture waits here until the earlier one clears the flag, which it does before its
    // preview starts.
    co_await engine::wait::until([this] { return !capturing_; });
    capturing_ = true;
    // Clears the flag also when the routine's frame is destroyed at one of the waits below, so
    // that later captures do not wait for ever.
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{capturing_};

    co_await engine::wait::endOfFrame();
    // Called again because the capture waited for above may have begun its own preview after the
    // first call.
    EndPreview();
    float flashSeconds = 0;
    if (engine::AlphaTween* flash = flashTween.get()) {
        flash->resetToBeginning();
        flash->playForward();
        flashSeconds = flash->duration;
    }
    if (!shutterSounds.empty())
        race::PlayAudio(shutterSounds[static_cast<size_t>(
            engine::Random::range(0, static_cast<int>(shutterSounds.size())))]);
    // The picture is taken only after the flash has had its full duration; with no flash tween the
    // wait is 0 s.
    co_await engine::wait::seconds(flashSeconds);

    engine::SceneObject* mark = nullptr;
    // The player's mark is switched off before the render is queued and back on after the pixels
    // are read, which keeps it out of the photo.
    if (PlayerMark* m = engine::findFirst<PlayerMark>()) {
        mark = &m->object();
        mark->setActive(false);
    }
    int w = static_cast<int>(rect.width);
    int h = static_cast<int>(rect.height);
    // Made ahead (at start and after each photo), so the capture frame only copies pixels.
    std::shared_ptr<engine::Texture2D> texture = std::move(nextTexture_);
    // Also the path for captures with full slots or after the wall has begun, when PrepareTexture
    // makes nothing.
    if (!texture || texture->width() != w || texture->height() != h)
        texture = engine::Texture2D::create(w, h, engine::TextureFormat::RGB24, false);
    // Taken from the Ref only now, as the camera may have gone during the waits.
    engine::Camera* cam = camera.get();
    if (texture && cam) {
        texture->filterMode = engine::FilterMode::Point;
        co_await RenderCameraToTexture(camera, rect, texture);
        if (image) image->setMainTexture(texture);
        AddPhoto(texture);
    } else {
        engine::log::error("jirping: the capture could not be made (no camera or a bad screen size)");
    }
    if (photoFrame) photoFrame->setActive(true);
    engine::Time::setTimeScale(1);
    if (previewScale) previewScale->resetToBeginning();
    if (previewMove) previewMove->playForward();
    if (previewScale) previewScale->playForward();
    if (mark) mark->setActive(true);
    // Cleared before the preview starts, so a waiting capture can go on and cut the preview short.
    capturing_ = false;
    previewing_ = true;
    preview_ = startRoutine(PreviewSteps());
}

// Shows the photo for 1 s, then clears the image and plays the move back in 0.2 s. If EndPreview
// stops it at a wait, the lines after that wait do not run, so EndPreview itself restores the
// duration and CapturePhoto calls PrepareTexture.
engine::Routine jirping::PreviewSteps() {
    co_await engine::wait::seconds(1);
    if (image) image->setMainTexture(nullptr);
    if (photoFrame) photoFrame->setActive(false);
    if (engine::PositionTween* move = previewMove.get()) {
        move->duration = 0.2f;
        move->playReverse();
        move->object().transform().setLocalScale({1, 1, 1});
    }
    co_await engine::wait::seconds(0.2);
    if (previewMove) previewMove->duration = 1;
    previewing_ = false;
    PrepareTexture();
}

void jirping::PrepareTexture() {
    // Full slots (photoCount 3) or a begun wall mean no more stored photos, so nothing is made
    // ahead; a texture that already has the screen's size is kept.
    if (wallStarted_ || photoCount > 2) return;
    int w = engine::Device::screenWidth(), h = engine::Device::screenHeight();
    if (w <= 0 || h <= 0 || (nextTexture_ && nextTexture_->width() == w && nextTexture_->height() == h))
        return;
    nextTexture_ = engine::Texture2D::create(w, h, engine::TextureFormat::RGB24, false);
}

engine::Routine jirping::RenderCameraToTexture(engine::Ref<engine::Camera> camera, engine::Rect rect,
                                               std::shared_ptr<engine::Texture2D> texture) {
    const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    // Gives the temporary target back on each way out, the co_return and the destruction of the
    // frame at the wait included.
    struct Target {
        std::shared_ptr<engine::RenderTexture> t;
        ~Target() {
            if (t) engine::RenderTarget::release(t);
        }
    } target{engine::RenderTarget::acquireTemporary(w, h)};
    engine::Camera* cam = camera.get();
    if (!target.t || !cam) {
        engine::log::error("jirping: no render target of " + std::to_string(w) + " x " + std::to_string(h));
        co_return;
    }
    // This frame's render pass draws the capture with the other cameras; the pixels are read after it.
    engine::RenderSystem& render = engine::RenderSystem::current();
    render.queueCapture(*cam, target.t);
    co_await engine::wait::endOfFrame();
    if (render.finishCapture(target.t.get())) {
        texture->readPixels(target.t.get(), engine::Rect{0, 0, rect.width, rect.height}, 0, 0);
        texture->apply();
    }
}

void jirping::AddPhoto(const std::shared_ptr<engine::Texture2D>& texture) {
    if (wallStarted_ || photoCount > 2) return;
    // photoCount is the index of the next free slot: at 1 the photo goes to the second child. It
    // is not lowered when photos are discarded, unlike the size of photos.
    engine::Transform* slot = PictureContains ? PictureContains->transform().child(photoCount) : nullptr;
    if (!slot) {
        engine::log::error("jirping: no photo slot " + std::to_string(photoCount));
        return;
    }
    if (auto* widget = slot->object().get<engine::ui::Texture>()) {
        widget->setMainTexture(texture);
        photos.push_back(widget);
    }
    if (auto* drag = slot->object().get<DragPicture>()) m_dragPictures.push_back(drag);
    ++photoCount;
}

engine::Routine jirping::ShowPhotoWall() {
    engine::Ref<jirping> self = this;
    // Set before the first wait, so a capture that ends during the 5 s cannot fill a slot hidden
    // below. With photoCount 1, children 1 and 2 are hidden.
    wallStarted_ = true;
    if (PictureContains)
        for (int i = photoCount; i < kSlots; ++i)
            if (engine::Transform* slot = PictureContains->transform().child(i))
                slot->object().setActive(false);
    co_await engine::wait::seconds(5);
    // Members are out of reach once the wall is gone, so self is tested after each wait before
    // they are used.
    if (!self) co_return;
    if (MgrPrefab* prefab = App::Prefab()) prefab->MaybeAskForReview();
    if (photos.empty()) {
        LeaveRace(1);
        co_return;
    }
    if (image) image->object().setActive(false);
    if (engine::AlphaTween* flash = flashTween.get()) {
        flash->from = 0;
        flash->to = 0.3f;
        flash->resetToBeginning();
        flash->playForward();
        co_await engine::wait::seconds(flash->duration);
        if (!self) co_return;
    }
    if (engine::SceneObject* strip = PictureContains.get()) {
        engine::Vec3 p = strip->transform().localPosition();
        engine::PositionTween::begin(strip, 0.2f, {p.x, 0, 0});
    }
    race::PlayAudio("photo_slide");
}

engine::Routine jirping::DiscardPhoto(engine::Ref<engine::ui::Texture> photo) {
    if (!photo) co_await engine::wait::nextFrame();
    // A photo is thrown once: it is erased from photos below, so another call with it finds
    // nothing to move.
    auto it = std::find(photos.begin(), photos.end(), photo);
    if (photo && it != photos.end()) {
        race::PlayAudio("photo_disapear");
        engine::SceneObject* o = &photo->object();
        float x = static_cast<float>(engine::Random::range(-500, 500));
        engine::PositionTween::begin(o, 0.5f, {x, -1000, 0});
        float angle = static_cast<float>(engine::Random::range(-45, 45));
        engine::RotationTween::begin(o, 0.5f, angle);
        photos.erase(it);
    }
    co_await engine::wait::seconds(0.3);
    // Throwing the last photo leaves the race 0.3 s into its 0.5 s fall.
    if (photos.empty()) LeaveRace(0);
}

void jirping::RefreshPhotoDepths() {
    int n = static_cast<int>(m_dragPictures.size());
    // The front of the list gets the greatest offset: three photos get 150, 100 and 50.
    for (int i = 0; i < n; ++i)
        if (DragPicture* p = m_dragPictures[static_cast<size_t>(i)].get()) p->SetDepthOffset((n - i) * 50);
}

void jirping::BringPhotoToFront(DragPicture* picture) {
    auto it = std::find(m_dragPictures.begin(), m_dragPictures.end(), engine::Ref<DragPicture>(picture));
    if (it == m_dragPictures.end()) return;
    // Swaps the photo step by step to the front, which keeps the order of the others: A, B, C with
    // C picked becomes A, C, B and then C, A, B.
    for (; it != m_dragPictures.begin(); --it) std::iter_swap(it, it - 1);
}

void jirping::LeaveRace(float delay) {
    FireBaseAnalytic::LogEvent(_ExpName);
    for (AppUIButton* button : engine::findAll<AppUIButton>(true)) {
        engine::Transform* parent = button->transform().parent();
        if (parent && parent->object().name() == "Return")
            for (auto* collider : button->object().getAll<engine::Collider>()) collider->setEnabled(false);
    }
    if (MgrLevel* level = App::Level())
        level->LoadSceneWhenFree(*this, kGarageScene, delay, SceneLoadMode::LoadingCacheStreamFadeAsync, 0,
                                 true, true);
    photos.clear();
}

}  // namespace game
