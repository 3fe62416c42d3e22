/*
 * Loads clips on demand and plays them on sources kept in bundleAudioSources. The shorter
 * PlayBundleAudio forms and the random pick end in the four-argument one, which gets the asset
 * either from a bundle or from the resources. Both paths hand it on later to PlayLoadedAudio,
 * which registers the source, starts it and plans its release. A caller therefore receives the
 * source through onPlay, not as a return value.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "core/resources/BundleName.h"
#include "core/resources/MgrBundle.h"
#include "core/resources/MgrResource.h"
#include "core/tools/MgrTool.h"
#include "platform/base/log.h"

namespace game {

void MgrAudio::PlayBundleAudio(const std::string& name, const OnPlay& onPlay, bool loop, float volume) {
    // A loop that is already playing ends the request here, without a call to onPlay. A one-shot
    // request goes on and reaches the registered source in PlayLoadedAudio.
    if (loop)
        if (Source* source = LiveIn(bundleAudioSources, name); source && source->isPlaying()) return;
    // The callbacks below run later, when this component may be gone; the handle is then empty and
    // they do nothing.
    engine::Ref<MgrAudio> self(this);
    App* app = App::Instance();
    if (app && app->_AssetType == AssetType::Bundle) {
        MgrBundle* bundles = App::Bundle();
        if (!bundles) return;
        startRoutine(bundles->LoadAssetAsync(
            BundleNameOf(name), name,
            [self, onPlay, name, loop, volume](std::shared_ptr<engine::Asset> asset) {
                if (self) self->PlayLoadedAudio(asset, onPlay, name, loop, volume);
            },
            true));
        return;
    }
    std::shared_ptr<engine::Asset> asset;
    if (MgrResource* resources = App::Resource())
        asset = resources->Load("BundleAudios/" + name, ResourceRoot::Root);
    // The asset is already fetched at this point, or null; only the playing waits. A null one
    // still goes through, so that PlayLoadedAudio logs the warning.
    DelayCall(
        0.1f,
        [self, asset, onPlay, name, loop, volume] {
            if (self) self->PlayLoadedAudio(asset, onPlay, name, loop, volume);
        },
        true);
}

void MgrAudio::PlayBundleAudio(const std::string& name, bool loop, float volume) {
    PlayBundleAudio(name, nullptr, loop, volume);
}

void MgrAudio::PlayBundleAudio(const std::string& name, float volume) {
    PlayBundleAudio(name, nullptr, false, volume);
}

void MgrAudio::PlayBundleAudio(const std::string& name) { PlayBundleAudio(name, nullptr, false, 1); }

void MgrAudio::PlayRandomBundleAudio(const std::vector<std::string>& names, const OnPlay& onPlay, bool loop) {
    if (names.empty()) {
        engine::log::warning("MgrAudio: empty clip list");
        return;
    }
    PlayBundleAudio(names[static_cast<size_t>(PickIndex(names.size()))], onPlay, loop, 1);
}

engine::AudioSource* MgrAudio::PlayLoadedAudio(const std::shared_ptr<engine::Asset>& asset,
                                               const OnPlay& onPlay, const std::string& name, bool loop,
                                               float volume) {
    // Looked up again here because another request for the same name may have registered its
    // source during the load. That source is then reused, and the new asset, loop and volume are
    // ignored.
    if (Source* source = LiveEntry(bundleAudioSources, name)) {
        if (!source->isPlaying()) source->play();
        if (onPlay) onPlay(source);
        return source;
    }
    loadedAudioClips[name] = asset;
    // The played clip is independent of the kept asset.
    auto* loaded = asset && !asset->destroyed() ? dynamic_cast<engine::AudioClip*>(asset.get()) : nullptr;
    if (!loaded) {
        engine::log::warning("There is no this audio clip : " + name);
        return nullptr;
    }
    engine::ClipRef clip(loaded->copy());
    Source* source = NewSource("Audio:" + name, EnsureRoot(AudioRoot, "Audio Root"));
    bundleAudioSources.set(name, source);
    source->clip = clip;
    source->loop = loop;
    // While lowered with a ratio of 0.25, a volume of 0.8 is set as 0.2.
    source->setVolume(Lowered(volume));
    source->play();
    // Only a one-shot has an end to wait for; a loop stays registered until something else
    // releases it.
    if (!loop) ReleaseAudioAfter(name, static_cast<float>(clip->length()), false);
    if (onPlay) onPlay(source);
    return source;
}

}  // namespace game
