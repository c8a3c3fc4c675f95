// assetgen sheets BINDIR OUTDIR: PNG contact sheets of the packed textures,
// for looking at the art. Each atlas layer is written at full size and
// halved; each font shows its distance field as white on dark.
#include "AssetGen.h"

#include <lz4.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace AssetGen {

namespace {

// Layers are stored back to back with 4 bytes (RGBA) per texel.
struct Pack {
    const char* file;
    int size;    // width and height of a layer
    int layers;
    bool font;   // alpha-only content
};

constexpr Pack Packs[] = {
    {"textures.lz4", 2048, 4, false},
    {"font_din.lz4", 320, 1, true},
    {"font_comic.lz4", 576, 1, true},
};

// Fails silently if the file cannot be opened; reports an error when the one raw LZ4 block does
// not decode to exactly `expected` bytes.
bool Decode(const std::filesystem::path& path, size_t expected, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<char> packed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.resize(expected);
    // Returns a negative value on malformed input, which also fails the size check below.
    const int decoded = LZ4_decompress_safe(packed.data(), reinterpret_cast<char*>(out.data()),
                                            static_cast<int>(packed.size()), static_cast<int>(expected));
    if (decoded != static_cast<int>(expected)) {
        std::fprintf(stderr, "assetgen: %s decodes to %d bytes where %zu were expected\n", path.c_str(), decoded,
                     expected);
        return false;
    }
    return true;
}

// Straight-alpha RGBA over a dark checkerboard, so transparency shows.
std::vector<uint8_t> OverBackground(const uint8_t* rgba, int size, bool font) {
    std::vector<uint8_t> rgb(static_cast<size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint8_t* p = rgba + (static_cast<size_t>(y) * size + x) * 4;
            uint8_t* q = &rgb[(static_cast<size_t>(y) * size + x) * 3];
            // The checkerboard squares are 16 pixels wide and alternate between two greys.
            const int back = ((x / 16 + y / 16) % 2) ? 40 : 56;
            for (int c = 0; c < 3; ++c) {
                // Font texels are drawn in white, with alpha as the blend weight. For example,
                // alpha 128 over a background of 56 gives (255*128 + 56*127)/255 = 155.
                const int front = font ? 255 : p[c];
                q[c] = static_cast<uint8_t>((front * p[3] + back * (255 - p[3])) / 255);
            }
        }
    return rgb;
}

// Averages each 2x2 block with truncation: 10, 11, 12 and 13 give 11. For an odd size, the last
// row and column are dropped.
std::vector<uint8_t> Halve(const std::vector<uint8_t>& rgb, int size) {
    const int half = size / 2;
    std::vector<uint8_t> out(static_cast<size_t>(half) * half * 3);
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += rgb[((static_cast<size_t>(y) * 2 + dy) * size + x * 2 + dx) * 3 + c];
                out[(static_cast<size_t>(y) * half + x) * 3 + c] = static_cast<uint8_t>(sum / 4);
            }
    return out;
}

bool WritePng(const std::filesystem::path& path, const std::vector<uint8_t>& rgb, int size) {
    // Rows are packed tightly (stride size*3); stbi_write_png returns 0 on failure.
    if (!stbi_write_png(path.c_str(), size, size, 3, rgb.data(), size * 3)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteContactSheets(const std::filesystem::path& binDir, const std::filesystem::path& outDir) {
    bool any = false;
    for (const Pack& pack : Packs) {
        const std::filesystem::path path = binDir / pack.file;
        // A missing pack is skipped, but a pack that fails to decode aborts the whole run.
        if (!std::filesystem::exists(path)) continue;
        const size_t layerBytes = static_cast<size_t>(pack.size) * pack.size * 4;
        std::vector<uint8_t> pixels;
        // For textures.lz4 this is 2048*2048*4 = 16777216 bytes per layer, times 4 layers =
        // 67108864 bytes.
        if (!Decode(path, layerBytes * pack.layers, pixels)) return false;
        const std::string stem = std::filesystem::path(pack.file).stem().string();
        for (int layer = 0; layer < pack.layers; ++layer) {
            const std::vector<uint8_t> rgb = OverBackground(pixels.data() + layerBytes * layer, pack.size, pack.font);
            // Only multi-layer packs get a suffix, e.g. textures_layer0 through textures_layer3;
            // the fonts keep their stem, e.g. font_din.
            const std::string name = pack.layers > 1 ? stem + "_layer" + std::to_string(layer) : stem;
            if (!WritePng(outDir / (name + ".png"), rgb, pack.size)) return false;
            // Only packs larger than 1024 also get a half-size copy, so among the listed packs
            // only textures.lz4 gets one.
            if (pack.size > 1024 && !WritePng(outDir / (name + "_small.png"), Halve(rgb, pack.size), pack.size / 2))
                return false;
        }
        any = true;
    }
    if (!any) std::fprintf(stderr, "assetgen: no packed textures in %s\n", binDir.c_str());
    // Succeeds if at least one pack was found and written.
    return any;
}

}  // namespace AssetGen
