/*
 * Plays sounds over several channels: one shared source per clip name, overlapping one-shots,
 * sources on given objects, and sources kept across scenes. Registries map names to source refs,
 * and one-shots are reached through their parent object instead. Scenes may destroy sources at any
 * time, so a lookup goes through Live, LiveIn or LiveEntry before a source is used. A sound that
 * does not loop schedules its own clean-up after the clip's length through MgrTool. The calls for
 * the whole manager walk the registries and the one-shot parent.
 */
#include "core/audio/MgrAudio.h"

#include <cmath>
#include <utility>

#include "core/app/App.h"
#include "core/resources/MgrResource.h"
#include "core/tools/MgrTool.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/data/resources.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace game {

using engine::AudioSource;
using engine::SceneObject;

void MgrAudio::onCreate() {
    engine::AudioClip::registerLoader();
    // The negated range also catches NaN. Zero has to be kept out because SetLowered divides by
    // the ratio to restore volumes, and a ratio above 1 would make lowering louder.
    if (!(VolumeRatio > 0 && VolumeRatio <= 1)) {
        engine::log::warning("MgrAudio: VolumeRatio " + std::to_string(VolumeRatio) +
                             " is outside (0, 1]; 0.25 is used");
        VolumeRatio = kDefaultVolumeRatio;
    }
}

// --- helpers ------------------------------------------------------------------------------------------

engine::ClipRef MgrAudio::LookupClip(const std::string& name) {
    engine::ClipRef clip;
    // App::Resource() can be null while App is still loading its managers. The clip then stays
    // empty, and callers return null without creating a source.
    if (MgrResource* resources = App::Resource())
        clip = resources->Load<engine::AudioClip>(name, ResourceRoot::AudioRoot);
    if (!clip) engine::log::warning("There is no this audio clip : " + name);
    return clip;
}

// Returns the shared parent, making a new one when the old one went away with its scene. A parent
// waiting for destruction counts as gone, because a source placed under it would be destroyed with
// it.
SceneObject* MgrAudio::EnsureRoot(engine::Ref<SceneObject>& root, const char* name) {
    SceneObject* live = root.get();
    if (!live || live->destroyPending()) {
        live = engine::createObject(name);
        root = live;
    }
    return live;
}

AudioSource* MgrAudio::NewSource(const std::string& objectName, SceneObject* parent) {
    SceneObject* object = engine::createObject(objectName);
    if (parent) object->transform().setParent(&parent->transform(), false);
    auto* source = object->add<AudioSource>();
    // The caller still has to set clip, volume and pitch, and starts the source itself.
    source->playOnStart = false;
    return source;
}

// Destruction can be pending while the ref still resolves, so both states are checked. Such a
// source must not be played or reused.
AudioSource* MgrAudio::Live(const SourceRef& ref) {
    AudioSource* source = ref.get();
    if (!source || source->object().destroyPending()) return nullptr;
    return source;
}

AudioSource* MgrAudio::LiveIn(const OrderedRegistry<SourceRef>& registry, const std::string& key) {
    const SourceRef* ref = registry.find(key);
    return ref ? Live(*ref) : nullptr;
}

// Unlike LiveIn, this drops a stale entry, which leaves the name free for the caller to register a
// new source.
AudioSource* MgrAudio::LiveEntry(OrderedRegistry<SourceRef>& registry, const std::string& key) {
    const SourceRef* ref = registry.find(key);
    if (!ref) return nullptr;
    if (AudioSource* source = Live(*ref)) return source;
    registry.remove(key);
    return nullptr;
}

// The object's name decides how much is destroyed. An object whose name starts with the prefix,
// such as "Audio:click", was made for the sound and goes as a whole; on any other object only the
// source component is removed.
void MgrAudio::DestroySource(const SourceRef& ref, const std::string& prefix) {
    AudioSource* source = Live(ref);
    if (!source) return;
    SceneObject& object = source->object();
    if (object.name().rfind(prefix, 0) == 0)
        engine::destroy(&object);
    else
        engine::destroy(source);
}

// Without MgrTool the action never runs, so the source it was meant to release stays until
// something else destroys it.
void MgrAudio::DelayCall(float seconds, std::function<void()> action, bool realTime) {
    if (MgrTool* tool = App::Tool())
        tool->DelayCall(seconds, std::move(action), realTime);
    else
        engine::log::error("MgrAudio: no MgrTool; a timed release is dropped");
}

// The count must be above 0, since an empty list has no index to pick; both callers check that
// first.
int MgrAudio::PickIndex(size_t count) { return engine::Random::range(0, static_cast<int>(count)); }

// --- named channel ------------------------------------------------------------------------------------

AudioSource* MgrAudio::PlayAudio(const std::string& name, bool loop, float volume, float pitch,
                                 const OnPlay& onPlay, bool ignoreRatio) {
    // A live source for the name is reused as it is: loop, volume, pitch and ignoreRatio of this
    // call have no effect, and a sound already playing is not restarted. onPlay still runs.
    if (AudioSource* source = LiveEntry(audioSources, name)) {
        if (!source->isPlaying()) source->play();
        if (onPlay) onPlay(source);
        return source;
    }
    engine::ClipRef clip = LookupClip(name);
    if (!clip) return nullptr;
    AudioSource* source = NewSource("Audio:" + name, EnsureRoot(AudioRoot, "Audio Root"));
    audioSources.set(name, source);
    source->clip = clip;
    source->loop = loop;
    source->setVolume(ignoreRatio ? volume : Lowered(volume));
    source->pitch = pitch;
    source->play();
    if (!loop) {
        // Refs are captured because the scene or the manager may be gone when the clip ends.
        // Checking this very object also keeps an old timer from releasing a newer source
        // registered under the same name.
        engine::Ref<SceneObject> object(&source->object());
        engine::Ref<MgrAudio> self(this);
        DelayCall(
            static_cast<float>(clip->length()),
            [self, object, name] {
                if (self && object && !object->destroyPending()) self->ReleaseAudioAfter(name, 0, false);
            },
            false);
    }
    if (onPlay) onPlay(source);
    return source;
}

AudioSource* MgrAudio::PlayAudio(const std::string& name, float volume) {
    return PlayAudio(name, false, volume, 1, nullptr, false);
}

AudioSource* MgrAudio::PlayAudio(const std::string& name, float volume, bool ignoreRatio) {
    return PlayAudio(name, false, volume, 1, nullptr, ignoreRatio);
}

AudioSource* MgrAudio::PlayAudio(const std::string& name, bool loop, float volume, bool ignoreRatio) {
    return PlayAudio(name, loop, volume, 1, nullptr, ignoreRatio);
}

// The source stays registered, so a later PlayAudio of a looping sound starts the same source with
// its old settings. A persistent source of the same name is not touched.
void MgrAudio::StopAudio(const std::string& name) {
    if (AudioSource* source = LiveIn(audioSources, name)) source->stop();
    if (AudioSource* source = LiveIn(bundleAudioSources, name)) source->stop();
}

void MgrAudio::PauseAudio(const std::string& name) {
    if (AudioSource* source = LiveIn(audioSources, name)) source->pause();
}

bool MgrAudio::IsAudioPlaying(const std::string& name) const {
    // The first live source in this order answers for the name, even if it is stopped.
    for (const auto* registry : {&audioSources, &persistentAudioSources, &bundleAudioSources})
        if (AudioSource* source = LiveIn(*registry, name)) return source->isPlaying();
    return false;
}

AudioSource* MgrAudio::GetAudioSource(const std::string& name) const {
    // Bundle sources come before persistent ones here, unlike in IsAudioPlaying.
    for (const auto* registry : {&audioSources, &bundleAudioSources, &persistentAudioSources})
        if (AudioSource* source = LiveIn(*registry, name)) return source;
    return nullptr;
}

// --- overlapping one-shots ----------------------------------------------------------------------------

AudioSource* MgrAudio::PlayMultAudio(const std::string& name, float volume, float pitch, bool uiSound) {
    engine::ClipRef clip = LookupClip(name);
    if (!clip) return nullptr;
    // The parent decides what reaches the sound later. Sources under "MultAudio Root" are found by
    // WalkMultRoot. UI sounds go under "Audio Root" without a registry entry, so pausing, muting,
    // pitch changes and lowering for the whole manager pass them by.
    SceneObject* parent =
        uiSound ? EnsureRoot(AudioRoot, "Audio Root") : EnsureRoot(MultAudioRoot, "MultAudio Root");
    AudioSource* source = NewSource("MultAudio:" + name, parent);
    source->clip = clip;
    // UI sounds keep the given volume even while the other sounds are lowered.
    source->setVolume(uiSound ? volume : Lowered(volume));
    source->pitch = pitch;
    source->loop = false;
    source->play();
    // The source has no registry entry to clear, so the timer needs only the object and works
    // without the manager.
    engine::Ref<SceneObject> object(&source->object());
    DelayCall(
        static_cast<float>(clip->length()),
        [object] {
            if (object && !object->destroyPending()) engine::destroy(object.get());
        },
        uiSound);
    return source;
}

// Volume and pitch are passed on as 1, whatever the caller gives.
AudioSource* MgrAudio::PlayMultAudio(const std::string& name, bool uiSound, float /*volume*/,
                                     float /*pitch*/) {
    return PlayMultAudio(name, 1.f, 1.f, uiSound);
}

AudioSource* MgrAudio::PlayRandomAudio(const std::vector<std::string>& names, bool loop) {
    if (names.empty()) {
        engine::log::warning("MgrAudio: empty clip list");
        return nullptr;
    }
    const std::string& picked = names[static_cast<size_t>(PickIndex(names.size()))];
    // A looping pick uses the named channel, so a pick that is already playing is reused; a
    // one-shot gets its own overlapping source.
    return loop ? PlayAudio(picked, true, 1, 1, nullptr, false) : PlayMultAudio(picked, 1.f, 1.f, false);
}

// --- per-object channel -------------------------------------------------------------------------------

AudioSource* MgrAudio::PlayAudioOn(SceneObject* object, const std::string& name, bool loop, float volume,
                                   float pitch) {
    if (!object || object->destroyPending()) {
        engine::log::warning("MgrAudio: PlayAudioOn without an object for " + name);
        return nullptr;
    }
    engine::ClipRef clip = LookupClip(name);
    if (!clip) return nullptr;
    // An object has one source for this channel, so a new sound takes over the clip and settings
    // of the previous one.
    auto* source = object->get<AudioSource>();
    if (!source) source = object->add<AudioSource>();
    // Entries are keyed by the object's name, so objects using this channel need distinct names.
    // With two called "Door", the mute and query calls below reach the source that was registered
    // first.
    const std::string key = object->name();
    // The first registration of a name stands; a stale one is replaced.
    if (!LiveEntry(objectAudioSources, key)) objectAudioSources.set(key, source);
    source->clip = clip;
    source->loop = loop;
    // The volume is set as given, without Lowered(); SetLowered leaves this registry out as well,
    // so the two agree.
    source->setVolume(volume);
    source->pitch = pitch;
    source->playOnStart = false;
    source->play();
    if (loop) return source;
    SourceRef ref(source);
    engine::Ref<MgrAudio> self(this);
    DelayCall(
        static_cast<float>(clip->length()),
        [self, ref, key] {
            AudioSource* live = Live(ref);
            if (!live) return;
            if (self) self->objectAudioSources.remove(key);
            // Only the source is destroyed, even if the manager is gone by then; the object
            // belongs to the caller.
            engine::destroy(live);
        },
        false);
    return source;
}

AudioSource* MgrAudio::PlayAudioOn(SceneObject* object, const std::string& name, bool loop) {
    return PlayAudioOn(object, name, loop, 1, 1);
}

AudioSource* MgrAudio::PlayRandomAudioOn(SceneObject* object, const std::vector<std::string>& names,
                                         bool loop) {
    if (names.empty()) {
        engine::log::warning("MgrAudio: empty clip list");
        return nullptr;
    }
    return PlayAudioOn(object, names[static_cast<size_t>(PickIndex(names.size()))], loop, 1, 1);
}

void MgrAudio::MuteAudioOn(SceneObject* object, bool mute) {
    if (!object) return;
    if (AudioSource* source = LiveIn(objectAudioSources, object->name())) source->mute = mute;
}

bool MgrAudio::IsAudioPlayingOn(SceneObject* object) const {
    AudioSource* source = object ? LiveIn(objectAudioSources, object->name()) : nullptr;
    return source && source->isPlaying();
}

bool MgrAudio::IsAudioMutedOn(SceneObject* object) const {
    AudioSource* source = object ? LiveIn(objectAudioSources, object->name()) : nullptr;
    return source && source->mute;
}

AudioSource* MgrAudio::GetAudioSourceOn(SceneObject* object) const {
    return object ? LiveIn(objectAudioSources, object->name()) : nullptr;
}

// The pointers are a snapshot of the sources live now. They should be used at once and not stored,
// since a timed release or a scene change can destroy the sources.
std::vector<AudioSource*> MgrAudio::GetObjectAudioSources() const {
    std::vector<AudioSource*> out;
    Walk(objectAudioSources, [&](AudioSource& s) { out.push_back(&s); });
    return out;
}

// --- persistent channel -------------------------------------------------------------------------------

AudioSource* MgrAudio::PlayPersistentAudio(const std::string& name, bool loop, float volume, float pitch) {
    // As in PlayAudio, a live source is reused and the other arguments of this call have no
    // effect.
    if (AudioSource* source = LiveEntry(persistentAudioSources, name)) {
        if (!source->isPlaying()) source->play();
        return source;
    }
    engine::ClipRef clip = LookupClip(name);
    if (!clip) return nullptr;
    // No parent is given: a scene's audio root would take the source with it when the scene goes.
    AudioSource* source = NewSource("Audio:" + name, nullptr);
    engine::keepAcrossScenes(&source->object());
    persistentAudioSources.set(name, source);
    source->clip = clip;
    source->loop = loop;
    source->setVolume(Lowered(volume));
    source->pitch = pitch;
    source->play();
    if (!loop) ReleaseAudioAfter(name, static_cast<float>(clip->length()), true);
    return source;
}

// --- release ------------------------------------------------------------------------------------------

void MgrAudio::ReleaseAudioAfter(const std::string& name, float delay, bool persistent) {
    // With the time scale at 0, a timer on game time would never come due, so real time is used
    // whenever the scale is not 1. The scale is read once, when the release is scheduled.
    const bool realTime = engine::Time::timeScale() != 1.0;
    engine::Ref<MgrAudio> self(this);
    DelayCall(
        delay,
        [self, name, persistent] {
            if (self) self->RunRelease(name, persistent);
        },
        realTime);
}

// The flag picks the registries: true releases the persistent source alone, false releases the
// name from both the named and the bundle registry. A name that is not registered is ignored.
void MgrAudio::RunRelease(const std::string& name, bool persistent) {
    if (persistent) {
        if (const SourceRef* ref = persistentAudioSources.find(name)) {
            // The entry is removed only after this call, because ref points into the registry.
            DestroySource(*ref, "Audio:");
            persistentAudioSources.remove(name);
        }
        return;
    }
    if (const SourceRef* ref = audioSources.find(name)) {
        DestroySource(*ref, "Audio:");
        audioSources.remove(name);
    }
    if (const SourceRef* ref = bundleAudioSources.find(name)) {
        DestroySource(*ref, "Audio:");
        // The clip is dropped from the cache and the entry removed before the store is asked to
        // release unused assets; a clip still held here would count as used.
        loadedAudioClips.erase(name);
        bundleAudioSources.remove(name);
        engine::ResourceStore& store = engine::ResourceStore::current();
        store.releaseUnusedAssets();
        store.collectGarbage();
    }
}

// --- whole manager ------------------------------------------------------------------------------------

void MgrAudio::Walk(const OrderedRegistry<SourceRef>& registry, const Visit& visit) {
    if (registry.empty()) return;
    // A visit may not change the registry, but keep the walk safe if it does.
    const std::vector<std::string> names = registry.names();
    for (const std::string& name : names)
        if (AudioSource* source = LiveIn(registry, name)) visit(*source);
}

void MgrAudio::WalkMultRoot(const Visit& visit) const {
    SceneObject* root = MultAudioRoot.get();
    if (!root || root->destroyPending()) return;
    // A copy of the list, so a visit that destroys or moves a child cannot disturb the loop.
    const std::vector<engine::Transform*> children = root->transform().children();
    for (engine::Transform* child : children) {
        SceneObject& object = child->object();
        if (object.destroyPending()) continue;
        if (auto* source = object.get<AudioSource>())
            visit(*source);
        else
            engine::log::warning("MgrAudio: " + object.name() + " has no audio source");
    }
}

// Sources on objects and joints are not part of the groups; SetAllAudioPitch and SetLowered walk
// the ones they need themselves.
void MgrAudio::WalkGroups(bool includeBundle, bool includePersistent, const Visit& visit) const {
    WalkMultRoot(visit);
    Walk(audioSources, visit);
    if (includeBundle) Walk(bundleAudioSources, visit);
    if (includePersistent) Walk(persistentAudioSources, visit);
}

void MgrAudio::PauseAllAudio(bool includeBundle, bool includePersistent) {
    WalkGroups(includeBundle, includePersistent, [](AudioSource& s) { s.pause(); });
}

// Calls play() on stopped sources as well as paused ones, since nothing records which were paused.
void MgrAudio::PlayAllAudio(bool includeBundle, bool includePersistent) {
    WalkGroups(includeBundle, includePersistent, [](AudioSource& s) { s.play(); });
}

void MgrAudio::StopAllAudio(bool includeBundle, bool includePersistent) {
    WalkGroups(includeBundle, includePersistent, [](AudioSource& s) { s.stop(); });
}

void MgrAudio::MuteAllAudio(bool mute, bool includeBundle, bool includePersistent) {
    WalkGroups(includeBundle, includePersistent, [mute](AudioSource& s) { s.mute = mute; });
}

void MgrAudio::SetAllAudioPitch(bool normalPitch, bool includeBundle, bool includePersistent,
                                bool includeObject, bool includeJoint) {
    // With normalPitch false, sounds follow the game speed: a time scale of 0.5 gives pitch 0.5.
    // With true the pitch becomes 1, not the value the sound was started with.
    const float pitch = normalPitch ? 1.f : static_cast<float>(engine::Time::timeScale());
    Visit set = [pitch](AudioSource& s) { s.pitch = pitch; };
    WalkGroups(includeBundle, includePersistent, set);
    if (includeObject) Walk(objectAudioSources, set);
    if (includeJoint) Walk(jointAudioSources, set);
}

void MgrAudio::SetLowered(bool lowered) {
    // Guards against applying the ratio twice. At ratio 0.25 a volume of 0.8 drops to 0.2 and is
    // restored by 0.2 / 0.25; a second lowering would leave 0.05, which one restore could not
    // undo. VolumeRatio must therefore stay the same between lowering and restoring.
    if (lowered == isLowered) return;
    const float ratio = VolumeRatio;
    Visit apply = [lowered, ratio](AudioSource& s) {
        s.setVolume(lowered ? s.volume() * ratio : s.volume() / ratio);
    };
    WalkMultRoot(apply);
    Walk(audioSources, apply);
    Walk(bundleAudioSources, apply);
    Walk(persistentAudioSources, apply);
    Walk(jointAudioSources, apply);
    isLowered = lowered;
}

// Forgets the entries without stopping or destroying their sources, so a later PlayAudio of the
// same name creates a new one. The persistent registry, whose sources outlive scenes, is kept.
void MgrAudio::ClearAudioRegistry() {
    loadedAudioClips.clear();
    objectAudioSources.clear();
    jointAudioSources.clear();
    audioSources.clear();
    bundleAudioSources.clear();
}

}  // namespace game
