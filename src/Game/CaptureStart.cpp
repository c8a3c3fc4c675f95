/*
 * Finds the first free numbered file for a word in the launch folder and starts recording to it.
 * Lookup errors and used-up numbers are logged, and nothing is started.
 */
#include "Game/CaptureStart.h"

#include <fmt/format.h>

#include <system_error>

#include "Common/Log.h"
#include "Common/VideoCapture.h"

namespace {

constexpr int lastCaptureNumber = 9999;

} // namespace

std::optional<std::filesystem::path> UnusedCaptureFile(const std::filesystem::path& base, std::error_code& error)
{
    error.clear();
    const std::filesystem::path folder = base.parent_path();
    const std::string stem = base.stem().string();
    const std::string extension = base.extension().string();
    for (int n = 1; n <= lastCaptureNumber; ++n) {
        // Example: base run/clip.mp4 gives run/clip0001.mp4, then run/clip0002.mp4; a word without
        // an extension gives bare numbered names.
        std::filesystem::path candidate = folder / fmt::format("{}{:04}{}", stem, n, extension);
        // A name that cannot be looked at (too long, or in a folder that
        // cannot be searched) stops the search: the next ones would fail alike.
        const std::filesystem::file_type type = std::filesystem::symlink_status(candidate, error).type();
        // symlink_status looks at a link itself, so a dangling link counts as taken. The error is
        // cleared because a missing name may also set it.
        if (type == std::filesystem::file_type::not_found) {
            error.clear();
            return candidate;
        }
        if (error) return std::nullopt;
    }
    return std::nullopt;
}

bool StartCapture(VideoCapture& capture, const std::filesystem::path& launchDir, std::string_view word, int width,
                  int height, int audioSampleRate)
{
    std::error_code error;
    const std::optional<std::filesystem::path> file = UnusedCaptureFile(launchDir / word, error);
    // The error is checked before the empty result, so a lookup failure is reported as itself and
    // not as numbers used up.
    if (error) {
        Log::error("Video capture: cannot use '{}': {}.", word, error.message());
        return false;
    }
    if (!file) {
        Log::error("Video capture: no unused number left for '{}'.", word);
        return false;
    }
    return StartVideoCapture(capture, *file, width, height, audioSampleRate);
}
