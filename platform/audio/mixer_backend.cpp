/*
 * Plays the engine's sources through SDL_mixer. Each sync compares the voices, one per sounding
 * source, with the sources' state and halts, starts, pauses or adjusts channels to match; record()
 * is not overridden, so the state at sync time is what counts. Decoded sounds live in a cache
 * keyed by clip address, with resampled copies for other pitches. Voices point into that cache, so
 * a channel must be halted before its chunk is freed. openMixerBackend opens the device and the
 * destructor closes it.
 */
#include "platform/audio/mixer_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/resample.h"
#include "platform/base/log.h"

namespace engine {
namespace {

constexpr int kChannels = 64;

// A clip decoded for the mixer, and its pitched copies (by pitch step in twentieths).
struct DecodedClip {
    // Tells whether the address used as cache key still belongs to the same clip; weak, so the
    // cache does not keep clips alive.
    std::weak_ptr<Asset> owner;
    Mix_Chunk* chunk = nullptr;
    bool failed = false;
    struct Pitched {
        // chunk points into this buffer, which Mix_QuickLoad_RAW does not copy, so it must stay
        // unchanged while the chunk is in use.
        std::vector<int16_t> samples;
        Mix_Chunk* chunk = nullptr;
    };
    std::map<int, Pitched> pitched;
};

// One source's sound on its own channel. The channel is reserved for the voice, so the mixer never hands
// it to another sound while the voice lives.
struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    double step = 1;
    const AudioClip* clip = nullptr;
    Mix_Chunk* full = nullptr;   // the whole (pitched) sound, owned by the cache
    Mix_Chunk* tail = nullptr;   // the rest of it after a start past the beginning, owned here
    bool loopAfterTail = false;  // a loop started mid-way continues with the whole sound
    bool paused = false;
    int volume = -1;
    uint64_t seen = 0;  // the last sync that listed its source
};

class MixerBackend : public AudioBackend {
   public:
    MixerBackend() {
        int frequency = 0, channels = 0;
        // Offsets and resampling rely on the mixer's actual output format, because decoded chunks
        // are converted to it.
        Mix_QuerySpec(&frequency, &format_, &channels);
        frequency_ = frequency;
        channels_ = channels;
        for (int c = kChannels - 1; c >= 0; --c) freeChannels_.push_back(c);
    }

    ~MixerBackend() override {
        // Channels stop before the chunks they play are freed, and the chunks go before the mixer
        // is closed.
        Mix_HaltChannel(-1);
        for (auto& [id, v] : voices_)
            if (v.tail) Mix_FreeChunk(v.tail);
        voices_.clear();
        for (auto& [key, d] : cache_) release(d);
        cache_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void sync(const std::vector<AudioSource*>& sources) override {
        // Voices whose source is gone stop first, before any decoded sound can be released.
        ++pass_;
        for (AudioSource* s : sources)
            if (auto it = voices_.find(s->instanceId()); it != voices_.end()) it->second.seen = pass_;
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (it->second.seen == pass_) {
                ++it;
                continue;
            }
            halt(it->second);
            it = voices_.erase(it);
        }
        for (AudioSource* s : sources) {
            auto it = voices_.find(s->instanceId());
            bool wanted = (s->isPlaying() || s->isPaused()) && s->playingClip();
            double step = audio::pitchStep(s->pitch);
            if (it != voices_.end() &&
                (!wanted || it->second.serial != s->playSerial() || it->second.step != step ||
                 it->second.clip != s->playingClip().get())) {
                // A changed serial, pitch step or clip is handled by stopping and starting anew;
                // start() then picks up at the source's position.
                halt(it->second);
                voices_.erase(it);
                it = voices_.end();
            }
            if (!wanted) continue;
            if (it == voices_.end()) {
                Voice v;
                // Left without a voice, the source is tried again at the next sync.
                if (!start(*s, step, v)) continue;
                it = voices_.emplace(s->instanceId(), v).first;
            }
            Voice& v = it->second;
            // The tail has run out: free it and repeat the whole sound from its beginning, -1
            // meaning without end.
            if (v.loopAfterTail && !v.paused && !Mix_Playing(v.channel)) {
                Mix_FreeChunk(v.tail);
                v.tail = nullptr;
                v.loopAfterTail = false;
                Mix_PlayChannel(v.channel, v.full, -1);
            }
            // Mute only zeroes the volume, so the channel keeps running; volume 0.5 becomes 64 of
            // 128.
            int volume = s->mute ? 0 : static_cast<int>(std::lround(s->volume() * MIX_MAX_VOLUME));
            if (volume != v.volume) Mix_Volume(v.channel, v.volume = volume);
            // A pitch of (about) zero holds the position still: the sound waits like a paused one.
            bool hold = s->isPaused() || std::fabs(s->pitch) < 0.025f;
            // A voice started above for a paused source begins with paused false, so it is paused
            // here in the same sync.
            if (hold != v.paused) {
                v.paused = hold;
                if (v.paused)
                    Mix_Pause(v.channel);
                else
                    Mix_Resume(v.channel);
            }
        }
        // Decoded sounds of released clips.
        for (auto it = cache_.begin(); it != cache_.end();) {
            // Voices whose source lost its clip were halted above, so no channel still plays what
            // is freed here.
            if (it->second.owner.expired()) {
                release(it->second);
                it = cache_.erase(it);
            } else {
                ++it;
            }
        }
    }

   private:
    static void release(DecodedClip& d) {
        for (auto& [k, p] : d.pitched)
            if (p.chunk) Mix_FreeChunk(p.chunk);
        d.pitched.clear();
        if (d.chunk) Mix_FreeChunk(d.chunk);
        d.chunk = nullptr;
    }

    void halt(Voice& v) {
        if (v.channel < 0) return;
        Mix_HaltChannel(v.channel);
        if (v.tail) Mix_FreeChunk(v.tail);
        v.tail = nullptr;
        freeChannels_.push_back(v.channel);
        v.channel = -1;
    }

    Mix_Chunk* decoded(const ClipRef& clip, double step) {
        DecodedClip& d = cache_[clip.get()];
        // True for a new entry, whose owner is empty, and for an old one whose clip died and whose
        // address was reused; both begin afresh, which also clears failed.
        if (d.owner.expired()) {
            release(d);
            d = DecodedClip{};
            d.owner = clip.shared();
        }
        if (d.failed) return nullptr;
        if (!d.chunk) {
            const auto& bytes = clip->bytes();
            // SDL reads the clip's bytes in place; the 1 passed below makes Mix_LoadWAV_RW close
            // the reader.
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            d.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
            if (!d.chunk) {
                d.failed = true;
                log::error("audio: cannot decode clip " + clip->name() + ": " + Mix_GetError());
                return nullptr;
            }
        }
        // Whole twentieths serve as map keys: step 1.5 gives 30, and 20 is normal pitch, which
        // needs no copy.
        int key = static_cast<int>(std::lround(step * 20));
        if (key == 20 || format_ != AUDIO_S16SYS) return d.chunk;
        auto& p = d.pitched[key];
        if (!p.chunk) {
            std::span<const int16_t> in(reinterpret_cast<const int16_t*>(d.chunk->abuf), d.chunk->alen / 2);
            p.samples = audio::resampleLinear(in, channels_, step);
            p.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(p.samples.data()),
                                        static_cast<Uint32>(p.samples.size() * sizeof(int16_t)));
            if (!p.chunk) return d.chunk;
        }
        return p.chunk;
    }

    bool start(const AudioSource& s, double step, Voice& v) {
        Mix_Chunk* full = decoded(s.playingClip(), step);
        if (!full) return false;
        if (freeChannels_.empty()) {
            if (!warnedFull_) log::warning("audio: all 64 channels are busy; a sound is skipped");
            warnedFull_ = true;
            return false;
        }
        v.channel = freeChannels_.back();
        freeChannels_.pop_back();
        v.serial = s.playSerial();
        v.step = step;
        v.clip = s.playingClip().get();
        v.full = full;
        // Start where the engine's position is (after a seek or a pitch change).
        Uint32 frameBytes = static_cast<Uint32>(channels_) * 2;
        // A pitched copy is shorter by the factor step, so source time is divided: 3 s at step 1.5
        // is 2 s in, which is frame 88200 at 44100 Hz and byte 352800 in 16-bit stereo.
        auto frame = static_cast<Uint32>(std::floor(s.time() / step * frequency_));
        Uint32 offset = frame * frameBytes;
        // Set before playing, since the channel still has the volume of its previous sound.
        Mix_Volume(v.channel,
                   v.volume = s.mute ? 0 : static_cast<int>(std::lround(s.volume() * MIX_MAX_VOLUME)));
        if (offset > 0 && offset < full->alen) {
            v.tail = Mix_QuickLoad_RAW(full->abuf + offset, full->alen - offset);
            v.loopAfterTail = s.loop;
        }
        // A tail plays once and sync() continues the loop; without one, -1 repeats the whole sound
        // and 0 plays it once.
        Mix_PlayChannel(v.channel, v.tail ? v.tail : full, v.tail || !s.loop ? 0 : -1);
        return true;
    }

    Uint16 format_ = AUDIO_S16SYS;
    int frequency_ = 44100;
    int channels_ = 2;
    std::unordered_map<const AudioClip*, DecodedClip> cache_;
    std::unordered_map<int64_t, Voice> voices_;
    std::vector<int> freeChannels_;
    uint64_t pass_ = 0;
    bool warnedFull_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> openMixerBackend(std::string* whyNot) {
    auto fail = [whyNot](const std::string& why) -> std::unique_ptr<AudioBackend> {
        if (whyNot) *whyNot = why;
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::string why = Mix_GetError();
        // Undone here because no MixerBackend exists yet whose destructor would do it; the error
        // text is copied first, before the shutdown calls.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    Mix_AllocateChannels(kChannels);
    return std::make_unique<MixerBackend>();
}

}  // namespace engine
