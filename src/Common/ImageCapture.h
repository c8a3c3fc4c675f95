// Screenshots: writing pixels as PNG, and the image capture entry points
// (a capture of the screen exists on other platforms only).
#pragma once

#include "Platform/Gfx.h"

#include <cstdint>
#include <filesystem>

// The state of an image capture; this platform keeps none.
struct ImageCapture {};

// Writes pixels of 4 bytes each (blue, green, red, alpha; rows rowStride
// bytes apart) as an RGB PNG, creating the folders on the way. Reports a
// failure on standard error and returns whether the file was written.
bool WriteBGRAAsPNG(const std::filesystem::path& path, const uint8_t* pixels, int width,
                    int height, int rowStride);

bool BeginImageCapture(ImageCapture& capture, int width, int height);
sg_view ImageCaptureView(const ImageCapture& capture);
bool WriteImageCapture(ImageCapture& capture, const std::filesystem::path& path);
void EndImageCapture(ImageCapture& capture);
