// Level 26, "Let's roll" (grass-2-25.xml): the header, the tile grid and every placed
// object with its properties, in stored order.
#include "Data/LevelDataBuilder.h"

namespace level26 {

using C = Class;
using P = PropertyName;
using V = Variant;

// 8 x 3 tileset indices, row by row from the top.
constexpr uint16_t tiles[] = {
    0, 17, 18, 16, 0, 11, 4, 1,
    8, 12, 14, 12, 8, 7, 0, 5,
    0, 4, 5, 0, 0, 1, 4, 0,
};

// Each record lists class, id, position, layer, variant and the number of property entries listed
// for that object below. For example, 375 has 16: Layer, three links, Pattern0 to Pattern9 and the
// two positions. Position, layer and variant repeat the PositionX, PositionY, Layer and
// VariantName entries, so edit both together. Ids ascend but skip values such as 374. Link
// properties name ids from this table, and 0 names none. Win 368 links delay 370, which links the
// AND 396 of 395 and 366. Lose 369 links 367.
constexpr LevelObjectRecord objects[] = {
    {C::TriggerKillAllEnemy, 366, {480.0f, 192.0f}, 3, V::None, 3},
    {C::TriggerStayAlive, 367, {592.0f, 112.0f}, 3, V::None, 3},
    {C::TriggerWin, 368, {96.0f, 224.0f}, 3, V::None, 4},
    {C::TriggerLose, 369, {496.0f, 112.0f}, 3, V::None, 4},
    {C::TriggerDelay, 370, {168.0f, 173.0f}, 3, V::None, 7},
    {C::AmbientSound, 371, {416.0f, 64.0f}, 3, V::None, 7},
    {C::Saucer, 372, {1823.9999f, 128.0f}, 2, V::Saucer, 6},
    {C::Decal, 373, {1764.9999f, 236.0f}, 1, V::Carpet, 4},
    {C::EnemyGenerator, 375, {1688.9999f, 216.0f}, 3, V::None, 16},
    {C::AmbientSound, 376, {1791.9999f, 156.0f}, 3, V::None, 7},
    {C::Mark, 377, {1825.9999f, 318.0f}, 3, V::None, 3},
    {C::LinkedMark, 378, {1823.9999f, 403.0f}, 3, V::None, 4},
    {C::LinkedMark, 379, {1601.9999f, 483.0f}, 3, V::None, 4},
    {C::LinkedMark, 380, {1586.9999f, 144.0f}, 3, V::None, 4},
    {C::LinkedMark, 381, {1457.0f, 157.0f}, 3, V::None, 4},
    {C::LinkedMark, 382, {1344.0f, 378.0f}, 3, V::None, 4},
    {C::LinkedMark, 383, {959.0f, 371.0f}, 3, V::None, 4},
    {C::LinkedMark, 384, {567.9984f, 373.0f}, 3, V::None, 4},
    {C::LinkedMark, 385, {348.0f, 379.0f}, 3, V::None, 4},
    {C::Tank, 393, {233.0f, 384.0f}, 2, V::CarHum, 5},
    {C::TriggerDestroyEnemyGenerators, 395, {429.0f, 211.0f}, 3, V::None, 3},
    {C::TriggerLogicalAnd, 396, {280.0f, 170.0f}, 3, V::None, 13},
    {C::Barrier, 397, {-32.0f, 213.0f}, 2, V::WallHorizontal02, 4},
    {C::Barrier, 398, {219.0f, 213.0f}, 2, V::WallHorizontal02, 4},
    {C::Barrier, 399, {471.0f, 213.0f}, 2, V::WallHorizontal01, 4},
    {C::Barrier, 400, {721.99994f, 213.0f}, 2, V::WallHorizontal02, 4},
    {C::Barrier, 401, {973.99994f, 213.0f}, 2, V::WallHorizontal01, 4},
    {C::Barrier, 402, {1273.0f, 183.0f}, 2, V::WallCornerLowerRight, 4},
    {C::Barrier, 403, {1217.0f, 273.0f}, 2, V::SmallRock2, 4},
    {C::Barrier, 404, {1216.0f, -61.0f}, 2, V::WallVerticalBottom, 4},
    {C::Barrier, 405, {1185.0f, 137.0f}, 2, V::Tree01, 4},
    {C::LinkedMark, 409, {70.0f, 51.0f}, 3, V::None, 4},
    {C::LinkedMark, 410, {225.0f, 54.0f}, 3, V::None, 4},
    {C::LinkedMark, 411, {73.0f, 162.0f}, 3, V::None, 4},
    {C::LinkedMark, 412, {227.0f, 161.0f}, 3, V::None, 4},
    {C::Sheep, 413, {128.0f, 64.0f}, 2, V::None, 7},
    {C::Barrier, 414, {41.0f, 568.0f}, 2, V::Tree02, 4},
    {C::PlayerStartMark, 415, {78.0f, 345.0f}, 3, V::None, 5},
    {C::Barrier, 416, {1530.9999f, 223.0f}, 2, V::WallVertical, 4},
    {C::Barrier, 417, {1474.9999f, 271.0f}, 2, V::WallVerticalBottom, 4},
    {C::Barrier, 418, {1474.9999f, 515.0f}, 2, V::WallVerticalBottom, 4},
    {C::TriggerLogicalNot, 419, {336.0f, 480.0f}, 3, V::None, 4},
    {C::TriggerDelay, 420, {432.0f, 480.0f}, 3, V::None, 7},
    {C::CutscenePlaybackActor, 422, {528.0f, 544.0f}, 3, V::None, 5},
    {C::LinkedMark, 423, {1348.0001f, 81.0f}, 3, V::None, 4},
    {C::LinkedMark, 424, {1523.0001f, 82.0f}, 3, V::None, 4},
    {C::Robot, 425, {1434.0001f, 70.0f}, 2, V::None, 4},
};

// The properties of the objects above, object after object.
constexpr LevelData::Property properties[] = {
    // 366
    {P::Layer, "3"},
    {P::PositionX, "480.0"},
    {P::PositionY, "192.0"},
    // 367
    {P::Layer, "3"},
    {P::PositionX, "592.0"},
    {P::PositionY, "112.0"},
    // 368
    {P::Layer, "3"},
    {P::LinkTrigger, "370"},
    {P::PositionX, "96.0"},
    {P::PositionY, "224.0"},
    // 369
    {P::Layer, "3"},
    {P::LinkTrigger, "367"},
    {P::PositionX, "496.0"},
    {P::PositionY, "112.0"},
    // 370
    {P::Delay, "2"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::LinkTrigger, "396"},
    {P::ObjectiveText, ""},
    {P::PositionX, "168.0"},
    {P::PositionY, "173.0"},
    // 371
    {P::Layer, "3"},
    {P::LinkHost, "0"},
    {P::LinkTrigger, "0"},
    {P::Loop, "1"},
    {P::SoundName, "cricket.wav"},
    {P::PositionX, "416.0"},
    {P::PositionY, "64.0"},
    // 372
    {P::Energy, "1.0"},
    {P::Golden, "0"},
    {P::Layer, "2"},
    {P::LinkSaucerExtra, "0"},
    {P::PositionX, "1823.9999"},
    {P::PositionY, "128.0"},
    // 373
    {P::Layer, "1"},
    {P::VariantName, "Carpet"},
    {P::PositionX, "1764.9999"},
    {P::PositionY, "236.0"},
    // 375
    {P::Layer, "3"},
    {P::LinkSpawnPath, "378"},
    {P::LinkHost, "372"},
    {P::LinkSpawnMark, "377"},
    {P::Pattern0, "spawn Brain 20 2, limit Brain 10, delay 6, run 0"},
    {P::Pattern1, ""},
    {P::Pattern2, ""},
    {P::Pattern3, ""},
    {P::Pattern4, ""},
    {P::Pattern5, ""},
    {P::Pattern6, ""},
    {P::Pattern7, ""},
    {P::Pattern8, ""},
    {P::Pattern9, ""},
    {P::PositionX, "1688.9999"},
    {P::PositionY, "216.0"},
    // 376
    {P::Layer, "3"},
    {P::LinkHost, "372"},
    {P::LinkTrigger, "0"},
    {P::Loop, "1"},
    {P::SoundName, "SaucerBackground1.wav"},
    {P::PositionX, "1791.9999"},
    {P::PositionY, "156.0"},
    // 377
    {P::Layer, "3"},
    {P::PositionX, "1825.9999"},
    {P::PositionY, "318.0"},
    // 378
    {P::Layer, "3"},
    {P::LinkNext, "379"},
    {P::PositionX, "1823.9999"},
    {P::PositionY, "403.0"},
    // 379
    {P::Layer, "3"},
    {P::LinkNext, "380"},
    {P::PositionX, "1601.9999"},
    {P::PositionY, "483.0"},
    // 380
    {P::Layer, "3"},
    {P::LinkNext, "381"},
    {P::PositionX, "1586.9999"},
    {P::PositionY, "144.0"},
    // 381
    {P::Layer, "3"},
    {P::LinkNext, "382"},
    {P::PositionX, "1457.0"},
    {P::PositionY, "157.0"},
    // 382
    {P::Layer, "3"},
    {P::LinkNext, "383"},
    {P::PositionX, "1344.0"},
    {P::PositionY, "378.0"},
    // 383
    {P::Layer, "3"},
    {P::LinkNext, "384"},
    {P::PositionX, "959.0"},
    {P::PositionY, "371.0"},
    // 384
    {P::Layer, "3"},
    {P::LinkNext, "385"},
    {P::PositionX, "567.9984"},
    {P::PositionY, "373.0"},
    // 385
    {P::Layer, "3"},
    {P::LinkNext, "382"},
    {P::PositionX, "348.0"},
    {P::PositionY, "379.0"},
    // 393
    {P::Layer, "2"},
    {P::BatteryEmpty, "0"},
    {P::VariantName, "CarHum"},
    {P::PositionX, "233.0"},
    {P::PositionY, "384.0"},
    // 395
    {P::Layer, "3"},
    {P::PositionX, "429.0"},
    {P::PositionY, "211.0"},
    // 396
    {P::Layer, "3"},
    {P::LinkChild0, "395"},
    {P::LinkChild1, "366"},
    {P::LinkChild2, "0"},
    {P::LinkChild3, "0"},
    {P::LinkChild4, "0"},
    {P::LinkChild5, "0"},
    {P::LinkChild6, "0"},
    {P::LinkChild7, "0"},
    {P::LinkChild8, "0"},
    {P::LinkChild9, "0"},
    {P::PositionX, "280.0"},
    {P::PositionY, "170.0"},
    // 397
    {P::Layer, "2"},
    {P::VariantName, "WallHorizontal02"},
    {P::PositionX, "-32.0"},
    {P::PositionY, "213.0"},
    // 398
    {P::Layer, "2"},
    {P::VariantName, "WallHorizontal02"},
    {P::PositionX, "219.0"},
    {P::PositionY, "213.0"},
    // 399
    {P::Layer, "2"},
    {P::VariantName, "WallHorizontal01"},
    {P::PositionX, "471.0"},
    {P::PositionY, "213.0"},
    // 400
    {P::Layer, "2"},
    {P::VariantName, "WallHorizontal02"},
    {P::PositionX, "721.99994"},
    {P::PositionY, "213.0"},
    // 401
    {P::Layer, "2"},
    {P::VariantName, "WallHorizontal01"},
    {P::PositionX, "973.99994"},
    {P::PositionY, "213.0"},
    // 402
    {P::Layer, "2"},
    {P::VariantName, "WallCornerLowerRight"},
    {P::PositionX, "1273.0"},
    {P::PositionY, "183.0"},
    // 403
    {P::Layer, "2"},
    {P::VariantName, "SmallRock2"},
    {P::PositionX, "1217.0"},
    {P::PositionY, "273.0"},
    // 404
    {P::Layer, "2"},
    {P::VariantName, "WallVerticalBottom"},
    {P::PositionX, "1216.0"},
    {P::PositionY, "-61.0"},
    // 405
    {P::Layer, "2"},
    {P::VariantName, "Tree01"},
    {P::PositionX, "1185.0"},
    {P::PositionY, "137.0"},
    // 409
    {P::Layer, "3"},
    {P::LinkNext, "410"},
    {P::PositionX, "70.0"},
    {P::PositionY, "51.0"},
    // 410
    {P::Layer, "3"},
    {P::LinkNext, "412"},
    {P::PositionX, "225.0"},
    {P::PositionY, "54.0"},
    // 411
    {P::Layer, "3"},
    {P::LinkNext, "409"},
    {P::PositionX, "73.0"},
    {P::PositionY, "162.0"},
    // 412
    {P::Layer, "3"},
    {P::LinkNext, "411"},
    {P::PositionX, "227.0"},
    {P::PositionY, "161.0"},
    // 413
    {P::Layer, "2"},
    {P::LinkPath, "410"},
    {P::LinkPen, "0"},
    {P::Fearless, "0"},
    {P::SheepExtra, "0"},
    {P::PositionX, "128.0"},
    {P::PositionY, "64.0"},
    // 414
    {P::Layer, "2"},
    {P::VariantName, "Tree02"},
    {P::PositionX, "41.0"},
    {P::PositionY, "568.0"},
    // 415
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "78.0"},
    {P::PositionY, "345.0"},
    // 416
    {P::Layer, "2"},
    {P::VariantName, "WallVertical"},
    {P::PositionX, "1530.9999"},
    {P::PositionY, "223.0"},
    // 417
    {P::Layer, "2"},
    {P::VariantName, "WallVerticalBottom"},
    {P::PositionX, "1474.9999"},
    {P::PositionY, "271.0"},
    // 418
    {P::Layer, "2"},
    {P::VariantName, "WallVerticalBottom"},
    {P::PositionX, "1474.9999"},
    {P::PositionY, "515.0"},
    // 419
    {P::Layer, "3"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "336.0"},
    {P::PositionY, "480.0"},
    // 420
    {P::Delay, "0.6"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::LinkTrigger, "419"},
    {P::ObjectiveText, ""},
    {P::PositionX, "432.0"},
    {P::PositionY, "480.0"},
    // 422
    {P::CutsceneName, "sweet"},
    {P::Layer, "3"},
    {P::LinkTrigger, "420"},
    {P::PositionX, "528.0"},
    {P::PositionY, "544.0"},
    // 423
    {P::Layer, "3"},
    {P::LinkNext, "424"},
    {P::PositionX, "1348.0001"},
    {P::PositionY, "81.0"},
    // 424
    {P::Layer, "3"},
    {P::LinkNext, "423"},
    {P::PositionX, "1523.0001"},
    {P::PositionY, "82.0"},
    // 425
    {P::Layer, "2"},
    {P::LinkPath, "424"},
    {P::PositionX, "1434.0001"},
    {P::PositionY, "70.0"},
};

// Property entries carry no id, so an object's block is found only by its place in the order and
// by the count in its record. This check fails the build whenever CountProperties(objects) differs
// from the number of entries. Of the paths above, marks 378 to 381 lead into the loop 382 to 385,
// because 385 links back to 382. Sheep 413 starts on the loop 410, 412, 411, 409, and robot 425 on
// the pair 424, 423. Cutscene sweet on 422 links delay 420, which links the NOT 419, whose own
// LinkTrigger is 0.
static_assert(CountProperties(objects) == std::size(properties));

}  // namespace level26

// The 8 by 3 grid of 256-pixel tiles spans 2048 by 768 pixels. The playable area keeps the full
// 2048 width but only 600 of the height. Size agrees with the tiles array, since 8 times 3 is its
// 24 entries. Barriers 397 at x -32 and 404 at y -61 are placed at negative coordinates, outside 0
// to 2048 and 0 to 600. The header gives no grenades and no mine detector.
const LevelData levelData_26 = BuildLevelData({
    .fileName = "grass-2-25.xml",
    .title = "Let's roll",
    .mineDetector = false,
    .grenades = 0,
    .size = {8, 3},
    .tileSize = {256, 256},
    .playableSize = {2048.0f, 600.0f},
    .tiles = level26::tiles,
    .objects = level26::objects,
    .properties = level26::properties,
});
