// Read-only memory mappings of data files.
#include "Common/File.h"

#include <fmt/format.h>

#include <sys/mman.h>

File::Loaded File::load(uint64_t expectedSize) const
{
    FILE* stream = open(path, "rb");
    if (!stream)
        fatal(path, "cannot be opened");

    off_t fileSize = -1;
    if (fseeko(stream, 0, SEEK_END) == 0)
        fileSize = ftello(stream);
    if (fileSize < 0) {
        std::fclose(stream);
        fatal(path, "cannot be opened");
    }
    fseeko(stream, 0, SEEK_SET);

    const uint64_t size = static_cast<uint64_t>(fileSize);
    const uint64_t wanted = expectedSize != 0 ? expectedSize : size;
    if (size < wanted) {
        std::fclose(stream);
        fatal(path, fmt::format("is {} bytes where {} were expected, so it is truncated or corrupt",
                                size, wanted));
    }

    void* address = mmap(nullptr, wanted, PROT_READ, MAP_SHARED, fileno(stream), 0);
    std::fclose(stream); // the mapping outlives the stream
    if (address == MAP_FAILED)
        fatal(path, "cannot be mapped into memory");
    return {static_cast<const uint8_t*>(address), wanted};
}

int File::Loaded::unload()
{
    if (!data)
        return 0;
    const int result = munmap(const_cast<uint8_t*>(data), size);
    data = nullptr;
    size = 0;
    return result;
}
