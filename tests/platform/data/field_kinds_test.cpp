/*
 * Tests how single fields of the AllKinds record travel between JSON text and memory. Two helpers
 * do the work: readOne wraps a value in a one-member object and reads it through the record
 * reader, and writeOne calls the codec of one field directly. The first table gives accepted input
 * with its normalized output, the second gives input that must be refused without touching the
 * field. Types are registered in SetUp before a case runs, and captured logs show that good input
 * is silent and bad input reports once.
 */
#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/data/field_codec.h"
#include "platform/data/json_node.h"
#include "platform/data/json_writer.h"
#include "tests/platform/data/test_types.h"
#include "tests/support/case_name.h"

using namespace engine;
using namespace datatest;

namespace {

// The name must be one that AllKinds declares; a misspelled one in a table is reported here.
const Field& fieldOf(std::string_view name) {
    const Field* f = fieldListOf<AllKinds>().find(name);
    EXPECT_NE(f, nullptr) << name;
    return *f;
}

std::string writeOne(AllKinds& v, std::string_view name) {
    const Field& f = fieldOf(name);
    json::Writer w;
    WriteContext ctx;
    // access turns the record's address into that of the field, and kind selects the codec that
    // knows its type.
    writeField(*f.kind, f.access(&v), w, ctx);
    return w.take();
}

bool readOne(AllKinds& v, std::string_view name, const std::string& valueJson) {
    // Going through a whole object rather than the bare codec means that key lookup and the path
    // in error messages are tested too. For "i32" and "-5" the text is {"i32": -5}.
    json::Node n = json::Node::parse("{\"" + std::string(name) + "\": " + valueJson + "}");
    ReadContext ctx;
    ctx.file = "test";
    readRecord(fieldListOf<AllKinds>(), n, &v, ctx);
    // A bad value does not stop the read, so success is judged by the number of failures counted.
    return ctx.failures == 0;
}

// in may use any accepted spelling, while written is the one form the writer produces for it.
struct KindCase {
    const char* field;
    const char* in;
    const char* written;
};

class FieldKinds : public ::testing::TestWithParam<KindCase> {
   protected:
    void SetUp() override { registerTestTypes(); }
};

TEST_P(FieldKinds, ReadsWritesAndReadsBackEqual) {
    const KindCase& c = GetParam();
    log::Capture logs;
    AllKinds v;
    ASSERT_TRUE(readOne(v, c.field, c.in));
    EXPECT_EQ(writeOne(v, c.field), c.written);
    // A fresh record takes in the written form, so a value left over from the first read cannot
    // hide a loss. Writing it again must give the same text.
    AllKinds again;
    ASSERT_TRUE(readOne(again, c.field, c.written));
    EXPECT_EQ(writeOne(again, c.field), c.written);
    EXPECT_EQ(logs.entries().size(), 0u);
}

// Several rows mark a limit. 9007199254740993 is 2^53 + 1, which a double cannot hold, so i64 must
// not pass through one. The mask names give 17 = 1 + 16, bits 0 and 4, and -1 sets all 32 bits and
// is written unsigned. A six-digit color gets alpha 1, while eight digits carry alpha last.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, FieldKinds,
    ::testing::Values(
        KindCase{"b", "true", "true"}, KindCase{"i32", "-5", "-5"},
        KindCase{"i32", "7.0", "7"},  // an integral float is an integer
        KindCase{"i64", "9007199254740993", "9007199254740993"}, KindCase{"f", "0.1", "0.1"},
        KindCase{"f", "1e20", "1e+20"}, KindCase{"d", "0.1", "0.1"},
        KindCase{"s", "\"h\\u00e9 \\\"q\\\"\\n\"", "\"h\xC3\xA9 \\\"q\\\"\\n\""},
        KindCase{"mode", "\"Jump\"", "\"Jump\""}, KindCase{"mode", "1", "\"Run\""},
        KindCase{"v2", "[1, -2.5]", "[1,-2.5]"}, KindCase{"v3", "[0, 2, -10]", "[0,2,-10]"},
        KindCase{"v4", "[1, 2, 3, 4]", "[1,2,3,4]"}, KindCase{"q", "[0, 0, 90]", "[0,0,90]"},
        KindCase{"color", "[1, 0.5, 0, 1]", "[1,0.5,0,1]"}, KindCase{"color", "\"#FF0000\"", "[1,0,0,1]"},
        KindCase{"color", "\"#00FF0000\"", "[0,1,0,0]"}, KindCase{"c32", "[255, 128, 0, 7]", "[255,128,0,7]"},
        KindCase{"rect", "[1, 2, -3, -4]", "[1,2,-3,-4]"},
        KindCase{"bounds", "{\"center\": [1, 2, 3], \"extents\": [4, 5, 6]}",
                 "{\"center\":[1,2,3],\"extents\":[4,5,6]}"},
        KindCase{"gradient",
                 "{\"mode\": \"Fixed\", \"colorKeys\": [[0, 1, 0, 0], [1, 0, 0, 1]], "
                 "\"alphaKeys\": [[0.5, 0.25]]}",
                 "{\"mode\":\"Fixed\",\"colorKeys\":[[0,1,0,0],[1,0,0,1]],\"alphaKeys\":[[0.5,0.25]]}"},
        KindCase{"mask", "5", "5"}, KindCase{"mask", "[\"Default\", \"Water\"]", "17"},
        KindCase{"mask", "-1", "4294967295"},
        KindCase{"record", "{\"limit\": 2, \"ids\": [3]}", "{\"limit\":2,\"label\":\"\",\"ids\":[3]}"},
        KindCase{"list", "[1, 2, 3]", "[1,2,3]"}, KindCase{"list", "[]", "[]"},
        KindCase{"fixed", "[1, 2, 3]", "[1,2,3]"},
        KindCase{"records", "[{\"label\": \"a\"}, {}]",
                 "[{\"limit\":0,\"label\":\"a\",\"ids\":[]},{\"limit\":0,\"label\":\"\",\"ids\":[]}]"}),
    [](const auto& info) {
        return testsupport::caseName(info.index, std::string(info.param.field) + " " + info.param.in);
    });

struct WrongCase {
    const char* field;
    const char* in;
};

class WrongJsonType : public ::testing::TestWithParam<WrongCase> {
   protected:
    void SetUp() override { registerTestTypes(); }
};

TEST_P(WrongJsonType, LeavesTheDefaultWithOneLogLine) {
    const WrongCase& c = GetParam();
    AllKinds v;
    // The list starts with an element so that a failed read which cleared it would show: the text
    // before and after must both be [9].
    v.list = {9};
    std::string before = writeOne(v, c.field);
    // Capturing starts after the first write, so the count below covers the read and what follows
    // it.
    log::Capture logs;
    EXPECT_FALSE(readOne(v, c.field, c.in));
    EXPECT_EQ(writeOne(v, c.field), before);
    ASSERT_EQ(logs.entries().size(), 1u);
    // The message must contain the path of the field, such as /i32, so that a bad value can be
    // found in a large file.
    EXPECT_NE(logs.entries()[0].text.find(std::string("/") + c.field), std::string::npos)
        << logs.entries()[0].text;
}

// Numbers are refused, not clamped or rounded: 3000000000 exceeds int32, 1e300 exceeds float, 256
// exceeds a color byte and 3.5 is no integer. A rotation takes three angles, so four numbers are
// wrong for q, and fixed does not accept a shorter list.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, WrongJsonType,
    ::testing::Values(WrongCase{"b", "1"}, WrongCase{"i32", "\"3\""}, WrongCase{"i32", "3.5"},
                      WrongCase{"i32", "3000000000"}, WrongCase{"f", "\"1\""}, WrongCase{"f", "1e300"},
                      WrongCase{"s", "1"}, WrongCase{"mode", "\"Fly\""}, WrongCase{"v2", "[1]"},
                      WrongCase{"v3", "[1, 2, \"3\"]"}, WrongCase{"q", "[0, 0, 0, 1]"},
                      WrongCase{"color", "\"#12\""}, WrongCase{"c32", "[256, 0, 0, 0]"},
                      WrongCase{"rect", "{}"}, WrongCase{"bounds", "{\"center\": [1]}"},
                      WrongCase{"gradient", "{\"mode\": \"Smooth\"}"}, WrongCase{"mask", "[\"NoSuchLayer\"]"},
                      WrongCase{"record", "[]"}, WrongCase{"list", "{}"}, WrongCase{"fixed", "[1, 2]"}),
    [](const auto& info) {
        return testsupport::caseName(info.index, std::string(info.param.field) + " " + info.param.in);
    });

// Walks the declared fields themselves, so a field added without a row in the tables above is
// still checked for a codec.
TEST(FieldKinds_, EveryDeclaredKindHasACodec) {
    for (auto& f : fieldListOf<AllKinds>().fields) EXPECT_TRUE(hasCodec(*f.kind)) << f.name;
    for (auto& f : fieldListOf<Mover>().fields) EXPECT_TRUE(hasCodec(*f.kind)) << f.name;
}

}  // namespace
