#include "platform/audio/null_backend.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// The silent backend also runs whenever the sound device cannot open: a long session keeps a bounded
// record whose newest events are still there to assert.
TEST(NullAudioBackend, RecordIsBoundedAndKeepsTheNewest) {
    NullAudioBackend backend;
    const size_t total = NullAudioBackend::kMaxEvents * 5 + 7;
    for (size_t i = 0; i < total; ++i) {
        AudioEvent e;
        e.frame = static_cast<int64_t>(i);
        e.clip = "clip" + std::to_string(i);
        backend.record(e);
        ASSERT_LE(backend.events().size(), NullAudioBackend::kMaxEvents);
    }
    ASSERT_FALSE(backend.events().empty());
    EXPECT_EQ(backend.events().back().frame, static_cast<int64_t>(total - 1));
    EXPECT_GE(backend.events().size(), NullAudioBackend::kMaxEvents / 2);
    for (size_t i = 1; i < backend.events().size(); ++i)
        EXPECT_EQ(backend.events()[i].frame, backend.events()[i - 1].frame + 1);  // in order, no gap
    backend.clear();
    EXPECT_TRUE(backend.events().empty());
}

}  // namespace
