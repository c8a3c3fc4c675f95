// The decoder the game uses, compiled into the generator for its self-check.
#include "Audio/Vorbis.h"

#include "Audio/Format.h"
#include <memory>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace AssetGen::Audio {

bool CheckVorbis(std::span<const uint8_t> stream, int channels, int64_t frames, std::string& error) {
    int openError = 0;
    const std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> vorbis(
        stb_vorbis_open_memory(stream.data(), static_cast<int>(stream.size()), &openError, nullptr), &stb_vorbis_close);
    if (!vorbis) {
        error = fmt::format("stb_vorbis cannot open the stream (error {})", openError);
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    if (info.channels != channels) {
        error = fmt::format("the stream has {} channels where {} were expected", info.channels, channels);
        return false;
    }
    const int64_t stated = stb_vorbis_stream_length_in_samples(vorbis.get());
    if (stated != frames) {
        error = fmt::format("the stream states {} frames where {} were expected", stated, frames);
        return false;
    }
    std::vector<short> buffer(static_cast<size_t>(4096 * channels));
    int64_t decoded = 0;
    for (;;) {
        const int n = stb_vorbis_get_samples_short_interleaved(vorbis.get(), channels, buffer.data(),
                                                               static_cast<int>(buffer.size()));
        if (n == 0) break;
        decoded += n;
    }
    if (decoded != frames) {
        error = fmt::format("the stream decodes to {} frames where {} were expected", decoded, frames);
        return false;
    }
    return true;
}

}  // namespace AssetGen::Audio
