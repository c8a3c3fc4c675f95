#include "Game/CaptureStart.h"

#include <fmt/format.h>

#include <system_error>

#include "Common/Log.h"
#include "Common/VideoCapture.h"

namespace {

constexpr int lastCaptureNumber = 9999;

} // namespace

std::optional<std::filesystem::path> UnusedCaptureFile(const std::filesystem::path& base)
{
    const std::filesystem::path folder = base.parent_path();
    const std::string stem = base.stem().string();
    const std::string extension = base.extension().string();
    for (int n = 1; n <= lastCaptureNumber; ++n) {
        std::filesystem::path candidate = folder / fmt::format("{}{:04}{}", stem, n, extension);
        // A name that cannot be looked at (no permission) counts as taken.
        std::error_code ec;
        if (std::filesystem::symlink_status(candidate, ec).type() == std::filesystem::file_type::not_found)
            return candidate;
    }
    return std::nullopt;
}

bool StartCapture(VideoCapture& capture, const std::filesystem::path& launchDir, std::string_view word, int width,
                  int height, int audioSampleRate)
{
    const std::optional<std::filesystem::path> file = UnusedCaptureFile(launchDir / word);
    if (!file) {
        Log::error("Video capture: no unused number left for '{}'.", word);
        return false;
    }
    return StartVideoCapture(capture, *file, width, height, audioSampleRate);
}
