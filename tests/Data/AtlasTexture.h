// The packed sprite atlas as the game loads it, for tests that look at the
// pixels behind the slice tables.
#pragma once

#include "Data/Slice.h"

#include <lz4.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace AtlasTexture {

constexpr int LayerSize = 2048;
constexpr size_t Bytes = size_t{LayerSize} * LayerSize * 4 * 4;

using Rgba = std::array<uint8_t, 4>;

// Decodes textures.lz4 once; a block that decodes to any other size leaves
// the vector at the decoder's result (or empty on error).
inline const std::vector<uint8_t>& Pixels() {
    static const std::vector<uint8_t> pixels = [] {
        std::ifstream in(MORLICET_BIN_DIR "/textures.lz4", std::ios::binary);
        const std::vector<char> packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<uint8_t> out(Bytes + 1);  // one spare byte shows an overlong block
        const int decoded = LZ4_decompress_safe(packed.data(), reinterpret_cast<char*>(out.data()),
                                                static_cast<int>(packed.size()), static_cast<int>(out.size()));
        out.resize(decoded > 0 ? static_cast<size_t>(decoded) : 0);
        return out;
    }();
    return pixels;
}

// A pixel of the trimmed rectangle, x and y counted inside it.
inline Rgba Stored(const Slice& s, int x, int y) {
    const size_t at = ((size_t(s.layer) * LayerSize + s.atlasY + y) * LayerSize + s.atlasX + x) * 4;
    const std::vector<uint8_t>& p = Pixels();
    return {p[at], p[at + 1], p[at + 2], p[at + 3]};
}

// A pixel of the untrimmed picture: transparent outside the stored rectangle.
inline Rgba Untrimmed(const Slice& s, int x, int y) {
    const int tx = x - s.trimX, ty = y - s.trimY;
    if (tx < 0 || ty < 0 || tx >= s.trimmedWidth || ty >= s.trimmedHeight) return {0, 0, 0, 0};
    return Stored(s, tx, ty);
}

}  // namespace AtlasTexture
