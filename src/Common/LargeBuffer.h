// Big buffers filled once at start-up (decoded textures and sounds). Each
// comes straight from the system in 2 MiB steps, marked for huge pages
// where the system offers them on request, so that filling 64 MiB faults
// in a few dozen pages instead of sixteen thousand.
#pragma once

#include <cstddef>

// A buffer of at least `bytes` bytes, zeroed, or null when the system has
// no memory for it.
void* AllocateLargeBuffer(size_t bytes);
// Gives the buffer of that size back; a null buffer is ignored.
void FreeLargeBuffer(void* buffer, size_t bytes);
