// Read-only memory mappings of data files.
#include "Common/File.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens a regular file for reading; -1 for anything else. The open does not
// wait: a pipe without a writer would otherwise hold start-up forever.
int OpenRegularFile(const std::filesystem::path& path, struct stat& status)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

File::Loaded File::load(uint64_t expectedSize) const
{
    struct stat status {};
    const int descriptor = OpenRegularFile(path, status);
    if (descriptor < 0)
        fatal(path, "cannot be opened");

    const uint64_t size = static_cast<uint64_t>(status.st_size);
    const uint64_t wanted = expectedSize != 0 ? expectedSize : size;
    if (size < wanted) {
        ::close(descriptor);
        fatal(path, fmt::format("is {} bytes where {} were expected, so it is truncated or corrupt",
                                size, wanted));
    }

    void* address = mmap(nullptr, wanted, PROT_READ, MAP_SHARED, descriptor, 0);
    ::close(descriptor); // the mapping outlives the descriptor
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
