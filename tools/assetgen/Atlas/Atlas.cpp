// assetgen atlas: draws every picture, trims and packs them into the four
// layers of textures.lz4 and writes the tables that describe them.
#include "AssetGen.h"
#include "Atlas/Art.h"
#include "Atlas/Catalogue.h"
#include "Atlas/Pack.h"
#include "Atlas/Tables.h"
#include "Common/Checksum.h"

#include <lz4.h>
#include <lz4hc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

namespace AssetGen {

namespace {

using namespace Atlas;

// Slices whose rectangles are fixed: the untrimmed size, the trimmed
// rectangle inside it and where it lies in the atlas.
struct FixedSlice {
    Group group;
    const char* name;
    SliceRect rect;
};

// Each rectangle lists, in the order GenerateAtlas fills a SliceRect, the width, height, trimX,
// trimY, atlasX, atlasY, trimmedWidth, trimmedHeight and layer, and leaves fill unset. For
// example, green01 is a 256 x 256 picture that is kept whole and placed at (1, 148) on layer 2.
// GenerateAtlas fails if any of these slices is drawn at another size or comes out anywhere else.
const FixedSlice FixedSlices[] = {
    {Group::tileset, "green01", {256, 256, 0, 0, 1, 148, 256, 256, 2}},
    {Group::legacy, "manor_frame_0", {381, 431, 3, 6, 1, 111, 370, 425, 1}},
    {Group::fx, "explosion_01_boom", {575, 368, 77, 85, 185, 263, 498, 283, 0}},
    {Group::legacy, "alien_frame_8", {34, 68, 0, 2, 2012, 1, 32, 64, 0}},
    {Group::ui, "white16", {16, 16, 0, 0, 809, 1148, 16, 16, 0}},
};

// Draws every picture; thread t draws slices t, t + n, t + 2n, ...
std::vector<Image> DrawAll() {
    const std::vector<SliceEntry>& all = AllSlices();
    std::vector<Image> images(all.size());
    // hardware_concurrency may return 0 when the count is unknown, so the clamp gives at least one
    // worker and at most eight.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            // Each index is written by exactly one worker, so no two threads touch the same
            // element. With 3 workers and 7 slices, worker 0 draws 0, 3 and 6.
            for (size_t i = t; i < all.size(); i += threads) images[i] = DrawPicture(all[i]);
        });
    for (std::thread& worker : workers) worker.join();
    return images;
}

bool CheckFixedSizes(const std::vector<Image>& images, std::vector<PackItem>& items) {
    for (const FixedSlice& fixed : FixedSlices) {
        const int index = FindSlice(fixed.group, fixed.name);
        const Image& image = images[index];
        // Only the drawn size is checked here. The trim goes to ForceTrim in GenerateAtlas, and
        // the whole rectangle is compared after packing.
        if (image.width != fixed.rect.width || image.height != fixed.rect.height) {
            std::fprintf(stderr, "assetgen: %s is drawn %d x %d but must be %d x %d\n", fixed.name, image.width,
                         image.height, fixed.rect.width, fixed.rect.height);
            return false;
        }
        // These fields record where the packer must place this slice. items must already hold one
        // entry per slice.
        items[index].fixedLayer = fixed.rect.layer;
        items[index].fixedX = fixed.rect.atlasX;
        items[index].fixedY = fixed.rect.atlasY;
    }
    return true;
}

// Copies the trimmed pixels into the layer and repeats their outermost rows
// and columns into the gutter.
void Blit(std::vector<uint8_t>& atlas, const Image& image, const Rect& trim, const Placement& at) {
    // An empty trim copies nothing, not even a gutter.
    if (trim.w == 0 || trim.h == 0) return;
    // Layers are stored back to back, each holding LayerSize x LayerSize texels of 4 bytes.
    uint8_t* layer = atlas.data() + static_cast<size_t>(at.layer) * LayerSize * LayerSize * 4;
    for (int dy = -Gutter; dy < trim.h + Gutter; ++dy) {
        const int ty = at.y + dy;
        if (ty < 0 || ty >= LayerSize) continue;
        // The clamp maps gutter rows to the nearest edge row: dy = -1 reads row trim.y, and dy =
        // trim.h reads row trim.y + trim.h - 1. Targets outside the layer are skipped, so a slice
        // touching the layer edge gets only part of its gutter.
        const int sy = trim.y + std::clamp(dy, 0, trim.h - 1);
        for (int dx = -Gutter; dx < trim.w + Gutter; ++dx) {
            const int tx = at.x + dx;
            if (tx < 0 || tx >= LayerSize) continue;
            const int sx = trim.x + std::clamp(dx, 0, trim.w - 1);
            std::memcpy(layer + (static_cast<size_t>(ty) * LayerSize + tx) * 4,
                        &image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4], 4);
        }
    }
}

// What the trimmed texels have in common, as the game's SliceFill: one
// colour (2), else full alpha (1), else nothing (0). An empty picture has
// nothing.
int32_t FillOf(const Image& image, const Rect& trim) {
    if (trim.w == 0 || trim.h == 0) return 0;
    const uint8_t* first = &image.rgba[(static_cast<size_t>(trim.y) * image.width + trim.x) * 4];
    bool uniform = true, opaque = true;
    for (int y = trim.y; y < trim.y + trim.h; ++y)
        for (int x = trim.x; x < trim.x + trim.w; ++x) {
            const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            // The comparison covers all four bytes, alpha included. Because uniform is tested
            // first, a single colour with alpha below 255 still gives 2. For example, texels
            // (255,0,0,255) and (0,0,255,255) are not uniform but are opaque, which gives 1.
            uniform = uniform && std::memcmp(p, first, 4) == 0;
            opaque = opaque && p[3] == 255;
        }
    return uniform ? 2 : opaque ? 1 : 0;
}

bool SameRectangle(SliceRect a, const SliceRect& b) {
    // a is a copy, so overwriting its fill leaves the caller's rectangle alone. The comparison
    // therefore ignores fill, which the fixed table never sets.
    a.fill = b.fill;
    return a == b;
}

// The atlas as one LZ4 block; the checksum of the file's bytes goes to checksum.
bool WriteTextures(const std::filesystem::path& path, const std::vector<uint8_t>& atlas, uint64_t& checksum) {
    // The buffer is sized to LZ4's worst case, so the compressor never runs out of room.
    const int capacity = LZ4_compressBound(static_cast<int>(atlas.size()));
    std::vector<char> packed(static_cast<size_t>(capacity));
    // 4 is the compression level passed to the HC compressor.
    const int size = LZ4_compress_HC(reinterpret_cast<const char*>(atlas.data()), packed.data(),
                                     static_cast<int>(atlas.size()), capacity, 4);
    if (size <= 0) {
        std::fprintf(stderr, "assetgen: LZ4 compression of the atlas failed\n");
        return false;
    }
    // The checksum covers the compressed bytes and is set even when WriteFileIfChanged leaves the
    // file as it was.
    checksum = Checksum64(packed.data(), static_cast<size_t>(size));
    return WriteFileIfChanged(path, packed.data(), static_cast<size_t>(size));
}

}  // namespace

bool GenerateAtlas(const std::filesystem::path& binDir, const std::filesystem::path& genDir) {
    const std::vector<SliceEntry>& all = AllSlices();
    // images, items, trims, placements and rects all share the indexes of AllSlices.
    std::vector<Image> images = DrawAll();

    std::vector<PackItem> items(all.size());
    if (!CheckFixedSizes(images, items)) return false;
    // The fixed trims are applied before ComputeTrim measures every image below.
    for (const FixedSlice& fixed : FixedSlices)
        ForceTrim(images[FindSlice(fixed.group, fixed.name)],
                  {fixed.rect.trimX, fixed.rect.trimY, fixed.rect.trimmedWidth, fixed.rect.trimmedHeight});

    std::vector<Rect> trims(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        trims[i] = ComputeTrim(images[i]);
        // The packer sees only the trimmed size of each slice.
        items[i].w = trims[i].w;
        items[i].h = trims[i].h;
    }

    std::vector<Placement> placements;
    // Pack must yield one placement per item, in the same order, because the loop below reads
    // placements[i].
    if (!Pack(items, placements)) return false;

    // The atlas is zero-filled, so texels that no slice covers stay all zero.
    std::vector<uint8_t> atlas(static_cast<size_t>(LayerSize) * LayerSize * 4 * LayerCount, 0);
    std::vector<SliceRect> rects(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        Blit(atlas, images[i], trims[i], placements[i]);
        rects[i] = {images[i].width, images[i].height, trims[i].x, trims[i].y, placements[i].x,
                    placements[i].y, trims[i].w, trims[i].h, placements[i].layer, FillOf(images[i], trims[i])};
    }
    // This confirms that every fixed slice landed on its exact rectangle; fill is not compared.
    for (const FixedSlice& fixed : FixedSlices)
        if (!SameRectangle(rects[FindSlice(fixed.group, fixed.name)], fixed.rect)) {
            std::fprintf(stderr, "assetgen: %s did not come out at its fixed rectangle\n", fixed.name);
            return false;
        }

    uint64_t checksum = 0;
    // Because of &&, the tables are written only after the textures succeed, and they receive the
    // checksum of the file just written.
    return WriteTextures(binDir / "textures.lz4", atlas, checksum) &&
           WriteTables(genDir, rects, FrameOffsetsOfArt(), checksum);
}

}  // namespace AssetGen
