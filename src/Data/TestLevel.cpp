// The small level that "--test" loads: a 9 x 9 grass field crossed by a
// road, with one player start, a car and a tank, nine grenades and a mine
// detector. It has no triggers, so it is neither won nor lost.
#include "Data/LevelData.h"

const LevelData testLevelData = {
    .fileName = "test.xml",
    .title = "Test level",
    .mineDetector = true,
    .grenades = 9,
    .size = {9, 9},
    .tileSize = {256, 256},
    .playableSize = {2304.0f, 2304.0f},
    .tiles = {
        0, 1, 4, 0, 9, 5, 0, 4, 1,
        5, 0, 1, 4, 9, 0, 5, 1, 0,
        1, 4, 0, 5, 9, 1, 0, 4, 5,
        0, 5, 4, 1, 9, 4, 1, 0, 4,
        8, 8, 8, 8, 7, 0, 4, 5, 1,
        4, 0, 5, 1, 0, 5, 1, 4, 0,
        1, 5, 0, 4, 1, 0, 4, 5, 4,
        0, 4, 1, 0, 5, 4, 0, 1, 5,
        5, 1, 4, 5, 1, 0, 4, 0, 0,
    },
    .objects = {
        {
            .type = Class::PlayerStartMark,
            .id = 1,
            .position = {1114.0f, 1114.0f},
            .layer = 3,
            .variant = Variant::None,
            .properties = {{PropertyName::RecruitCutsceneId, "1"}},
        },
        {
            .type = Class::Car,
            .id = 2,
            .position = {800.0f, 1152.0f},
            .layer = 2,
            .variant = Variant::WhiteCar,
            .properties = {{PropertyName::BatteryEmpty, "0"}},
        },
        {
            .type = Class::Tank,
            .id = 3,
            .position = {1152.0f, 640.0f},
            .layer = 2,
            .variant = Variant::CarHum,
            .properties = {{PropertyName::BatteryEmpty, "0"}},
        },
    },
};
