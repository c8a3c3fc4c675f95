// Giving a mapping's pages back, apart from the rest of File so that the
// mixer's own test build can take it alone.
#include "Common/File.h"

#include <algorithm>

#include <sys/mman.h>
#include <unistd.h>

void File::Loaded::dropPages(uint64_t upTo) const
{
    const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    const uint64_t bytes = std::min(upTo, size) / page * page;
    if (data != nullptr && bytes > 0)
        madvise(const_cast<uint8_t*>(data), bytes, MADV_DONTNEED); // a failure only keeps them
}
