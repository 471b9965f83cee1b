// The process's memory as the system sees it: what is resident, and giving freed memory back.
//
// The C library keeps memory that the program has freed for its next allocations, so a program
// that drops a scene's pictures (tens of megabytes) still holds their pages. After a scene change
// `give_back_freed_memory` hands them to the system, where the C library can (glibc's
// malloc_trim); elsewhere (the browser's heap, other C libraries) it does nothing.
#pragma once

#include <cstddef>

namespace engine {

/// Returns the free pages the heap still holds to the system, where the C library allows it.
void give_back_freed_memory();

/// Bytes of the process resident in memory now (Linux's VmRSS), 0 where it cannot be read.
std::size_t resident_bytes();

}  // namespace engine
