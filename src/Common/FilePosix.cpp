// Read-only memory mappings of data files.
#include "Common/File.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why a file cannot be opened, from the error of the open.
std::string OpenFailure(int error)
{
    switch (error) {
    case ENOENT: return "it does not exist";
    case EACCES:
    case EPERM: return "permission denied";
    case ELOOP: return "its symbolic links form a loop";
    case ENOTDIR: return "a folder on its path is not a folder";
    default: return std::strerror(error);
    }
}

// What a path that opened holds instead of a regular file.
std::string NotAFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return "it is a directory";
    if (S_ISFIFO(mode))
        return "it is a pipe";
    if (S_ISSOCK(mode))
        return "it is a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device";
    return "it is not a regular file";
}

// Opens a regular file for reading; -1, with the reason, for anything else.
// The open does not wait: a pipe without a writer would otherwise hold
// start-up forever.
int OpenRegularFile(const std::filesystem::path& path, struct stat& status, std::string& reason)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        reason = OpenFailure(errno);
        return -1;
    }
    if (fstat(descriptor, &status) != 0)
        reason = std::strerror(errno);
    else if (!S_ISREG(status.st_mode) || status.st_size < 0)
        reason = NotAFile(status.st_mode);
    else
        return descriptor;
    ::close(descriptor);
    return -1;
}

} // namespace

File::Loaded File::load(uint64_t expectedSize) const
{
    struct stat status {};
    std::string reason;
    const int descriptor = OpenRegularFile(path, status, reason);
    if (descriptor < 0)
        fatal(path, fmt::format("cannot be opened ({})", reason));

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
