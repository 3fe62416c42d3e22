/*
 * Plays a list of clips one after another on a single source. PlayJointAudio registers the source
 * and starts SequenceSteps, which plays a clip, waits for its length plus its gap and goes on,
 * while LoadNextClip fetches the following clip. The two routines share just a NextClip holder,
 * renewed at each step. The end of a sequence does not remove its entry, so the name can be played
 * again only once the entry is released, cleared or stale.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/resources/MgrResource.h"
#include "platform/base/log.h"
#include "platform/time/clock.h"

namespace game {
namespace {

// "%g" keeps six significant digits, so 12.3456789 becomes "12.3457".
std::string seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", t);
    return text;
}

}  // namespace

// The lists are taken by value because the routine outlives the call: references to the caller's
// vectors could dangle after the first wait.
engine::Routine MgrAudio::SequenceSteps(SourceRef source, std::vector<std::string> clipNames,
                                        std::vector<float> gaps) {
    auto next = std::make_shared<NextClip>();
    for (size_t i = 0;; ++i) {
        if (i == clipNames.size()) {
            // Both lines read the scaled clock the sequence waits in.
            engine::log::info(seconds(engine::Time::timeSinceStart()));
            co_return;
        }
        // Checked at every step, since the source can be released during the wait; destroyPending
        // also catches an object that is marked for destruction but still there.
        if (!source || source->object().destroyPending()) co_return;
        // A clip the early look-up missed is looked up again now, which logs the warning in its turn.
        engine::ClipRef clip = next->clip ? std::move(next->clip) : LookupClip(clipNames[i]);
        next = std::make_shared<NextClip>();  // a load still waiting fills the old one
        if (!clip) co_return;
        engine::log::info("i: " + std::to_string(i) + " clipName: " + clip->name() +
                          ",time:" + seconds(engine::Time::timeSinceStart()));
        source->clip = clip;
        source->play();
        if (i + 1 < clipNames.size()) startRoutine(LoadNextClip(clipNames[i + 1], next));
        // A gap the list lacks counts as 0 s.
        const double gap = i < gaps.size() ? static_cast<double>(gaps[i]) : 0.0;
        // The last clip is waited for too. With clips of 2 s and 3 s and gaps {0.5}, the second
        // starts at 2.5 s and the closing log line comes at about 5.5 s.
        co_await engine::wait::seconds(clip->length() + gap);
    }
}

// The wait keeps the file read out of the frame in which the current clip starts. If nothing is
// found, the holder stays empty and SequenceSteps looks the clip up itself.
engine::Routine MgrAudio::LoadNextClip(std::string name, std::shared_ptr<NextClip> next) {
    co_await engine::wait::nextFrame();
    if (MgrResource* resources = App::Resource())
        next->clip = resources->Load<engine::AudioClip>(name, ResourceRoot::AudioRoot);
}

engine::AudioSource* MgrAudio::PlayJointAudio(const std::string& name,
                                              const std::vector<std::string>& clipNames,
                                              const std::vector<float>& gaps, const OnPlay& onPlay) {
    // While the name has a live source, the call changes nothing: null is returned and onPlay is
    // not called.
    if (LiveEntry(jointAudioSources, name)) return nullptr;
    Source* source = NewSource("JointAudio:" + name, EnsureRoot(AudioRoot, "Audio Root"));
    jointAudioSources.set(name, source);
    source->setVolume(Lowered(1));
    source->pitch = 1;
    source->play();
    startRoutine(SequenceSteps(SourceRef(source), clipNames, gaps));
    if (onPlay) onPlay(source);
    return source;
}

void MgrAudio::ReleaseJointAudio(const std::string& name) {
    const SourceRef* ref = jointAudioSources.find(name);
    if (!ref) return;
    // Destroyed before the entry is removed, because ref points into the registry. A running
    // SequenceSteps notices the loss at its next step and ends.
    DestroySource(*ref, "JointAudio:");
    jointAudioSources.remove(name);
}

}  // namespace game
