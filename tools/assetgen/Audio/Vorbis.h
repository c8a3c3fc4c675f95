// Ogg Vorbis encoding of a bank and the decoding self-check.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace AssetGen::Audio {

// Encodes interleaved samples in [-1, 1] as one Ogg Vorbis stream at
// 44100 Hz. The last page's granule position is the exact frame count.
bool EncodeVorbis(std::span<const float> samples, int channels, float quality, uint32_t serial,
                  std::vector<uint8_t>& out, std::string& error);

// Decodes a stream the way the game does (stb_vorbis) and checks its channel
// count, its stated length and the length of the full decode. The decoded
// 16-bit samples (interleaved) go to `decoded`.
bool CheckVorbis(std::span<const uint8_t> stream, int channels, int64_t frames, std::vector<int16_t>& decoded,
                 std::string& error);

}  // namespace AssetGen::Audio
