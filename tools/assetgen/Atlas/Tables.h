// Writes the C++ tables that describe the packed atlas.
#pragma once

#include "Atlas/Catalogue.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace AssetGen::Atlas {

struct FrameOffset {
    int x = 0;
    int y = 0;
};

// Anchor offsets of the frames whose offsets belong to the art.
struct ArtOffsets {
    std::vector<FrameOffset> alien;  // 80 frames
    std::vector<FrameOffset> robot;  // 40 frames
    std::vector<FrameOffset> sheep;  // 40 frames
};

// rects[i] belongs to AllSlices()[i]; checksum is that of textures.lz4.
// Returns false after printing why.
bool WriteTables(const std::filesystem::path& genDir, const std::vector<SliceRect>& rects,
                 const ArtOffsets& offsets, uint64_t checksum);

}  // namespace AssetGen::Atlas
