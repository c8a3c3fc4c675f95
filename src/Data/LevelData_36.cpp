// Level 36, "Positive contact" (grass-positive-contact.xml): the header, the tile grid and every placed
// object with its properties, in stored order.
#include "Data/LevelDataBuilder.h"

namespace level36 {

using C = Class;
using P = PropertyName;
using V = Variant;

// 5 x 5 tileset indices, row by row from the top.
constexpr uint16_t tiles[] = {
    0, 0, 9, 0, 0,
    0, 1, 13, 1, 0,
    4, 0, 9, 0, 0,
    0, 1, 13, 5, 0,
    4, 5, 9, 1, 0,
};

// Records follow the same layout: class, id, position, layer, variant and the count of property
// entries listed for the object. Three PlayerStartMark records, 2, 232 and 233, stand in a row at
// y 208, 48 pixels apart. Of these, 2 is on layer 2 and the others on layer 3. Alien 253 starts on
// a six-mark loop, 254 to 259 and back to 254. Aliens 260 and 261 join the eight-mark loop 262 to
// 269 at 266 and 269. Aliens 270, 271 and 272 have LinkPath 0, so they name no path.
constexpr LevelObjectRecord objects[] = {
    {C::PlayerStartMark, 2, {64.0f, 208.0f}, 2, V::None, 5},
    {C::TriggerWin, 48, {128.0f, 496.0f}, 3, V::None, 4},
    {C::TriggerLose, 49, {128.0f, 432.0f}, 3, V::None, 4},
    {C::TriggerStayAlive, 99, {48.0f, 432.0f}, 3, V::None, 3},
    {C::TriggerKillAllEnemy, 182, {48.0f, 576.0f}, 3, V::None, 3},
    {C::Barrier, 191, {367.0f, 253.0f}, 2, V::Tree05, 4},
    {C::Barrier, 193, {1009.32996f, 1107.3401f}, 2, V::Tree02, 4},
    {C::Barrier, 194, {36.0f, 24.0f}, 2, V::SmallRock2, 4},
    {C::Barrier, 196, {931.6f, 546.16003f}, 2, V::Tree06, 4},
    {C::CutscenePlaybackActor, 199, {160.0f, 608.0f}, 3, V::None, 5},
    {C::AmbientSound, 203, {432.0f, 384.0f}, 3, V::None, 7},
    {C::TriggerDelay, 204, {48.0f, 496.0f}, 3, V::None, 7},
    {C::TriggerEnergy, 205, {66.579994f, 949.43f}, 3, V::None, 6},
    {C::TriggerLogicalNot, 206, {160.0f, 848.0f}, 3, V::None, 4},
    {C::CutscenePlaybackActor, 208, {64.0f, 736.0f}, 3, V::None, 5},
    {C::Barrier, 210, {466.02997f, 425.71005f}, 2, V::SheepPenVertical, 4},
    {C::Barrier, 211, {231.96011f, 185.24004f}, 2, V::SheepPenVertical, 4},
    {C::Barrier, 212, {350.14996f, 217.72002f}, 2, V::SheepPenHorizontal, 4},
    {C::Barrier, 214, {467.09998f, 659.43005f}, 2, V::SheepPenVertical, 4},
    {C::Barrier, 215, {492.09f, 694.25f}, 2, V::SheepPenGateOpenRight, 4},
    {C::Barrier, 216, {1013.17004f, 697.26f}, 2, V::SheepPenGateOpenRight, 4},
    {C::Barrier, 218, {1159.8599f, 696.0299f}, 2, V::SheepPenHorizontal, 4},
    {C::Barrier, 219, {872.15f, 693.7999f}, 2, V::SheepPenHorizontal, 4},
    {C::Barrier, 222, {937.06006f, 635.6502f}, 2, V::SmallRock4, 4},
    {C::Barrier, 224, {445.46f, 250.1203f}, 2, V::Mushroom03, 4},
    {C::Barrier, 225, {446.19003f, 434.31027f}, 2, V::Mushroom02, 4},
    {C::Barrier, 230, {798.2102f, 733.85986f}, 2, V::SmallRock3, 4},
    {C::PickupGrenades, 231, {416.0f, 576.0f}, 2, V::None, 4},
    {C::PlayerStartMark, 232, {112.0f, 208.0f}, 3, V::None, 5},
    {C::PlayerStartMark, 233, {160.0f, 208.0f}, 3, V::None, 5},
    {C::TriggerEnter, 238, {480.0f, 608.0f}, 3, V::None, 7},
    {C::Cloud, 251, {369.8099f, 127.42987f}, 4, V::Cloud1, 6},
    {C::Cloud, 252, {704.0f, 816.0f}, 4, V::Cloud1, 6},
    {C::Alien, 253, {128.0f, 1072.0f}, 2, V::None, 4},
    {C::LinkedMark, 254, {100.0f, 987.99994f}, 3, V::None, 4},
    {C::LinkedMark, 255, {333.0f, 989.99994f}, 3, V::None, 4},
    {C::LinkedMark, 256, {490.0f, 996.99994f}, 3, V::None, 4},
    {C::LinkedMark, 257, {488.0f, 1101.0f}, 3, V::None, 4},
    {C::LinkedMark, 258, {333.0f, 1112.0f}, 3, V::None, 4},
    {C::LinkedMark, 259, {182.0f, 1112.0f}, 3, V::None, 4},
    {C::Alien, 260, {1072.0f, 848.0f}, 2, V::None, 4},
    {C::Alien, 261, {1056.0f, 992.0f}, 2, V::None, 4},
    {C::LinkedMark, 262, {960.0f, 1008.0f}, 3, V::None, 4},
    {C::LinkedMark, 263, {891.0f, 915.99994f}, 3, V::None, 4},
    {C::LinkedMark, 264, {888.0f, 822.99994f}, 3, V::None, 4},
    {C::LinkedMark, 265, {950.0f, 767.99994f}, 3, V::None, 4},
    {C::LinkedMark, 266, {1074.0f, 761.99994f}, 3, V::None, 4},
    {C::LinkedMark, 267, {1126.0f, 817.99994f}, 3, V::None, 4},
    {C::LinkedMark, 268, {1114.0f, 959.99994f}, 3, V::None, 4},
    {C::LinkedMark, 269, {1056.0f, 1040.0f}, 3, V::None, 4},
    {C::Alien, 270, {1168.0f, 144.0f}, 2, V::None, 4},
    {C::Alien, 271, {1168.0f, 64.0f}, 2, V::None, 4},
    {C::Alien, 272, {1168.0f, 272.0f}, 2, V::None, 4},
    {C::Wind, 273, {576.0f, 464.0f}, 3, V::None, 5},
    {C::Decal, 276, {421.0f, 570.0f}, 1, V::MudHole6, 4},
    {C::TriggerDelay, 278, {64.0f, 848.0f}, 3, V::None, 7},
};

// The properties of the objects above, object after object.
constexpr LevelData::Property properties[] = {
    // 2
    {P::Layer, "2"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "64.0"},
    {P::PositionY, "208.0"},
    // 48
    {P::Layer, "3"},
    {P::LinkTrigger, "204"},
    {P::PositionX, "128.0"},
    {P::PositionY, "496.0"},
    // 49
    {P::Layer, "3"},
    {P::LinkTrigger, "99"},
    {P::PositionX, "128.0"},
    {P::PositionY, "432.0"},
    // 99
    {P::Layer, "3"},
    {P::PositionX, "48.0"},
    {P::PositionY, "432.0"},
    // 182
    {P::Layer, "3"},
    {P::PositionX, "48.0"},
    {P::PositionY, "576.0"},
    // 191
    {P::Layer, "2"},
    {P::VariantName, "Tree05"},
    {P::PositionX, "367.0"},
    {P::PositionY, "253.0"},
    // 193
    {P::Layer, "2"},
    {P::VariantName, "Tree02"},
    {P::PositionX, "1009.32996"},
    {P::PositionY, "1107.3401"},
    // 194
    {P::Layer, "2"},
    {P::VariantName, "SmallRock2"},
    {P::PositionX, "36.0"},
    {P::PositionY, "24.0"},
    // 196
    {P::Layer, "2"},
    {P::VariantName, "Tree06"},
    {P::PositionX, "931.6"},
    {P::PositionY, "546.16003"},
    // 199
    {P::CutsceneName, "in-bring"},
    {P::Layer, "3"},
    {P::LinkTrigger, "238"},
    {P::PositionX, "160.0"},
    {P::PositionY, "608.0"},
    // 203
    {P::Layer, "3"},
    {P::LinkHost, "0"},
    {P::LinkTrigger, "0"},
    {P::Loop, "1"},
    {P::SoundName, "cricket.wav"},
    {P::PositionX, "432.0"},
    {P::PositionY, "384.0"},
    // 204
    {P::Delay, "2"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::LinkTrigger, "182"},
    {P::ObjectiveText, ""},
    {P::PositionX, "48.0"},
    {P::PositionY, "496.0"},
    // 205
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::LinkWatchedActor, "253"},
    {P::ObjectiveText, ""},
    {P::PositionX, "66.579994"},
    {P::PositionY, "949.43"},
    // 206
    {P::Layer, "3"},
    {P::LinkTrigger, "205"},
    {P::PositionX, "160.0"},
    {P::PositionY, "848.0"},
    // 208
    {P::CutsceneName, "welcome"},
    {P::Layer, "3"},
    {P::LinkTrigger, "278"},
    {P::PositionX, "64.0"},
    {P::PositionY, "736.0"},
    // 210
    {P::Layer, "2"},
    {P::VariantName, "SheepPenVertical"},
    {P::PositionX, "466.02997"},
    {P::PositionY, "425.71005"},
    // 211
    {P::Layer, "2"},
    {P::VariantName, "SheepPenVertical"},
    {P::PositionX, "231.96011"},
    {P::PositionY, "185.24004"},
    // 212
    {P::Layer, "2"},
    {P::VariantName, "SheepPenHorizontal"},
    {P::PositionX, "350.14996"},
    {P::PositionY, "217.72002"},
    // 214
    {P::Layer, "2"},
    {P::VariantName, "SheepPenVertical"},
    {P::PositionX, "467.09998"},
    {P::PositionY, "659.43005"},
    // 215
    {P::Layer, "2"},
    {P::VariantName, "SheepPenGateOpenRight"},
    {P::PositionX, "492.09"},
    {P::PositionY, "694.25"},
    // 216
    {P::Layer, "2"},
    {P::VariantName, "SheepPenGateOpenRight"},
    {P::PositionX, "1013.17004"},
    {P::PositionY, "697.26"},
    // 218
    {P::Layer, "2"},
    {P::VariantName, "SheepPenHorizontal"},
    {P::PositionX, "1159.8599"},
    {P::PositionY, "696.0299"},
    // 219
    {P::Layer, "2"},
    {P::VariantName, "SheepPenHorizontal"},
    {P::PositionX, "872.15"},
    {P::PositionY, "693.7999"},
    // 222
    {P::Layer, "2"},
    {P::VariantName, "SmallRock4"},
    {P::PositionX, "937.06006"},
    {P::PositionY, "635.6502"},
    // 224
    {P::Layer, "2"},
    {P::VariantName, "Mushroom03"},
    {P::PositionX, "445.46"},
    {P::PositionY, "250.1203"},
    // 225
    {P::Layer, "2"},
    {P::VariantName, "Mushroom02"},
    {P::PositionX, "446.19003"},
    {P::PositionY, "434.31027"},
    // 230
    {P::Layer, "2"},
    {P::VariantName, "SmallRock3"},
    {P::PositionX, "798.2102"},
    {P::PositionY, "733.85986"},
    // 231
    {P::Layer, "2"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "416.0"},
    {P::PositionY, "576.0"},
    // 232
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "112.0"},
    {P::PositionY, "208.0"},
    // 233
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "160.0"},
    {P::PositionY, "208.0"},
    // 238
    {P::Height, "60"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::ObjectiveText, ""},
    {P::Width, "300"},
    {P::PositionX, "480.0"},
    {P::PositionY, "608.0"},
    // 251
    {P::Layer, "4"},
    {P::Alpha, "0.4"},
    {P::VariantName, "Cloud1"},
    {P::PositionX, "369.8099"},
    {P::PositionY, "127.42987"},
    {P::Altitude, "1"},
    // 252
    {P::Layer, "4"},
    {P::Alpha, "0.4"},
    {P::VariantName, "Cloud1"},
    {P::PositionX, "704.0"},
    {P::PositionY, "816.0"},
    {P::Altitude, "1"},
    // 253
    {P::Layer, "2"},
    {P::LinkPath, "254"},
    {P::PositionX, "128.0"},
    {P::PositionY, "1072.0"},
    // 254
    {P::Layer, "3"},
    {P::LinkNext, "255"},
    {P::PositionX, "100.0"},
    {P::PositionY, "987.99994"},
    // 255
    {P::Layer, "3"},
    {P::LinkNext, "256"},
    {P::PositionX, "333.0"},
    {P::PositionY, "989.99994"},
    // 256
    {P::Layer, "3"},
    {P::LinkNext, "257"},
    {P::PositionX, "490.0"},
    {P::PositionY, "996.99994"},
    // 257
    {P::Layer, "3"},
    {P::LinkNext, "258"},
    {P::PositionX, "488.0"},
    {P::PositionY, "1101.0"},
    // 258
    {P::Layer, "3"},
    {P::LinkNext, "259"},
    {P::PositionX, "333.0"},
    {P::PositionY, "1112.0"},
    // 259
    {P::Layer, "3"},
    {P::LinkNext, "254"},
    {P::PositionX, "182.0"},
    {P::PositionY, "1112.0"},
    // 260
    {P::Layer, "2"},
    {P::LinkPath, "266"},
    {P::PositionX, "1072.0"},
    {P::PositionY, "848.0"},
    // 261
    {P::Layer, "2"},
    {P::LinkPath, "269"},
    {P::PositionX, "1056.0"},
    {P::PositionY, "992.0"},
    // 262
    {P::Layer, "3"},
    {P::LinkNext, "263"},
    {P::PositionX, "960.0"},
    {P::PositionY, "1008.0"},
    // 263
    {P::Layer, "3"},
    {P::LinkNext, "264"},
    {P::PositionX, "891.0"},
    {P::PositionY, "915.99994"},
    // 264
    {P::Layer, "3"},
    {P::LinkNext, "265"},
    {P::PositionX, "888.0"},
    {P::PositionY, "822.99994"},
    // 265
    {P::Layer, "3"},
    {P::LinkNext, "266"},
    {P::PositionX, "950.0"},
    {P::PositionY, "767.99994"},
    // 266
    {P::Layer, "3"},
    {P::LinkNext, "267"},
    {P::PositionX, "1074.0"},
    {P::PositionY, "761.99994"},
    // 267
    {P::Layer, "3"},
    {P::LinkNext, "268"},
    {P::PositionX, "1126.0"},
    {P::PositionY, "817.99994"},
    // 268
    {P::Layer, "3"},
    {P::LinkNext, "269"},
    {P::PositionX, "1114.0"},
    {P::PositionY, "959.99994"},
    // 269
    {P::Layer, "3"},
    {P::LinkNext, "262"},
    {P::PositionX, "1056.0"},
    {P::PositionY, "1040.0"},
    // 270
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "1168.0"},
    {P::PositionY, "144.0"},
    // 271
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "1168.0"},
    {P::PositionY, "64.0"},
    // 272
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "1168.0"},
    {P::PositionY, "272.0"},
    // 273
    {P::Layer, "3"},
    {P::WindX, "5"},
    {P::WindY, "0"},
    {P::PositionX, "576.0"},
    {P::PositionY, "464.0"},
    // 276
    {P::Layer, "1"},
    {P::VariantName, "MudHole6"},
    {P::PositionX, "421.0"},
    {P::PositionY, "570.0"},
    // 278
    {P::Delay, "0.75"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::LinkTrigger, "206"},
    {P::ObjectiveText, ""},
    {P::PositionX, "64.0"},
    {P::PositionY, "848.0"},
};

// The build fails whenever CountProperties(objects) differs from the number of entries, for
// example after a seventh entry is added to a Cloud whose record still says 6. For triggers, win
// 48 links delay 204, which links kill-all 182, and lose 49 links stay-alive 99. Cutscene 199,
// in-bring, links the 300 by 60 enter zone 238. Cutscene 208, welcome, links delay 278, which
// links the NOT 206 of energy trigger 205, the one watching alien 253.
static_assert(CountProperties(objects) == std::size(properties));

}  // namespace level36

// Five by five tiles of 256 pixels span 1280 by 1280, and the playable area keeps 1200 by 1200 of
// it. That area holds every placed position, the furthest being 1168 in x and 1112 in y. The 25
// tiles entries match 5 times 5. The header grants 0 grenades, while PickupGrenades 231 sits at
// 416, 576 with LinkTrigger 0.
const LevelData levelData_36 = BuildLevelData({
    .fileName = "grass-positive-contact.xml",
    .title = "Positive contact",
    .mineDetector = false,
    .grenades = 0,
    .size = {5, 5},
    .tileSize = {256, 256},
    .playableSize = {1200.0f, 1200.0f},
    .tiles = level36::tiles,
    .objects = level36::objects,
    .properties = level36::properties,
});
