// "--capture WORD": a recording goes to the first unused numbered file
// named after the word, found from the folder the game was started in.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

struct VideoCapture;

// The first of the base's folder / its stem, n with at least four digits
// and its extension, for n from 1 to 9999, with no file of that name; none
// when all of them exist.
std::optional<std::filesystem::path> UnusedCaptureFile(const std::filesystem::path& base);
// Starts the capture of frames of width x height pixels and the mix's sound
// into the numbered file for the word; when every number is taken it says
// so and starts nothing. True when a recording runs.
bool StartCapture(VideoCapture& capture, const std::filesystem::path& launchDir, std::string_view word, int width,
                  int height, int audioSampleRate);
