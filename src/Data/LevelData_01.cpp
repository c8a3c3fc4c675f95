// Level 1, "Little creatures" (snow-little-creatures.xml): the header, the tile grid and every placed
// object with its properties, in stored order.
#include "Data/LevelDataBuilder.h"

namespace level01 {

using C = Class;
using P = PropertyName;
using V = Variant;

// 8 x 3 tileset indices, row by row from the top.
constexpr uint16_t tiles[] = {
    48, 58, 52, 52, 52, 57, 50, 49,
    48, 48, 50, 49, 48, 53, 48, 51,
    48, 48, 49, 48, 48, 53, 50, 48,
};

// Records are kept in stored order. The last field of each one says how many entries it takes from
// properties, read in the same order, so the id comments there must follow this list. For example,
// 48 takes properties[0..3], 49 takes [4..7] and 99 takes [8..10]. Inserting a record means
// inserting its properties at the same spot. Position and layer repeat the PositionX, PositionY
// and Layer text, and BuildLevelData copies both without comparing them. Links name ids, not
// indices: 48 links to 241, 241 to 242 (children 240 and 243), and 202 through 211 chain by
// LinkNext, with 211 returning to 208.
constexpr LevelObjectRecord objects[] = {
    {C::TriggerWin, 48, {672.0f, 80.0f}, 3, V::None, 4},
    {C::TriggerLose, 49, {128.0f, 224.0f}, 3, V::None, 4},
    {C::TriggerStayAlive, 99, {48.0f, 192.0f}, 3, V::None, 3},
    {C::PlayerStartMark, 189, {90.0f, 537.0f}, 3, V::None, 5},
    {C::PlayerStartMark, 190, {146.0f, 535.0f}, 3, V::None, 5},
    {C::AmbientSound, 192, {64.0f, 96.0f}, 3, V::None, 7},
    {C::TriggerLogicalNot, 193, {240.0f, 80.0f}, 3, V::None, 4},
    {C::TriggerDelay, 194, {320.0f, 80.0f}, 3, V::None, 5},
    {C::CutscenePlaybackActor, 195, {400.0f, 80.0f}, 3, V::None, 5},
    {C::Saucer, 198, {1808.0f, 192.0f}, 2, V::Saucer, 6},
    {C::Decal, 199, {1747.6199f, 309.6998f}, 1, V::Carpet, 4},
    {C::EnemyGenerator, 200, {1648.0f, 448.0f}, 3, V::None, 16},
    {C::Mark, 201, {1807.3401f, 389.46994f}, 3, V::None, 3},
    {C::LinkedMark, 202, {1813.5999f, 523.5599f}, 3, V::None, 4},
    {C::LinkedMark, 203, {1387.6399f, 551.66986f}, 3, V::None, 4},
    {C::LinkedMark, 204, {1242.0f, 425.0f}, 3, V::None, 4},
    {C::LinkedMark, 205, {1184.0f, 320.0f}, 3, V::None, 4},
    {C::LinkedMark, 206, {1072.0f, 288.0f}, 3, V::None, 4},
    {C::LinkedMark, 207, {790.3701f, 172.48993f}, 3, V::None, 4},
    {C::LinkedMark, 208, {346.0f, 111.0f}, 3, V::None, 4},
    {C::LinkedMark, 209, {227.42006f, 223.93991f}, 3, V::None, 4},
    {C::LinkedMark, 210, {353.03003f, 313.06f}, 3, V::None, 4},
    {C::LinkedMark, 211, {462.0f, 218.0f}, 3, V::None, 4},
    {C::Barrier, 212, {112.0f, 483.0f}, 2, V::SheepPenHorizontal, 4},
    {C::Barrier, 213, {346.11047f, 487.0099f}, 2, V::SheepPenHorizontal, 4},
    {C::Barrier, 214, {488.04047f, 491.63992f}, 2, V::SheepPenGateOpenRight, 4},
    {C::Barrier, 215, {636.0305f, 491.95996f}, 2, V::SheepPenHorizontal, 4},
    {C::Barrier, 216, {870.7505f, 495.92996f}, 2, V::SheepPenHorizontal, 4},
    {C::Barrier, 217, {1122.1405f, 598.42993f}, 2, V::SheepPenVertical, 4},
    {C::Barrier, 218, {1005.0205f, 379.09995f}, 2, V::SheepPenHorizontal, 4},
    {C::Barrier, 219, {770.3605f, 378.1497f}, 2, V::SheepPenHorizontal, 4},
    {C::Barrier, 220, {480.24042f, 378.17963f}, 2, V::SheepPenHorizontal, 4},
    {C::Barrier, 221, {622.61035f, 382.52966f}, 2, V::SheepPenGateOpenRight, 4},
    {C::Barrier, 222, {246.3403f, 380.7997f}, 2, V::SheepPenHorizontal, 4},
    {C::Barrier, 227, {7.059845f, 381.03964f}, 2, V::SheepPenGateOpenRight, 4},
    {C::PickupGrenades, 228, {1168.0f, 528.0f}, 2, V::None, 4},
    {C::PickupGrenades, 229, {1168.0f, 576.0f}, 2, V::None, 4},
    {C::LinkedMark, 231, {1488.0f, 96.0f}, 3, V::None, 4},
    {C::LinkedMark, 232, {1024.0f, 96.0f}, 3, V::None, 4},
    {C::LinkedMark, 233, {1248.0f, 176.0f}, 3, V::None, 4},
    {C::LinkedMark, 234, {1376.0f, 400.0f}, 3, V::None, 4},
    {C::LinkedMark, 235, {1536.0f, 448.0f}, 3, V::None, 4},
    {C::LinkedMark, 236, {1424.0f, 256.0f}, 3, V::None, 4},
    {C::FurBall, 237, {1376.0f, 208.0f}, 2, V::None, 4},
    {C::TriggerEnter, 238, {800.0f, 368.0f}, 3, V::None, 7},
    {C::CutscenePlaybackActor, 239, {832.0f, 272.0f}, 3, V::None, 5},
    {C::TriggerDestroyEnemyGenerators, 240, {480.0f, 80.0f}, 3, V::None, 3},
    {C::TriggerDelay, 241, {608.0f, 80.0f}, 3, V::None, 5},
    {C::TriggerLogicalAnd, 242, {544.0f, 80.0f}, 3, V::None, 13},
    {C::TriggerKillAllEnemy, 243, {480.0f, 144.0f}, 3, V::None, 3},
    {C::Barrier, 244, {159.55006f, 349.4499f}, 2, V::SmallRock4, 4},
    {C::Barrier, 246, {80.81012f, 64.339874f}, 2, V::Tree01, 4},
    {C::Barrier, 247, {36.620132f, 150.40987f}, 2, V::SmallRock3, 4},
    {C::Barrier, 256, {341.39056f, 214.03989f}, 2, V::Roadsign, 4},
    {C::TriggerEnter, 257, {32.0f, 336.0f}, 3, V::None, 7},
    {C::TriggerSwitch, 258, {128.0f, 288.0f}, 3, V::None, 5},
    {C::WeatherEffectSnow, 259, {624.0f, 256.0f}, 3, V::None, 3},
    {C::SoundScapePlaybackActor, 260, {1568.0f, 80.0f}, 2, V::None, 6},
};

// The properties of the objects above, object after object.
constexpr LevelData::Property properties[] = {
    // 48
    {P::Layer, "3"},
    {P::LinkTrigger, "241"},
    {P::PositionX, "672.0"},
    {P::PositionY, "80.0"},
    // 49
    {P::Layer, "3"},
    {P::LinkTrigger, "99"},
    {P::PositionX, "128.0"},
    {P::PositionY, "224.0"},
    // 99
    {P::Layer, "3"},
    {P::PositionX, "48.0"},
    {P::PositionY, "192.0"},
    // 189
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "90.0"},
    {P::PositionY, "537.0"},
    // 190
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "146.0"},
    {P::PositionY, "535.0"},
    // 192
    {P::Layer, "3"},
    {P::LinkHost, "0"},
    {P::LinkTrigger, "0"},
    {P::Loop, "1"},
    {P::SoundName, "AtmoSnow01.wav"},
    {P::PositionX, "64.0"},
    {P::PositionY, "96.0"},
    // 193
    {P::Layer, "3"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "240.0"},
    {P::PositionY, "80.0"},
    // 194
    {P::Delay, "1"},
    {P::Layer, "3"},
    {P::LinkTrigger, "193"},
    {P::PositionX, "320.0"},
    {P::PositionY, "80.0"},
    // 195
    {P::CutsceneName, "in-smellsomething"},
    {P::Layer, "3"},
    {P::LinkTrigger, "194"},
    {P::PositionX, "400.0"},
    {P::PositionY, "80.0"},
    // 198
    {P::Energy, "1.0"},
    {P::Golden, "0"},
    {P::Layer, "2"},
    {P::LinkSaucerExtra, "0"},
    {P::PositionX, "1808.0"},
    {P::PositionY, "192.0"},
    // 199
    {P::Layer, "1"},
    {P::VariantName, "Carpet"},
    {P::PositionX, "1747.6199"},
    {P::PositionY, "309.6998"},
    // 200
    {P::Layer, "3"},
    {P::LinkSpawnPath, "202"},
    {P::LinkHost, "198"},
    {P::LinkSpawnMark, "201"},
    {P::Pattern0, "trigger 258, delay 15, limit Brain 13, spawn Brain 4 2, spawn Brain 3 0.4, spawn Brain 6 1, run 0"},
    {P::Pattern1, ""},
    {P::Pattern2, ""},
    {P::Pattern3, ""},
    {P::Pattern4, ""},
    {P::Pattern5, ""},
    {P::Pattern6, ""},
    {P::Pattern7, ""},
    {P::Pattern8, ""},
    {P::Pattern9, ""},
    {P::PositionX, "1648.0"},
    {P::PositionY, "448.0"},
    // 201
    {P::Layer, "3"},
    {P::PositionX, "1807.3401"},
    {P::PositionY, "389.46994"},
    // 202
    {P::Layer, "3"},
    {P::LinkNext, "203"},
    {P::PositionX, "1813.5999"},
    {P::PositionY, "523.5599"},
    // 203
    {P::Layer, "3"},
    {P::LinkNext, "204"},
    {P::PositionX, "1387.6399"},
    {P::PositionY, "551.66986"},
    // 204
    {P::Layer, "3"},
    {P::LinkNext, "205"},
    {P::PositionX, "1242.0"},
    {P::PositionY, "425.0"},
    // 205
    {P::Layer, "3"},
    {P::LinkNext, "206"},
    {P::PositionX, "1184.0"},
    {P::PositionY, "320.0"},
    // 206
    {P::Layer, "3"},
    {P::LinkNext, "207"},
    {P::PositionX, "1072.0"},
    {P::PositionY, "288.0"},
    // 207
    {P::Layer, "3"},
    {P::LinkNext, "208"},
    {P::PositionX, "790.3701"},
    {P::PositionY, "172.48993"},
    // 208
    {P::Layer, "3"},
    {P::LinkNext, "209"},
    {P::PositionX, "346.0"},
    {P::PositionY, "111.0"},
    // 209
    {P::Layer, "3"},
    {P::LinkNext, "210"},
    {P::PositionX, "227.42006"},
    {P::PositionY, "223.93991"},
    // 210
    {P::Layer, "3"},
    {P::LinkNext, "211"},
    {P::PositionX, "353.03003"},
    {P::PositionY, "313.06"},
    // 211
    {P::Layer, "3"},
    {P::LinkNext, "208"},
    {P::PositionX, "462.0"},
    {P::PositionY, "218.0"},
    // 212
    {P::Layer, "2"},
    {P::VariantName, "SheepPenHorizontal"},
    {P::PositionX, "112.0"},
    {P::PositionY, "483.0"},
    // 213
    {P::Layer, "2"},
    {P::VariantName, "SheepPenHorizontal"},
    {P::PositionX, "346.11047"},
    {P::PositionY, "487.0099"},
    // 214
    {P::Layer, "2"},
    {P::VariantName, "SheepPenGateOpenRight"},
    {P::PositionX, "488.04047"},
    {P::PositionY, "491.63992"},
    // 215
    {P::Layer, "2"},
    {P::VariantName, "SheepPenHorizontal"},
    {P::PositionX, "636.0305"},
    {P::PositionY, "491.95996"},
    // 216
    {P::Layer, "2"},
    {P::VariantName, "SheepPenHorizontal"},
    {P::PositionX, "870.7505"},
    {P::PositionY, "495.92996"},
    // 217
    {P::Layer, "2"},
    {P::VariantName, "SheepPenVertical"},
    {P::PositionX, "1122.1405"},
    {P::PositionY, "598.42993"},
    // 218
    {P::Layer, "2"},
    {P::VariantName, "SheepPenHorizontal"},
    {P::PositionX, "1005.0205"},
    {P::PositionY, "379.09995"},
    // 219
    {P::Layer, "2"},
    {P::VariantName, "SheepPenHorizontal"},
    {P::PositionX, "770.3605"},
    {P::PositionY, "378.1497"},
    // 220
    {P::Layer, "2"},
    {P::VariantName, "SheepPenHorizontal"},
    {P::PositionX, "480.24042"},
    {P::PositionY, "378.17963"},
    // 221
    {P::Layer, "2"},
    {P::VariantName, "SheepPenGateOpenRight"},
    {P::PositionX, "622.61035"},
    {P::PositionY, "382.52966"},
    // 222
    {P::Layer, "2"},
    {P::VariantName, "SheepPenHorizontal"},
    {P::PositionX, "246.3403"},
    {P::PositionY, "380.7997"},
    // 227
    {P::Layer, "2"},
    {P::VariantName, "SheepPenGateOpenRight"},
    {P::PositionX, "7.059845"},
    {P::PositionY, "381.03964"},
    // 228
    {P::Layer, "2"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "1168.0"},
    {P::PositionY, "528.0"},
    // 229
    {P::Layer, "2"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "1168.0"},
    {P::PositionY, "576.0"},
    // 231
    {P::Layer, "3"},
    {P::LinkNext, "232"},
    {P::PositionX, "1488.0"},
    {P::PositionY, "96.0"},
    // 232
    {P::Layer, "3"},
    {P::LinkNext, "233"},
    {P::PositionX, "1024.0"},
    {P::PositionY, "96.0"},
    // 233
    {P::Layer, "3"},
    {P::LinkNext, "234"},
    {P::PositionX, "1248.0"},
    {P::PositionY, "176.0"},
    // 234
    {P::Layer, "3"},
    {P::LinkNext, "235"},
    {P::PositionX, "1376.0"},
    {P::PositionY, "400.0"},
    // 235
    {P::Layer, "3"},
    {P::LinkNext, "236"},
    {P::PositionX, "1536.0"},
    {P::PositionY, "448.0"},
    // 236
    {P::Layer, "3"},
    {P::LinkNext, "231"},
    {P::PositionX, "1424.0"},
    {P::PositionY, "256.0"},
    // 237
    {P::Layer, "2"},
    {P::LinkPath, "231"},
    {P::PositionX, "1376.0"},
    {P::PositionY, "208.0"},
    // 238
    {P::Height, "240"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::ObjectiveText, ""},
    {P::Width, "320"},
    {P::PositionX, "800.0"},
    {P::PositionY, "368.0"},
    // 239
    {P::CutsceneName, "wtf"},
    {P::Layer, "3"},
    {P::LinkTrigger, "238"},
    {P::PositionX, "832.0"},
    {P::PositionY, "272.0"},
    // 240
    {P::Layer, "3"},
    {P::PositionX, "480.0"},
    {P::PositionY, "80.0"},
    // 241
    {P::Delay, "2"},
    {P::Layer, "3"},
    {P::LinkTrigger, "242"},
    {P::PositionX, "608.0"},
    {P::PositionY, "80.0"},
    // 242
    {P::Layer, "3"},
    {P::LinkChild0, "240"},
    {P::LinkChild1, "243"},
    {P::LinkChild2, "0"},
    {P::LinkChild3, "0"},
    {P::LinkChild4, "0"},
    {P::LinkChild5, "0"},
    {P::LinkChild6, "0"},
    {P::LinkChild7, "0"},
    {P::LinkChild8, "0"},
    {P::LinkChild9, "0"},
    {P::PositionX, "544.0"},
    {P::PositionY, "80.0"},
    // 243
    {P::Layer, "3"},
    {P::PositionX, "480.0"},
    {P::PositionY, "144.0"},
    // 244
    {P::Layer, "2"},
    {P::VariantName, "SmallRock4"},
    {P::PositionX, "159.55006"},
    {P::PositionY, "349.4499"},
    // 246
    {P::Layer, "2"},
    {P::VariantName, "Tree01"},
    {P::PositionX, "80.81012"},
    {P::PositionY, "64.339874"},
    // 247
    {P::Layer, "2"},
    {P::VariantName, "SmallRock3"},
    {P::PositionX, "36.620132"},
    {P::PositionY, "150.40987"},
    // 256
    {P::Layer, "2"},
    {P::VariantName, "Roadsign"},
    {P::PositionX, "341.39056"},
    {P::PositionY, "214.03989"},
    // 257
    {P::Height, "60"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::ObjectiveText, ""},
    {P::Width, "100"},
    {P::PositionX, "32.0"},
    {P::PositionY, "336.0"},
    // 258
    {P::Layer, "3"},
    {P::LinkTrigger, "257"},
    {P::InitialState, "0"},
    {P::PositionX, "128.0"},
    {P::PositionY, "288.0"},
    // 259
    {P::Layer, "3"},
    {P::PositionX, "624.0"},
    {P::PositionY, "256.0"},
    // 260
    {P::Layer, "2"},
    {P::LinkHost, "198"},
    {P::LinkTrigger, "0"},
    {P::Pattern, "loop SaucerBackground3.wav 1, delay 14, play SaucerNoise3.wav 2, delay 24, play SaucerNoise2.wav 2, delay 23, play SaucerNoise4.wav 2, goto 1 "},
    {P::PositionX, "1568.0"},
    {P::PositionY, "80.0"},
};

// Only the total is checked, which catches a record that gains or loses a property without the
// array following. Offsetting errors still pass. Giving 48 a count of 3 and 49 a count of 5 keeps
// the same sum, yet 48 would lose its PositionY and 49 would start with it. When the totals are
// equal, BuildLevelData's clamping never shortens a list.
static_assert(CountProperties(objects) == std::size(properties));

}  // namespace level01

// The object is filled in during dynamic initialisation, so a global in another file that reads
// levelData_01 from its own initialiser has no guaranteed order with it. The spans view the
// constexpr arrays above and the names are string literals, all of static storage. Nothing checks
// the tile count against size: 8 by 3 needs the 24 entries given. Size times tileSize is 2048 by
// 768 pixels, and playableSize keeps the full width but only 600 of the height.
const LevelData levelData_01 = BuildLevelData({
    .fileName = "snow-little-creatures.xml",
    .title = "Little creatures",
    .mineDetector = false,
    .grenades = 0,
    .size = {8, 3},
    .tileSize = {256, 256},
    .playableSize = {2048.0f, 600.0f},
    .tiles = level01::tiles,
    .objects = level01::objects,
    .properties = level01::properties,
});
