#include "Common/LargeBuffer.h"

#include <sys/mman.h>

namespace {

constexpr size_t hugePage = size_t(2) << 20;

size_t Rounded(size_t bytes)
{
    return (bytes + hugePage - 1) / hugePage * hugePage;
}

} // namespace

void* AllocateLargeBuffer(size_t bytes)
{
    const size_t size = Rounded(bytes > 0 ? bytes : 1);
    // One huge page more than needed, so that the buffer can start on a
    // huge-page boundary; the ends left over go back at once.
    const size_t mapped = size + hugePage;
    void* address = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return nullptr;
    auto* start = static_cast<char*>(address);
    auto* aligned = reinterpret_cast<char*>((reinterpret_cast<size_t>(start) + hugePage - 1) / hugePage * hugePage);
    if (aligned > start)
        munmap(start, size_t(aligned - start));
    const size_t after = size_t(start + mapped - (aligned + size));
    if (after > 0)
        munmap(aligned + size, after);
    madvise(aligned, size, MADV_HUGEPAGE); // only advice: without huge pages the buffer works the same
    return aligned;
}

void FreeLargeBuffer(void* buffer, size_t bytes)
{
    if (buffer != nullptr)
        munmap(buffer, Rounded(bytes > 0 ? bytes : 1));
}
