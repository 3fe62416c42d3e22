#pragma once

// The process's live heap and resident size, for the soak runs.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#if defined(__SANITIZE_ADDRESS__)
#define RACEGAME_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RACEGAME_HEAP_FROM_SANITIZER 1
#endif
#endif
#ifdef RACEGAME_HEAP_FROM_SANITIZER
#include <cstddef>
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace benchsupport {

// Bytes in use by the program: malloc's count, or the sanitizer allocator's when it replaces malloc.
inline long heapBytes() {
#ifdef RACEGAME_HEAP_FROM_SANITIZER
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long>(mallinfo2().uordblks);
#endif
}

// Hands free pages back first, so the figures follow what is in use.
inline void trimHeap() { malloc_trim(0); }

inline long residentBytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

}  // namespace benchsupport
