#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/ref.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace game {

// What happens after the last image.
enum class LastFrameMode : int32_t { Null, Empty, FirstFrame };

// Flip-book animation of a UI sprite: the atlas images whose names start with the prefix, sorted by byte
// order (run_1, run_10, run_2), each shown for its own time, forwards or backwards, once or looped.
// Guards: a frame outside the list shows nothing (logged once per rebuild), the start frame is clamped into
// the list, and an image without a time of its own shows for m_DefaultDelta.
class SpriteAnimation : public engine::ComponentT<SpriteAnimation> {
   public:
    float m_Delay = 0;
    std::string m_Prefix;
    bool m_Loop = true;
    bool m_AutoPlay = true;
    bool m_StartHide = false;
    bool m_PixelPerfect = false;
    LastFrameMode m_LastFrameType = LastFrameMode::Null;
    float m_DefaultDelta = 0.1f;
    int32_t m_StartFrame = 0;
    std::vector<float> m_FixedDeltas;
    bool isPlaying = false;
    int32_t frameIndex = 0;
    engine::Ref<engine::ui::Sprite> sprite;
    std::vector<std::string> frameNames;
    float frameTime = 0;
    bool playForward = true;

    static void declareFields(engine::Fields<SpriteAnimation>& f);

    const std::string& Prefix() const { return m_Prefix; }
    // A different prefix rebuilds the list; playback goes on with it.
    void SetPrefix(std::string_view prefix);
    bool IsPlaying() const { return isPlaying; }
    bool IsHidden() const;
    void RebuildFrames();
    void ResetDeltas();
    void Play(bool forward);
    void Pause() { isPlaying = false; }
    void Resume() { isPlaying = true; }
    void Hide();
    // Alpha 255: the sprite keeps alpha unclamped and clamps when drawing.
    void Show();
    void ShowFrame(int index);
    void ResetToFirstFrame();

    virtual void SetUp();
    virtual void Tick();

    void onStart() override { SetUp(); }
    void onFrame() override { Tick(); }

   private:
    // Shows frameNames[index] when it exists; true when shown.
    bool ShowName(int index);
    void SetAlpha(float alpha);
    int StartFrame() const;
    bool warnedOutside_ = false;
};

}  // namespace game
