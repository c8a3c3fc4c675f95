// Video capture is not available on this platform: starting it says so and
// the game runs on without recording.
#include "Common/VideoCapture.h"

#include "Common/Log.h"

bool StartVideoCapture(VideoCapture&, const std::filesystem::path&, int, int, int)
{
    Log::error("Video capture is implemented on Apple platforms only.");
    return false;
}

bool BeginVideoCaptureFrame(VideoCapture&)
{
    return false;
}

void EndVideoCaptureFrame(VideoCapture&) {}

void PumpVideoCaptureAudio(VideoCapture&) {}

void StopVideoCapture(VideoCapture&) {}
