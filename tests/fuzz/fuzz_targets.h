#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Entry points shared by the libFuzzer targets and the GoogleTest driver. Each takes any bytes.
int sceneLoader(const uint8_t* data, size_t size);
int jsonRecords(const uint8_t* data, size_t size);
int nodeParse(const uint8_t* data, size_t size);

// Between runs: frees destroyed objects and captured log lines.
void settle();

}  // namespace fuzz
