// The process's memory as the system sees it: what is resident, and giving freed memory back.
//
// The C library keeps memory that the program has freed for its next allocations, so a program
// that drops a scene's pictures (tens of megabytes) still holds their pages. After a scene change
// `give_back_freed_memory` hands them to the system, where the C library can (glibc's
// malloc_trim); elsewhere (the browser's heap, other C libraries) it does nothing. Large blocks
// can be kept out of the heap altogether (`return_large_blocks_when_freed`).
#pragma once

#include <cstddef>

namespace engine {

/// Returns the free pages the heap still holds to the system, where the C library allows it.
void give_back_freed_memory();

/// From now on every large block (a picture's pixels, its drawn copy) is mapped on its own and
/// goes back to the system the moment it is freed, where the C library allows it (glibc's
/// mmap threshold, fixed at 128 KiB rather than grown to the largest block freed, which would
/// put later pictures in the heap, where their pages stay). For a program's start.
void return_large_blocks_when_freed();

/// Bytes of the process resident in memory now (Linux's VmRSS), 0 where it cannot be read.
std::size_t resident_bytes();

}  // namespace engine
