#include "Game/Parameters.h"

#include "Common/Log.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

Parameters parameters;

namespace {

bool Is(const char* word, const char* option) { return std::strcmp(word, option) == 0; }

// The leading decimal part of the word. A word that is no number, and a
// number no float can hold (1e39, 1e400, "inf"), read as 0: the clock keeps
// its default speed.
float ReadSpeed(const char* word) {
    const double value = std::strtod(word, nullptr);
    if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) return 0.0f;
    return static_cast<float>(value);
}

}  // namespace

void Parameters::parse(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        const bool hasValue = i + 1 < argc;
        if (Is(word, "--mute")) mute = true;
        else if (Is(word, "--here")) here = true;
        else if (Is(word, "--debug")) debug = true;
        else if (Is(word, "--overlays")) overlays = true;
        else if (Is(word, "--checklevels")) checklevels = true;
        else if (Is(word, "--report")) report = true;
        else if (Is(word, "--capture") && hasValue) capture = argv[++i];
        else if (Is(word, "--test")) test = true;
        else if (Is(word, "--level")) level = hasValue ? argv[++i] : "";
        else if (Is(word, "--soak")) soak = hasValue ? argv[++i] : "";
        else if (Is(word, "--speed") && hasValue) speed = ReadSpeed(argv[++i]);
        // Anything else is ignored without a message.
    }
}

void SokolLog(const char* /*tag*/, uint32_t level, uint32_t /*itemId*/, const char* message,
              uint32_t line, const char* fileName, void* /*userData*/) {
    static const char* const levelNames[] = {"panic", "error", "warning", "info"};
    if (level > 1) return;
    Log::error("Sokol [{}] {} at {}:{}", levelNames[level], message ? message : "null",
               fileName ? fileName : "null", line);
}
