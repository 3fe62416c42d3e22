#pragma once

// The frame's hook points and the order of every hook the engine areas add (see frame_order.md). This
// header includes nothing, so every area may read it; the frame loop itself is Engine::frame.

namespace engine {

// Points of the frame where other areas plug in, in the order they run.
enum class FramePhase {
    Input,          // 2: window events or injected ones become this frame's raw input
    Physics,        // 4: inside each fixed step, after onPhysicsStep
    InputDispatch,  // 5: UI toolkit, gesture recogniser
    Animation,      // 8: tweens, skeletons, animators, particles
    SceneSwap,      // 10: pending loads activate
    Visibility,     // 11
    Render,         // 12: drawing, before the GUI pass
    AfterGui,       // 12: after onGui (overlays drawn over the GUI)
    EndOfFrame,     // 13: before end-of-frame routines
    Present,        // 13: after end-of-frame routines (the back buffer is finished)
    Destroy,        // 14: before deferred destroys
    Count
};

// Hooks of one phase run by ascending order, then in the order added.
namespace hook_order {
// FramePhase::Input
inline constexpr int kQuitSignals = -200;  // device: a caught quit signal ends the loop
inline constexpr int kInputAxes = -100;    // input: axes and buttons from the raw state
inline constexpr int kWindowEvents = 0;    // app: the window's events (windowed runs)
inline constexpr int kAudioAdvance = 0;    // audio: sources advance
inline constexpr int kReviewComplete = 0;  // device: a finished review prompt reports
// FramePhase::Physics
inline constexpr int kPhysicsStep = 0;  // physics: teleports, world step, write-back, contacts
// FramePhase::InputDispatch
inline constexpr int kWebPoll = -1000;        // net: web requests polled (their routines resume this frame)
inline constexpr int kUiDispatch = -100;      // ui: pointer events to widgets
inline constexpr int kGestureDispatch = 100;  // input: the gesture recogniser
inline constexpr int kBundleFinish = 1000;    // data: asset bundle loads that are due finish
// FramePhase::Animation
inline constexpr int kTweens = 0;            // anim: value tweens
inline constexpr int kTweenComponents = 10;  // anim: tween components
inline constexpr int kSkeletons = 20;        // anim: skeleton animations
inline constexpr int kAnimators = 30;        // anim: animators
inline constexpr int kParticles = 40;        // anim: particle systems
// FramePhase::SceneSwap
inline constexpr int kSceneSwap = 0;  // data: pending scene loads activate
// FramePhase::Visibility
inline constexpr int kVisibility = 0;  // render: renderers tested against the cameras
// FramePhase::Render
inline constexpr int kRender = 0;  // render: the cameras' draw lists drawn
// FramePhase::AfterGui
inline constexpr int kRenderOverlay = 0;  // render: overlays drawn over the GUI
inline constexpr int kGuiFinish = 1000;   // gui: the immediate-mode pass ends and draws
// FramePhase::Present
inline constexpr int kAudioSync = 0;  // audio: the backend follows the sources
inline constexpr int kPresent = 0;    // render: the finished back buffer is shown
}  // namespace hook_order

}  // namespace engine
