#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/app/App.h"
#include "core/audio/MgrAudio.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_backend.h"
#include "platform/data/paths.h"
#include "platform/net/web_core.h"
#include "tests/core/core_fixture.h"

namespace {

class ButtonPressMixerTest : public coretest::CoreTest {};

// "button_press" of the game's content through the SDL_mixer backend, as the corner buttons play it. Under
// ctest the driver is SDL's dummy one; RACEGAME_LISTEN=1 with a real driver paces the frames so that the
// press can be heard (see core/audio/README.md).
TEST_F(ButtonPressMixerTest, ButtonPressPlaysThroughTheMixer) {
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto backend = engine::openMixerBackend();
    ASSERT_TRUE(backend) << "no audio device opened";
    engine::AudioSystem::current().setBackend(std::move(backend));
    engine::paths::setGeneratedResourceRoot(GAME_GENERATED_RESOURCES);
    engine::net::useFakeTransport();
    buildApp();
    engine::AudioSource* press = game::App::Audio()->PlayMultAudio("button_press", 1.f, 1.f, true);
    ASSERT_NE(press, nullptr);
    EXPECT_TRUE(press->isPlaying());
    const bool listen = std::getenv("RACEGAME_LISTEN") != nullptr;
    for (int i = 0; i < 10; ++i) {
        h().runFrames(1, 0.05);
        if (listen) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(engine::findByName("MultAudio:button_press"), nullptr);
    EXPECT_EQ(h().capture().count(engine::log::Kind::Error), 0);
    EXPECT_EQ(h().capture().count(engine::log::Kind::Warning, "audio"), 0);
}

}  // namespace
