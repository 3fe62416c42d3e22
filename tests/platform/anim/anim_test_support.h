#pragma once

#include <string>
#include <vector>

#include "platform/base/log.h"
#include "platform/engine/headless.h"
#include "platform/render/color_target.h"
#include "platform/scene/component.h"

namespace animtest {

// A coloured part, standing in for a sprite renderer.
class Tinted : public engine::ComponentT<Tinted>, public engine::ColorTarget {
   public:
    engine::Color color = engine::Color::white();
    engine::Color getColor() const override { return color; }
    void setColor(const engine::Color& c) override { color = c; }
};

// A headless engine with quiet logs; frames of 0.25 s are exact in the clock's microseconds.
struct Frames {
    Frames() { engine::log::setEcho(false); }
    ~Frames() { engine::log::setEcho(true); }
    engine::Headless h;
    void run(int n, double dt = 0.25) { h.runFrames(n, dt); }
    int warnings(std::string_view needle = {}) const {
        return h.capture().count(engine::log::Kind::Warning, needle);
    }
    int errors(std::string_view needle = {}) const {
        return h.capture().count(engine::log::Kind::Error, needle);
    }
};

}  // namespace animtest
