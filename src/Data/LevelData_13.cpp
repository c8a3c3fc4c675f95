// Level 13, "From a distant shore" (grass-2-12.xml): the header, the tile grid and every placed
// object with its properties, in stored order.
#include "Data/LevelDataBuilder.h"

namespace level13 {

using C = Class;
using P = PropertyName;
using V = Variant;

// 8 x 8 tileset indices, row by row from the top.
constexpr uint16_t tiles[] = {
    0, 25, 27, 27, 27, 27, 27, 27,
    21, 29, 27, 27, 27, 27, 27, 27,
    29, 27, 27, 27, 27, 27, 27, 27,
    27, 27, 27, 27, 27, 27, 27, 27,
    27, 27, 27, 27, 27, 27, 30, 31,
    27, 27, 27, 27, 27, 27, 24, 17,
    27, 27, 27, 27, 27, 30, 16, 4,
    27, 27, 27, 27, 27, 24, 1, 0,
};

// Through LinkTrigger, win 368 goes to delay 370 and then to the AND trigger 535. That trigger's
// LinkChild0 and LinkChild1 name destroy-generators 536 and kill-all 366, and its other eight
// children are "0". Lose 369 goes to stay-alive 367. Generator 510 names 514 as spawn path, saucer
// 511 as host and plain mark 513 as spawn mark, and Pattern0 is its only non-empty pattern.
// LinkNext runs 514, 515, 516 into a loop of thirteen marks, 517 through 529 and back to 517, so
// 514 to 516 lie outside the loop. Ambient sound 530 shares host 511, while 371 has LinkHost "0".
// Cutscene 537 links to the 90 × 90 enter trigger 538 at (81, 444), beside raft 505 at (117, 444).
constexpr LevelObjectRecord objects[] = {
    {C::TriggerKillAllEnemy, 366, {834.0f, 202.0f}, 3, V::None, 3},
    {C::TriggerStayAlive, 367, {496.0f, 176.0f}, 3, V::None, 3},
    {C::TriggerWin, 368, {568.0f, 152.0f}, 3, V::None, 4},
    {C::TriggerLose, 369, {412.0f, 161.0f}, 3, V::None, 4},
    {C::TriggerDelay, 370, {650.0f, 171.0f}, 3, V::None, 7},
    {C::AmbientSound, 371, {416.0f, 64.0f}, 3, V::None, 7},
    {C::PlayerStartMark, 502, {161.0f, 139.0f}, 3, V::None, 5},
    {C::PlayerStartMark, 503, {210.0f, 140.0f}, 3, V::None, 5},
    {C::Barrier, 504, {226.0f, 185.0f}, 2, V::Tree04, 4},
    {C::Raft, 505, {117.0f, 444.0f}, 2, V::None, 3},
    {C::Decal, 506, {124.0f, 160.0f}, 1, V::MudHole2, 4},
    {C::Barrier, 507, {10.0f, 66.0f}, 2, V::Tree01, 4},
    {C::Barrel, 508, {1784.9999f, 1540.9999f}, 2, V::Barrel2, 4},
    {C::Barrel, 509, {1664.9999f, 1699.9999f}, 2, V::Barrel3, 4},
    {C::EnemyGenerator, 510, {1744.0f, 1712.0f}, 3, V::None, 16},
    {C::Saucer, 511, {1882.9999f, 1702.9999f}, 2, V::Saucer, 6},
    {C::Decal, 512, {1830.9999f, 1810.9999f}, 1, V::Carpet, 4},
    {C::Mark, 513, {1893.9999f, 1896.9999f}, 3, V::None, 3},
    {C::LinkedMark, 514, {1890.9999f, 1970.9999f}, 3, V::None, 4},
    {C::LinkedMark, 515, {1787.9999f, 1974.9999f}, 3, V::None, 4},
    {C::LinkedMark, 516, {1560.9999f, 1969.9999f}, 3, V::None, 4},
    {C::LinkedMark, 517, {1392.9999f, 1872.9999f}, 3, V::None, 4},
    {C::LinkedMark, 518, {1288.9999f, 1655.9999f}, 3, V::None, 4},
    {C::LinkedMark, 519, {1125.0f, 1444.9999f}, 3, V::None, 4},
    {C::LinkedMark, 520, {1020.99994f, 1213.9999f}, 3, V::None, 4},
    {C::LinkedMark, 521, {936.00006f, 907.00006f}, 3, V::None, 4},
    {C::LinkedMark, 522, {826.00037f, 452.00003f}, 3, V::None, 4},
    {C::LinkedMark, 523, {511.0f, 249.0f}, 3, V::None, 4},
    {C::LinkedMark, 524, {248.0f, 405.0f}, 3, V::None, 4},
    {C::LinkedMark, 525, {163.0f, 664.0f}, 3, V::None, 4},
    {C::LinkedMark, 526, {260.0f, 966.99994f}, 3, V::None, 4},
    {C::LinkedMark, 527, {699.0f, 1076.0f}, 3, V::None, 4},
    {C::LinkedMark, 528, {876.0f, 1309.0f}, 3, V::None, 4},
    {C::LinkedMark, 529, {1194.0f, 1820.9999f}, 3, V::None, 4},
    {C::AmbientSound, 530, {1872.0f, 1680.0f}, 3, V::None, 7},
    {C::Barrier, 532, {1569.9996f, 1782.9996f}, 2, V::Tree02, 4},
    {C::Barrier, 533, {1999.9999f, 1496.9999f}, 2, V::SmallRock2, 4},
    {C::Barrier, 534, {1790.0001f, 1290.0001f}, 2, V::Tree01, 4},
    {C::TriggerLogicalAnd, 535, {736.0f, 192.0f}, 3, V::None, 13},
    {C::TriggerDestroyEnemyGenerators, 536, {832.0f, 288.0f}, 3, V::None, 3},
    {C::CutscenePlaybackActor, 537, {304.0f, 480.0f}, 3, V::None, 5},
    {C::TriggerEnter, 538, {81.0f, 444.0f}, 3, V::None, 7},
};

// The properties of the objects above, object after object.
constexpr LevelData::Property properties[] = {
    // 366
    {P::Layer, "3"},
    {P::PositionX, "834.0"},
    {P::PositionY, "202.0"},
    // 367
    {P::Layer, "3"},
    {P::PositionX, "496.0"},
    {P::PositionY, "176.0"},
    // 368
    {P::Layer, "3"},
    {P::LinkTrigger, "370"},
    {P::PositionX, "568.0"},
    {P::PositionY, "152.0"},
    // 369
    {P::Layer, "3"},
    {P::LinkTrigger, "367"},
    {P::PositionX, "412.0"},
    {P::PositionY, "161.0"},
    // 370
    {P::Delay, "2"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::LinkTrigger, "535"},
    {P::ObjectiveText, ""},
    {P::PositionX, "650.0"},
    {P::PositionY, "171.0"},
    // 371
    {P::Layer, "3"},
    {P::LinkHost, "0"},
    {P::LinkTrigger, "0"},
    {P::Loop, "1"},
    {P::SoundName, "AtmoGrass02.wav"},
    {P::PositionX, "416.0"},
    {P::PositionY, "64.0"},
    // 502
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "161.0"},
    {P::PositionY, "139.0"},
    // 503
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "210.0"},
    {P::PositionY, "140.0"},
    // 504
    {P::Layer, "2"},
    {P::VariantName, "Tree04"},
    {P::PositionX, "226.0"},
    {P::PositionY, "185.0"},
    // 505
    {P::Layer, "2"},
    {P::PositionX, "117.0"},
    {P::PositionY, "444.0"},
    // 506
    {P::Layer, "1"},
    {P::VariantName, "MudHole2"},
    {P::PositionX, "124.0"},
    {P::PositionY, "160.0"},
    // 507
    {P::Layer, "2"},
    {P::VariantName, "Tree01"},
    {P::PositionX, "10.0"},
    {P::PositionY, "66.0"},
    // 508
    {P::Layer, "2"},
    {P::VariantName, "Barrel2"},
    {P::PositionX, "1784.9999"},
    {P::PositionY, "1540.9999"},
    // 509
    {P::Layer, "2"},
    {P::VariantName, "Barrel3"},
    {P::PositionX, "1664.9999"},
    {P::PositionY, "1699.9999"},
    // 510
    {P::Layer, "3"},
    {P::LinkSpawnPath, "514"},
    {P::LinkHost, "511"},
    {P::LinkSpawnMark, "513"},
    {P::Pattern0, "delay 5, spawn Brain 10 4, limit Brain 8, run 0"},
    {P::Pattern1, ""},
    {P::Pattern2, ""},
    {P::Pattern3, ""},
    {P::Pattern4, ""},
    {P::Pattern5, ""},
    {P::Pattern6, ""},
    {P::Pattern7, ""},
    {P::Pattern8, ""},
    {P::Pattern9, ""},
    {P::PositionX, "1744.0"},
    {P::PositionY, "1712.0"},
    // 511
    {P::Energy, "1.0"},
    {P::Golden, "0"},
    {P::Layer, "2"},
    {P::LinkSaucerExtra, "0"},
    {P::PositionX, "1882.9999"},
    {P::PositionY, "1702.9999"},
    // 512
    {P::Layer, "1"},
    {P::VariantName, "Carpet"},
    {P::PositionX, "1830.9999"},
    {P::PositionY, "1810.9999"},
    // 513
    {P::Layer, "3"},
    {P::PositionX, "1893.9999"},
    {P::PositionY, "1896.9999"},
    // 514
    {P::Layer, "3"},
    {P::LinkNext, "515"},
    {P::PositionX, "1890.9999"},
    {P::PositionY, "1970.9999"},
    // 515
    {P::Layer, "3"},
    {P::LinkNext, "516"},
    {P::PositionX, "1787.9999"},
    {P::PositionY, "1974.9999"},
    // 516
    {P::Layer, "3"},
    {P::LinkNext, "517"},
    {P::PositionX, "1560.9999"},
    {P::PositionY, "1969.9999"},
    // 517
    {P::Layer, "3"},
    {P::LinkNext, "518"},
    {P::PositionX, "1392.9999"},
    {P::PositionY, "1872.9999"},
    // 518
    {P::Layer, "3"},
    {P::LinkNext, "519"},
    {P::PositionX, "1288.9999"},
    {P::PositionY, "1655.9999"},
    // 519
    {P::Layer, "3"},
    {P::LinkNext, "520"},
    {P::PositionX, "1125.0"},
    {P::PositionY, "1444.9999"},
    // 520
    {P::Layer, "3"},
    {P::LinkNext, "521"},
    {P::PositionX, "1020.99994"},
    {P::PositionY, "1213.9999"},
    // 521
    {P::Layer, "3"},
    {P::LinkNext, "522"},
    {P::PositionX, "936.00006"},
    {P::PositionY, "907.00006"},
    // 522
    {P::Layer, "3"},
    {P::LinkNext, "523"},
    {P::PositionX, "826.00037"},
    {P::PositionY, "452.00003"},
    // 523
    {P::Layer, "3"},
    {P::LinkNext, "524"},
    {P::PositionX, "511.0"},
    {P::PositionY, "249.0"},
    // 524
    {P::Layer, "3"},
    {P::LinkNext, "525"},
    {P::PositionX, "248.0"},
    {P::PositionY, "405.0"},
    // 525
    {P::Layer, "3"},
    {P::LinkNext, "526"},
    {P::PositionX, "163.0"},
    {P::PositionY, "664.0"},
    // 526
    {P::Layer, "3"},
    {P::LinkNext, "527"},
    {P::PositionX, "260.0"},
    {P::PositionY, "966.99994"},
    // 527
    {P::Layer, "3"},
    {P::LinkNext, "528"},
    {P::PositionX, "699.0"},
    {P::PositionY, "1076.0"},
    // 528
    {P::Layer, "3"},
    {P::LinkNext, "529"},
    {P::PositionX, "876.0"},
    {P::PositionY, "1309.0"},
    // 529
    {P::Layer, "3"},
    {P::LinkNext, "517"},
    {P::PositionX, "1194.0"},
    {P::PositionY, "1820.9999"},
    // 530
    {P::Layer, "3"},
    {P::LinkHost, "511"},
    {P::LinkTrigger, "0"},
    {P::Loop, "1"},
    {P::SoundName, "SaucerBackground4.wav"},
    {P::PositionX, "1872.0"},
    {P::PositionY, "1680.0"},
    // 532
    {P::Layer, "2"},
    {P::VariantName, "Tree02"},
    {P::PositionX, "1569.9996"},
    {P::PositionY, "1782.9996"},
    // 533
    {P::Layer, "2"},
    {P::VariantName, "SmallRock2"},
    {P::PositionX, "1999.9999"},
    {P::PositionY, "1496.9999"},
    // 534
    {P::Layer, "2"},
    {P::VariantName, "Tree01"},
    {P::PositionX, "1790.0001"},
    {P::PositionY, "1290.0001"},
    // 535
    {P::Layer, "3"},
    {P::LinkChild0, "536"},
    {P::LinkChild1, "366"},
    {P::LinkChild2, "0"},
    {P::LinkChild3, "0"},
    {P::LinkChild4, "0"},
    {P::LinkChild5, "0"},
    {P::LinkChild6, "0"},
    {P::LinkChild7, "0"},
    {P::LinkChild8, "0"},
    {P::LinkChild9, "0"},
    {P::PositionX, "736.0"},
    {P::PositionY, "192.0"},
    // 536
    {P::Layer, "3"},
    {P::PositionX, "832.0"},
    {P::PositionY, "288.0"},
    // 537
    {P::CutsceneName, "coveryourears"},
    {P::Layer, "3"},
    {P::LinkTrigger, "538"},
    {P::PositionX, "304.0"},
    {P::PositionY, "480.0"},
    // 538
    {P::Height, "90"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::ObjectiveText, ""},
    {P::Width, "90"},
    {P::PositionX, "81.0"},
    {P::PositionY, "444.0"},
};

// Record counts match block lengths here too. Generator 510 holds Layer, three link entries,
// Pattern0 to Pattern9 and two positions, so 1 + 3 + 10 + 2 = 16. AND trigger 535 holds Layer,
// LinkChild0 to LinkChild9 and two positions, so 13. Saucer 511 has six: Energy, Golden, Layer,
// LinkSaucerExtra and two positions. Blocks follow record order, and both arrays skip id 531 in
// the same place. The build stops whenever CountProperties(objects) differs from the number of
// property entries, so a block added, dropped or resized without its record is caught there.
static_assert(CountProperties(objects) == std::size(properties));

}  // namespace level13

// Like the other grass levels in this form, the map is 8 × 8 tiles of 256, giving 8 × 256 = 2048
// on each axis, which matches playableSize. The tiles array therefore needs 64 entries, listed row
// by row. The header gives no mine detector and zero grenades. The fileName and title must match
// those in the file's header comment.
const LevelData levelData_13 = BuildLevelData({
    .fileName = "grass-2-12.xml",
    .title = "From a distant shore",
    .mineDetector = false,
    .grenades = 0,
    .size = {8, 8},
    .tileSize = {256, 256},
    .playableSize = {2048.0f, 2048.0f},
    .tiles = level13::tiles,
    .objects = level13::objects,
    .properties = level13::properties,
});
