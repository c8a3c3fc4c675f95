#include "Game/Parameters.h"

#include "Common/Log.h"

#include <cstdlib>
#include <cstring>

Parameters parameters;

namespace {

bool Is(const char* word, const char* option) { return std::strcmp(word, option) == 0; }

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
        else if (Is(word, "--level") && hasValue) level = argv[++i];
        else if (Is(word, "--soak") && hasValue) soak = argv[++i];
        else if (Is(word, "--speed") && hasValue) {
            // Leading decimal part only; a word that is no number reads as 0.
            speed = static_cast<float>(std::strtod(argv[++i], nullptr));
        }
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
