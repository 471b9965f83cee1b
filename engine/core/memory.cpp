/*
 * Asks the C library and Linux's /proc about the process's memory; elsewhere the calls do nothing
 * or return 0.
 */
#include "engine/core/memory.h"

#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void give_back_freed_memory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void return_large_blocks_when_freed() {
#if defined(__GLIBC__)
    constexpr int kLargeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

std::size_t resident_bytes() {
#if defined(__linux__)
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    std::size_t kib = 0;
    // kib stays 0 when no line matches; a match of 2048 kB returns 2097152 bytes.
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %zu kB", &kib) == 1) break;
    std::fclose(status);
    return kib * 1024;
#else
    return 0;
#endif
}

}  // namespace engine
