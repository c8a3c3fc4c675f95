// One sound of a sound bank: its channel count and where its decoded samples
// lie. The generated table holds one per sound; the bank fills in `data`
// when it opens and clears it when it closes.
#pragma once

#include <cstdint>

struct SoundBuffer {
    uint8_t channels = 0;  // 1 for the mono bank, 2 for the stereo bank
    uint64_t samples = 0;  // 16-bit values, all channels counted
    uint64_t offset = 0;  // byte offset of the first sample in the decoded bank
    const int16_t* data = nullptr;  // the samples, while the bank is open
};
