#pragma once

#include <cstdint>
#include <ostream>

#include "platform/anim/tween.h"
#include "platform/anim/tween_component.h"
#include "platform/audio/audio_system.h"
#include "platform/net/web_core.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/scene/world.h"
#include "platform/time/runtime.h"
#include "platform/time/scheduler.h"

namespace testsupport {

// What is alive right now: the things a leak would make grow from one visit of a scene to the next.
struct LiveCounts {
    int64_t objects = 0;
    int64_t components = 0;
    int64_t textures = 0;  // pictures and render targets
    int64_t audioSources = 0;
    int64_t webRequests = 0;  // sent and not finished
    int64_t routines = 0;
    int64_t tweens = 0;           // value tweens
    int64_t tweenComponents = 0;  // enabled tween components on active objects

    bool operator==(const LiveCounts&) const = default;

    // Calls fn(name, value) for every count, in declaration order.
    template <class Fn>
    void each(Fn&& fn) const {
        fn("objects", objects);
        fn("components", components);
        fn("textures", textures);
        fn("audioSources", audioSources);
        fn("webRequests", webRequests);
        fn("routines", routines);
        fn("tweens", tweens);
        fn("tweenComponents", tweenComponents);
    }
};

inline std::ostream& operator<<(std::ostream& os, const LiveCounts& c) {
    const char* sep = "";
    c.each([&](const char* name, int64_t v) {
        os << sep << name << " " << v;
        sep = ", ";
    });
    return os;
}

inline LiveCounts liveCounts() {
    LiveCounts c;
    c.objects = engine::World::liveObjects();
    c.components = engine::World::liveComponents();
    c.textures = engine::Texture2D::liveCount() + engine::RenderTexture::liveCount();
    c.audioSources = engine::AudioSystem::liveSources();
    c.webRequests = static_cast<int64_t>(engine::net::WebCore::openRequests());
    if (engine::Runtime::exists())
        c.routines = static_cast<int64_t>(engine::Runtime::current().scheduler().runningCount());
    c.tweens = engine::Tween::activeCount();
    if (engine::World::exists())
        for (engine::TweenComponent* t : engine::World::current().findAll<engine::TweenComponent>())
            if (t->enabled()) ++c.tweenComponents;
    return c;
}

}  // namespace testsupport
