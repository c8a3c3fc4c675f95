// The atlas catalogue: every picture the game names, in the order its
// asset ids count them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace AssetGen::Atlas {

// The five groups, in the order their ids are numbered.
enum class Group : uint8_t { fx, legacy, redo, tileset, ui };
constexpr int GroupCount = 5;

const char* GroupName(Group group);

struct SliceEntry {
    Group group = Group::fx;
    std::string picture;  // drawing name, e.g. "alien" or "green01"
    int frame = 0;        // frame within the picture
    std::string name;     // constant name, e.g. "alien_frame_8" or "green01"
};

// One rectangle record per slice, fields in the order of the game's Slice.
struct SliceRect {
    int32_t width = 0;
    int32_t height = 0;
    int32_t trimX = 0;
    int32_t trimY = 0;
    int32_t atlasX = 0;
    int32_t atlasY = 0;
    int32_t trimmedWidth = 0;
    int32_t trimmedHeight = 0;
    int32_t layer = 0;
    int32_t fill = 0;  // the SliceFill of its texels

    bool operator==(const SliceRect&) const = default;
};

constexpr int32_t FirstImageId = 2;  // 0 and 1 are the two fonts

// Every slice, grouped in group order and sorted byte-wise by name within a
// group, so that index + FirstImageId is the slice's asset id.
const std::vector<SliceEntry>& AllSlices();

// Index of a slice in AllSlices(), or -1 when there is none of that name.
int FindSlice(Group group, const std::string& name);

// The five lists of effect pictures the renderer picks from at random.
struct FxList {
    const char* name;
    std::vector<std::string> members;
};
const std::vector<FxList>& FxLists();

}  // namespace AssetGen::Atlas
