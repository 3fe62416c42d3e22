/*
 * Plays the sprite's atlas images as an animation. RebuildFrames collects the matching names, Play
 * picks the first frame and starts the delay, and Tick adds up frame time and moves frameIndex
 * until the end of the list. ShowName is the one place that writes the image to the sprite, and it
 * checks the index first. Visibility is separate from playback: it is only the sprite's alpha, so
 * a hidden animation can go on running.
 */
#include "core/tools/SpriteAnimation.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/scene/scene_object.h"
#include "platform/time/clock.h"
#include "platform/time/routine.h"

namespace game {
namespace {

engine::Routine showAfter(engine::Ref<SpriteAnimation> self, float seconds) {
    co_await engine::wait::seconds(seconds);
    // The Ref is asked again after the wait, because the component may have gone in the meantime.
    if (SpriteAnimation* s = self.get()) s->Show();
}

}  // namespace

void SpriteAnimation::declareFields(engine::Fields<SpriteAnimation>& f) {
    f("m_Delay", &SpriteAnimation::m_Delay);
    f("m_Prefix", &SpriteAnimation::m_Prefix);
    f("m_Loop", &SpriteAnimation::m_Loop);
    f("m_AutoPlay", &SpriteAnimation::m_AutoPlay);
    f("m_StartHide", &SpriteAnimation::m_StartHide);
    f("m_PixelPerfect", &SpriteAnimation::m_PixelPerfect);
    f("m_LastFrameType", &SpriteAnimation::m_LastFrameType);
    f("m_DefaultDelta", &SpriteAnimation::m_DefaultDelta);
    f("m_StartFrame", &SpriteAnimation::m_StartFrame);
    f("m_FixedDeltas", &SpriteAnimation::m_FixedDeltas);
    f("isPlaying", &SpriteAnimation::isPlaying);
    f("frameIndex", &SpriteAnimation::frameIndex);
    f("sprite", &SpriteAnimation::sprite);
    f("frameNames", &SpriteAnimation::frameNames);
    f("frameTime", &SpriteAnimation::frameTime);
    f("playForward", &SpriteAnimation::playForward);
}

void SpriteAnimation::SetPrefix(std::string_view prefix) {
    if (prefix == m_Prefix) return;
    m_Prefix = prefix;
    RebuildFrames();
}

bool SpriteAnimation::IsHidden() const {
    const engine::ui::Sprite* s = sprite.get();
    return s && s->alpha() == 0;
}

void SpriteAnimation::RebuildFrames() {
    if (!sprite) sprite = object().get<engine::ui::Sprite>();
    // The list is emptied first, so without a sprite or an atlas it stays empty and ShowName
    // refuses every index.
    frameNames.clear();
    warnedOutside_ = false;
    if (engine::ui::Sprite* s = sprite.get())
        if (const engine::ui::Atlas* atlas = s->atlas.get())
            for (const std::string& name : atlas->spriteNames())
                if (m_Prefix.empty() || name.starts_with(m_Prefix)) frameNames.push_back(name);
    std::sort(frameNames.begin(), frameNames.end());
    // Times that are already set are kept, even when a new prefix gives a different number of
    // images. Tick uses m_DefaultDelta for an index past their end.
    if (m_FixedDeltas.empty()) ResetDeltas();
}

void SpriteAnimation::ResetDeltas() { m_FixedDeltas.assign(frameNames.size(), m_DefaultDelta); }

void SpriteAnimation::SetUp() {
    RebuildFrames();
    // Both modes finish in a fixed state, hidden or on the first image. With m_Loop left on, Tick
    // would set isPlaying again after the last image and run on.
    if (m_LastFrameType == LastFrameMode::Empty || m_LastFrameType == LastFrameMode::FirstFrame)
        m_Loop = false;
    // Hiding comes before Play, whose routine makes the sprite visible again once m_Delay has
    // passed.
    if (m_StartHide) SetAlpha(0);
    if (m_AutoPlay) Play(true);
}

void SpriteAnimation::Play(bool forward) {
    playForward = forward;
    RebuildFrames();
    // Owned by this component: it dies with it.
    startRoutine(showAfter(engine::Ref<SpriteAnimation>(this), m_Delay));
    isPlaying = true;
    // Starting below zero holds the first image through the delay. With m_Delay 0.5 and an image
    // time of 0.1, the first change comes when just over 0.6 s have been added up.
    frameTime = -m_Delay;
    // Forwards begins at the start frame. Backwards goes on from the current frame, except that 0
    // jumps to the last one: index 4 of 5 images. With no images that gives -1, which ShowName
    // refuses.
    if (forward)
        frameIndex = StartFrame();
    else if (frameIndex == 0)
        frameIndex = static_cast<int32_t>(frameNames.size()) - 1;
    ShowName(frameIndex);
}

void SpriteAnimation::Tick() {
    // A single image has nothing to advance to, so it stays shown and isPlaying remains true.
    if (!isPlaying || frameNames.size() < 2) return;
    frameTime += static_cast<float>(engine::Time::delta());
    if (m_FixedDeltas.size() < 2) return;
    const auto count = static_cast<int32_t>(frameNames.size());
    const float delta = frameIndex >= 0 && frameIndex < static_cast<int32_t>(m_FixedDeltas.size())
                            ? m_FixedDeltas[static_cast<size_t>(frameIndex)]
                            : m_DefaultDelta;
    if (frameTime <= delta) return;
    // The surplus time is dropped and one call moves one image at most. A slow frame of 0.35 s
    // with image times of 0.1 s therefore advances by one, not three.
    frameTime = 0;
    frameIndex += playForward ? 1 : -1;
    if (frameIndex >= count || frameIndex < 0) {
        if (m_LastFrameType == LastFrameMode::FirstFrame)
            ResetToFirstFrame();
        else if (m_LastFrameType == LastFrameMode::Empty)
            SetAlpha(0);
        frameIndex = StartFrame();
        // Without looping this turns isPlaying off, so the ShowName below is skipped and, in mode
        // Null, the last image stays on screen.
        isPlaying = m_Loop;
    }
    if (isPlaying && ShowName(frameIndex) && m_PixelPerfect)
        if (engine::ui::Sprite* s = sprite.get()) s->makePixelPerfect();
}

void SpriteAnimation::Hide() { SetAlpha(0); }
void SpriteAnimation::Show() { SetAlpha(255); }

// Stops playback on one image. An index outside the list leaves the old image in place, but the
// sprite still becomes visible.
void SpriteAnimation::ShowFrame(int index) {
    frameIndex = index;
    isPlaying = false;
    ShowName(index);
    SetAlpha(255);
    if (m_PixelPerfect)
        if (engine::ui::Sprite* s = sprite.get()) s->makePixelPerfect();
}

void SpriteAnimation::ResetToFirstFrame() {
    frameIndex = 0;
    isPlaying = false;
    ShowName(0);
}

bool SpriteAnimation::ShowName(int index) {
    const auto count = static_cast<int>(frameNames.size());
    if (index < 0 || index >= count) {
        if (!warnedOutside_) {
            warnedOutside_ = true;
            engine::log::warning("SpriteAnimation: frame " + std::to_string(index) + " outside " +
                                 std::to_string(count) + " frames");
        }
        return false;
    }
    if (engine::ui::Sprite* s = sprite.get()) s->spriteName = frameNames[static_cast<size_t>(index)];
    return true;
}

void SpriteAnimation::SetAlpha(float alpha) {
    if (engine::ui::Sprite* s = sprite.get()) s->setAlpha(alpha);
}

int SpriteAnimation::StartFrame() const {
    const auto count = static_cast<int>(frameNames.size());
    // With no images the upper bound would be -1, below the lower bound, which std::clamp does not
    // allow. Otherwise a start frame of 9 with 4 images becomes 3.
    if (count == 0) return m_StartFrame;
    return std::clamp(m_StartFrame, 0, count - 1);
}

}  // namespace game
