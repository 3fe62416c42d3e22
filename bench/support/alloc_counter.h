#pragma once

#include <cstdint>

namespace benchsupport {

// Plain heap allocations (global operator new, any form but the aligned ones) made by the process so far.
// Linking bench_alloc_counter replaces the global operators for the whole benchmark binary.
uint64_t allocationCount();

}  // namespace benchsupport
