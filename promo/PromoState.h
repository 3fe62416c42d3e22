#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "promo/PromoRecords.h"

namespace game {

// What the promotion button, the view and the strip share for the run: the parsed "AdConfig.json", the
// random draws of the button and the two server bases. One per engine, made on first use, so every launch
// (a headless one too) starts empty.
struct PromoState {
    std::string AdUrlRoot;  // base of "AdConfig.json" and its pictures
    int32_t _MaxNum = 0;
    int32_t _PosterMaxNum = 0;
    std::optional<AdMessage> Message;
    std::vector<int32_t> RandomList;
    std::vector<int32_t> RandomPosterList;
    std::string AiAdUrl;  // base of "AdTopConfig.json" and its icons

    static PromoState& current() { return engine::Engine::current().service<PromoState>(); }
};

}  // namespace game
