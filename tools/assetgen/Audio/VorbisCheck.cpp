// The decoder the game uses, compiled into the generator for its self-check.
#include "Audio/Vorbis.h"

#include "Audio/Format.h"
#include <algorithm>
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

bool CheckVorbis(std::span<const uint8_t> stream, int channels, int64_t frames, std::vector<int16_t>& decoded,
                 std::string& error) {
    int openError = 0;
    // The custom deleter closes the decoder on every return path below; the stream size must fit
    // in an int.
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
    // This count is per channel, so it is compared directly with the expected frame count.
    const int64_t stated = stb_vorbis_stream_length_in_samples(vorbis.get());
    if (stated != frames) {
        error = fmt::format("the stream states {} frames where {} were expected", stated, frames);
        return false;
    }
    // Zero-filled, so any frames the decoder never reaches stay silent.
    decoded.assign(static_cast<size_t>(frames * channels), 0);
    int64_t done = 0;
    for (;;) {
        // At most 4096 frames per call, and never past `frames`, so the buffer is never overrun.
        // For 10000 frames the calls ask for 4096, 4096 and then 1808.
        const int64_t room = std::min<int64_t>(frames - done, 4096);
        if (room <= 0) break;
        // Returns frames per channel, not shorts, which is why `done` advances by `n`.
        const int n = stb_vorbis_get_samples_short_interleaved(vorbis.get(), channels, decoded.data() + done * channels,
                                                               static_cast<int>(room * channels));
        // A zero return means the stream ended early; the length check below reports it.
        if (n == 0) break;
        done += n;
    }
    short spare[64];
    // Once all expected frames are in, one more read must return nothing; anything more means the
    // stream holds audio beyond its stated length.
    if (done != frames || stb_vorbis_get_samples_short_interleaved(vorbis.get(), channels, spare, 64) != 0) {
        error = fmt::format("the stream decodes to {} frames where {} were expected", done, frames);
        return false;
    }
    return true;
}

}  // namespace AssetGen::Audio
