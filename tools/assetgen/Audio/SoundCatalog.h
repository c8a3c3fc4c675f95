// Every sound of the game: its file name, channel count, length and recipe.
// The names are numbered in byte-wise order from kFirstSoundId; each bank's
// lengths add up to the fixed bank sizes the game checks at start-up.
#pragma once

#include "Audio/Recipes.h"

#include <string>
#include <vector>

namespace AssetGen::Audio {

constexpr int32_t kFirstSoundId = 939;
constexpr int kSoundCount = 274;
constexpr int64_t kMonoBankSamples = 19'010'964;  // 38,021,928 bytes decoded
constexpr int64_t kStereoBankFrames = 14'690'399;  // 58,761,596 bytes decoded

struct SoundDef {
    std::string name;
    int channels = 1;
    int64_t frames = 0;  // per channel
    Recipe recipe = nullptr;
    int variant = 0;
    bool absorbsRemainder = false;  // takes whatever its bank needs to reach the total
    bool loop = false;  // the game plays it looping: its end joins its start
};

// The sounds in id order (byte-wise order of the names) with their final
// lengths. Fails (false, with the reason) when the lengths cannot meet the totals.
bool BuildCatalog(std::vector<SoundDef>& out, std::string& error);

}  // namespace AssetGen::Audio
