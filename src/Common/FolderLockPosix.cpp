// The folder hold as a BSD lock on a descriptor of the folder. Such a lock
// belongs to the open file description, so a second open of the folder is
// refused like another process; the descriptor is closed on exec, so that
// a program the game starts (a browser for a link) cannot keep the hold
// after the game has ended.
#include "Common/FolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FolderLock::Take FolderLock::take(const std::filesystem::path& folder)
{
    release();
    failure.clear();
    const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) {
        failure = std::strerror(errno);
        return Take::Failed;
    }
    int result = 0;
    while ((result = ::flock(opened, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) {
        descriptor = opened;
        return Take::Held;
    }
    const int error = errno;
    ::close(opened);
    if (error == EWOULDBLOCK)
        return Take::HeldElsewhere;
    failure = std::strerror(error);
    return Take::Failed;
}

void FolderLock::release()
{
    if (descriptor < 0)
        return;
    ::close(descriptor); // the lock goes with the last descriptor of its open
    descriptor = -1;
}
