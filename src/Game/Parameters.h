// Command-line settings, read once by sokol_main into the global `parameters`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct Parameters {
    bool mute = false;        // master submix muted for the whole run
    bool here = false;        // stay in the working folder instead of the executable's
    bool debug = false;       // debug interface, debug keys and status lines
    bool overlays = false;    // level renderer draws its debug overlays
    bool checklevels = false; // load every built-in level once, then quit
    bool report = false;      // print the level report at start-up
    const char* capture = nullptr;  // video capture file; points into argv
    bool test = false;        // play the test level
    // Built-in level to play at once, and the one for the soak run. Given
    // without a name (empty, or the option as the last word) they are there
    // with an empty name, which matches no level.
    std::optional<std::string> level;
    std::optional<std::string> soak;
    float speed = 0.0f;       // fixed-step clock speed factor; used only when > 0

    void parse(int argc, char* argv[]);
};

extern Parameters parameters;

// The GPU layer's logger: panics and errors become one line on standard
// error; warnings and info are dropped.
void SokolLog(const char* tag, uint32_t level, uint32_t itemId, const char* message,
              uint32_t line, const char* fileName, void* userData);
