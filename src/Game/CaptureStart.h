// "--capture WORD": a recording goes to the first unused numbered file
// named after the word, found from the folder the game was started in.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

struct VideoCapture;

// The first of the base's folder / its stem, n with at least four digits
// and its extension, for n from 1 to 9999, with no file of that name; none
// when all of them exist. The first name that cannot be looked at for any
// reason but its absence (too long, a folder that cannot be searched) ends
// the search: none, with `error` set to the reason.
std::optional<std::filesystem::path> UnusedCaptureFile(const std::filesystem::path& base, std::error_code& error);
// Starts the capture of frames of width x height pixels and the mix's sound
// into the numbered file for the word; when every number is taken, or a name
// cannot be looked at, it says so and starts nothing. True when a recording
// runs.
bool StartCapture(VideoCapture& capture, const std::filesystem::path& launchDir, std::string_view word, int width,
                  int height, int audioSampleRate);
