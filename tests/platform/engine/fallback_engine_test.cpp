#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/headless.h"

using namespace engine;

namespace {

// What happens before the step under test: a fallback made first (current() with no engine), or a real
// engine that has already ended.
enum class Before { FallbackThenReal, RealThenEnded };

struct FallbackCase {
    const char* name;
    Before before;
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class FallbackEngine : public ::testing::TestWithParam<FallbackCase> {};

// Objects made through the free helpers land in the world of the engine that is current.
void expectHelpersUse(Engine& e, const std::string& name) {
    SceneObject* o = createObject(name);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(e.world().findByName(name), o);
    EXPECT_EQ(&World::current(), &e.world());
}

TEST_P(FallbackEngine, CurrentIsTheLiveEngineThenTheFallback) {
    log::Capture capture;
    const FallbackCase& c = GetParam();
    Engine* fallback = nullptr;
    if (c.before == Before::FallbackThenReal) {
        fallback = &Engine::current();
        auto real = std::make_unique<Headless>();
        EXPECT_EQ(&Engine::current(), &real->engine());
        EXPECT_EQ(&Runtime::current(), &real->engine());
        expectHelpersUse(real->engine(), "while real");
        real->runFrames(2);
        real.reset();
        EXPECT_EQ(&Engine::current(), fallback);
    } else {
        auto real = std::make_unique<Headless>();
        real->runFrames(2);
        real.reset();
        fallback = &Engine::current();  // never a reference through a null pointer
        EXPECT_TRUE(Engine::exists());
        EXPECT_EQ(&Runtime::current(), fallback);
    }
    expectHelpersUse(*fallback, std::string(c.name) + " fallback");
    EXPECT_EQ(&Input::current(), &fallback->input());
}

const FallbackCase kCases[] = {
    {"FallbackThenReal", Before::FallbackThenReal},
    {"RealThenEnded", Before::RealThenEnded},
};
INSTANTIATE_TEST_SUITE_P(Rows, FallbackEngine, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FallbackCase>& info) { return info.param.name; });

}  // namespace
