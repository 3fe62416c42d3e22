#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/audio/OrderedRegistry.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/ref.h"
#include "platform/data/asset.h"
#include "platform/scene/component.h"
#include "platform/scene/fields.h"
#include "platform/scene/scene_object.h"
#include "platform/time/routine.h"

namespace game {

// Sounds by clip name ("Audios/" + name) in six channels: named sources ("Audio:" + name under
// "Audio Root", reused per name), overlapping one-shots ("MultAudio:" + name under "MultAudio Root", or
// under "Audio Root" for UI sounds), sources on the caller's objects (by object name), sequences
// ("JointAudio:" + name), clips loaded on demand (bundle clips) and persistent sources (kept across scenes).
// Every registry holds weak handles; an entry whose source was destroyed is stale: walks skip it and the
// next play of its name replaces it. The roots are ordinary objects of the current scene, made on demand.
//
// Kept as designed:
// - a replay of a registered source ignores the new loop, volume and pitch;
// - per-object entries are keyed by object name, so two objects of one name share the first one's entry;
// - a pending one-shot release of PlayAudioOn removes the source even when a later looping play took it over;
// - restoring volumes also divides sources started with ignoreRatio (the source clamps to [0, 1]);
// - a persistent one-shot still playing at a scene change keeps its entry and object: the clean-up drops
//   its pending release.
// Guards: an empty clip list plays nothing (warning "MgrAudio: empty clip list"); a sequence gap that is
// missing counts as 0 s; a VolumeRatio outside (0, 1] is replaced by 0.25 with a warning at set-up.
class MgrAudio : public engine::ComponentT<MgrAudio> {
   public:
    using Source = engine::AudioSource;
    using SourceRef = engine::Ref<engine::AudioSource>;
    using OnPlay = std::function<void(engine::AudioSource*)>;

    static constexpr float kDefaultVolumeRatio = 0.25f;

    static inline engine::Ref<engine::SceneObject> AudioRoot;      // "Audio Root"
    static inline engine::Ref<engine::SceneObject> MultAudioRoot;  // "MultAudio Root"
    bool isLowered = false;
    float VolumeRatio = kDefaultVolumeRatio;
    // Each registry's names() are its key list (audioNames, objectAudioNames, ... in registration order).
    OrderedRegistry<SourceRef> audioSources;
    OrderedRegistry<SourceRef> objectAudioSources;
    OrderedRegistry<SourceRef> jointAudioSources;
    OrderedRegistry<SourceRef> bundleAudioSources;
    OrderedRegistry<SourceRef> persistentAudioSources;
    std::unordered_map<std::string, std::shared_ptr<engine::Asset>> loadedAudioClips;

    static void declareFields(engine::Fields<MgrAudio>& f) { f("VolumeRatio", &MgrAudio::VolumeRatio); }

    // Named channel. Results are null for none.
    Source* PlayAudio(const std::string& name, bool loop, float volume, float pitch, const OnPlay& onPlay,
                      bool ignoreRatio);
    Source* PlayAudio(const std::string& name, float volume);
    Source* PlayAudio(const std::string& name, float volume, bool ignoreRatio);
    Source* PlayAudio(const std::string& name, bool loop, float volume, bool ignoreRatio);
    void StopAudio(const std::string& name);
    void PauseAudio(const std::string& name);
    bool IsAudioPlaying(const std::string& name) const;
    Source* GetAudioSource(const std::string& name) const;

    // Overlapping one-shots.
    Source* PlayMultAudio(const std::string& name, float volume, float pitch, bool uiSound);
    // Plays at volume 1 and pitch 1; the two numbers are not used.
    Source* PlayMultAudio(const std::string& name, bool uiSound, float volume, float pitch);
    Source* PlayRandomAudio(const std::vector<std::string>& names, bool loop);

    // Per-object channel, by the object's name.
    Source* PlayAudioOn(engine::SceneObject* object, const std::string& name, bool loop, float volume,
                        float pitch);
    Source* PlayAudioOn(engine::SceneObject* object, const std::string& name, bool loop);
    Source* PlayRandomAudioOn(engine::SceneObject* object, const std::vector<std::string>& names, bool loop);
    void MuteAudioOn(engine::SceneObject* object, bool mute);
    bool IsAudioPlayingOn(engine::SceneObject* object) const;
    bool IsAudioMutedOn(engine::SceneObject* object) const;
    Source* GetAudioSourceOn(engine::SceneObject* object) const;
    std::vector<Source*> GetObjectAudioSources() const;

    // Persistent channel: a top-level object kept across scenes; always lowered while isLowered.
    Source* PlayPersistentAudio(const std::string& name, bool loop, float volume, float pitch);

    // After delay (real time when the time scale is not exactly 1 now), releases whatever is then
    // registered under name: the named and bundle entries, or the persistent one.
    void ReleaseAudioAfter(const std::string& name, float delay, bool persistent);

    // Whole manager. The base set is every child of "MultAudio Root" followed by the named sources.
    void PauseAllAudio(bool includeBundle, bool includePersistent);
    void PlayAllAudio(bool includeBundle, bool includePersistent);
    void StopAllAudio(bool includeBundle, bool includePersistent);
    void MuteAllAudio(bool mute, bool includeBundle, bool includePersistent);
    // Pitch 1, or the current time scale.
    void SetAllAudioPitch(bool normalPitch, bool includeBundle, bool includePersistent, bool includeObject,
                          bool includeJoint);
    void SetLowered(bool lowered);
    bool IsLowered() const { return isLowered; }
    // Forgets every registry but the persistent one; destroys nothing.
    void ClearAudioRegistry();

    // Sequences: the clips one after another on one source, each followed by its gap (scaled seconds).
    Source* PlayJointAudio(const std::string& name, const std::vector<std::string>& clipNames,
                           const std::vector<float>& gaps, const OnPlay& onPlay);
    void ReleaseJointAudio(const std::string& name);

    // Bundle clips: loaded on demand (from the bundle named after the clip in bundle builds, from
    // "BundleAudios/" 0.1 s of real time later in resource builds); the source goes to onPlay.
    void PlayBundleAudio(const std::string& name, const OnPlay& onPlay, bool loop, float volume);
    void PlayBundleAudio(const std::string& name, bool loop, float volume);
    void PlayBundleAudio(const std::string& name, float volume);
    void PlayBundleAudio(const std::string& name);
    void PlayRandomBundleAudio(const std::vector<std::string>& names, const OnPlay& onPlay, bool loop);
    // Plays a copy of a loaded asset as the bundle clip name.
    Source* PlayLoadedAudio(const std::shared_ptr<engine::Asset>& asset, const OnPlay& onPlay,
                            const std::string& name, bool loop, float volume);

    void onCreate() override;

   private:
    using Visit = std::function<void(Source&)>;
    static engine::ClipRef LookupClip(const std::string& name);
    static engine::SceneObject* EnsureRoot(engine::Ref<engine::SceneObject>& root, const char* name);
    // A new object name under parent (none: top level) with a source that does not play on start.
    static Source* NewSource(const std::string& objectName, engine::SceneObject* parent);
    // The live source of an entry; a stale entry is dropped.
    static Source* LiveEntry(OrderedRegistry<SourceRef>& registry, const std::string& key);
    static Source* Live(const SourceRef& ref);
    static Source* LiveIn(const OrderedRegistry<SourceRef>& registry, const std::string& key);
    // Destroys the whole object when its name starts with prefix, else the source only.
    static void DestroySource(const SourceRef& ref, const std::string& prefix);
    float Lowered(float volume) const { return isLowered ? volume * VolumeRatio : volume; }
    static void Walk(const OrderedRegistry<SourceRef>& registry, const Visit& visit);
    void WalkMultRoot(const Visit& visit) const;
    void WalkGroups(bool includeBundle, bool includePersistent, const Visit& visit) const;
    void RunRelease(const std::string& name, bool persistent);
    static int PickIndex(size_t count);
    // MgrTool::DelayCall; without the utilities manager the step is dropped with an error.
    static void DelayCall(float seconds, std::function<void()> action, bool realTime);
    engine::Routine SequenceSteps(SourceRef source, std::vector<std::string> clipNames,
                                  std::vector<float> gaps);
    // A clip looked up a frame after the sequence's current one starts, so a change reads no file.
    struct NextClip {
        engine::ClipRef clip;
    };
    static engine::Routine LoadNextClip(std::string name, std::shared_ptr<NextClip> next);
};

}  // namespace game
