// libFuzzer target (the fuzz build): see tests/fuzz/CMakeLists.txt.
#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::jsonRecords(data, size);
}
