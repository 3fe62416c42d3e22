#pragma once

#include <cstdint>

// Plain heap allocations made by the process so far (the bench replaces the global operator new).
int64_t allocationCount();
