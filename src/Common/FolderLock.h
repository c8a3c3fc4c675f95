// A hold on a folder that only one holder has at a time: the game takes one
// on its data folder for its whole run, so that a second copy started on the
// same folder can be turned away instead of saving over the first one's
// progress. The hold is an advisory lock on the folder itself: nothing is
// written into the folder, and the system lets go of it when the process
// ends, however it ends, so a copy that crashed or was killed never leaves
// a stale hold behind. Programs the holder starts do not inherit it.
//
// Each FolderLock is a hold of its own: a second one on the same folder is
// turned away even in the same process.
#pragma once

#include <filesystem>
#include <string>

struct FolderLock {
    enum class Take {
        Held,          // this lock holds the folder now
        HeldElsewhere, // another holder has it; nothing was waited for
        Failed,        // the folder could not be locked at all (see failure)
    };

    std::string failure; // why the last take failed, for Failed

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { release(); }

    // Takes the hold on the folder without waiting. A lock that holds a
    // folder already lets it go first.
    Take take(const std::filesystem::path& folder);
    // Lets the folder go; nothing when nothing is held.
    void release();
    bool held() const { return descriptor >= 0; }

private:
    int descriptor = -1; // of the folder while it is held
};
