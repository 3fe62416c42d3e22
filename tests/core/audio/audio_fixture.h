#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_backend.h"
#include "platform/data/paths.h"
#include "platform/device/device.h"
#include "platform/net/web_core.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "tests/core/core_fixture.h"

namespace audiotest {

// A headless engine at 20 frames per second of real time whose resources hold the test clips
// ("Audios/bgm_title" 2 s, "end_cheers" 1 s, "coin_magic" 0.5 s, "BundleAudios/intro_voice" 0.5 s, and
// "not_a_clip", a text) and whose read-only data folder holds "voice2fhello.bundle".
class AudioTest : public coretest::CoreTest {
   protected:
    static constexpr double kDt = 0.05;

    void SetUp() override {
        CoreTest::SetUp();
        boot();
    }
    void TearDown() override {
        engine::Time::setTimeScale(1);
        CoreTest::TearDown();
        engine::paths::setGeneratedResourceRoot(GAME_GENERATED_RESOURCES);
    }

    // A fresh engine and root object of the given build kind.
    void boot(game::AssetType assetType = game::AssetType::Resource) {
        start();
        engine::DeviceFacts facts = engine::Device::facts();
        facts.readOnlyDir = AUDIO_TEST_DATA;
        engine::Device::setFacts(facts);
        engine::paths::setGeneratedResourceRoot(AUDIO_TEST_RESOURCES);
        engine::net::useFakeTransport();  // the root's start-up requests stay off the network
        buildApp([assetType](engine::SceneObject&, game::App& app) { app._AssetType = assetType; });
        audio = game::App::Audio();
        ASSERT_NE(audio, nullptr);
        h().runFrames(1, kDt);
        h().clearLogs();
        backend()->clear();
    }

    void run(double seconds) { h().runFor(seconds, kDt); }
    static engine::NullAudioBackend* backend() { return engine::AudioSystem::current().nullBackend(); }

    // Play events of the object, in order.
    static std::vector<engine::AudioEvent> plays(const std::string& object) {
        std::vector<engine::AudioEvent> out;
        for (const engine::AudioEvent& e : backend()->events())
            if (e.kind == engine::AudioEventKind::Play && e.object == object) out.push_back(e);
        return out;
    }
    int warnings(std::string_view needle) const {
        return const_cast<AudioTest*>(this)->h().capture().count(engine::log::Kind::Warning, needle);
    }
    static std::vector<std::string> childNames(const engine::Ref<engine::SceneObject>& root) {
        std::vector<std::string> names;
        if (root)
            for (engine::Transform* c : root->transform().children())
                if (!c->object().destroyPending()) names.push_back(c->object().name());
        return names;
    }
    static engine::SceneObject* live(const std::string& name) {
        engine::SceneObject* o = engine::findByName(name);
        return o && !o->destroyPending() ? o : nullptr;
    }

    game::MgrAudio* audio = nullptr;
};

}  // namespace audiotest
