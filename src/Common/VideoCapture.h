// Recording the game as a video (available on other platforms only).
#pragma once

#include <filesystem>

// The state of a video capture; on this platform it never becomes active.
struct VideoCapture {
    bool active = false;
};

// Starts recording frames of width x height pixels with sound at the given
// sample rate; false when no recording runs.
bool StartVideoCapture(VideoCapture& capture, const std::filesystem::path& path, int width,
                       int height, int audioSampleRate);
// True when a frame is to be captured this frame.
bool BeginVideoCaptureFrame(VideoCapture& capture);
void EndVideoCaptureFrame(VideoCapture& capture);
// Moves the recorded sound into the video.
void PumpVideoCaptureAudio(VideoCapture& capture);
void StopVideoCapture(VideoCapture& capture);
