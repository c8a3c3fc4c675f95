// Capturing the screen into an image is not available on this platform.
#include "Common/ImageCapture.h"

#include "Common/Log.h"

bool BeginImageCapture(ImageCapture&, int, int)
{
    Log::error("Image capture is implemented on Apple platforms only.");
    return false;
}

sg_view ImageCaptureView(const ImageCapture&)
{
    return {};
}

bool WriteImageCapture(ImageCapture&, const std::filesystem::path&)
{
    return false;
}

void EndImageCapture(ImageCapture&) {}
