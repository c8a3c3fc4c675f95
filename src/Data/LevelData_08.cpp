// Level 8, "Deep sea blue" (grass-2-07.xml): the header, the tile grid and every placed
// object with its properties, in stored order.
#include "Data/LevelDataBuilder.h"

namespace level08 {

using C = Class;
using P = PropertyName;
using V = Variant;

// 8 x 8 tileset indices, row by row from the top.
constexpr uint16_t tiles[] = {
    30, 18, 31, 27, 27, 27, 27, 27,
    28, 20, 17, 31, 27, 27, 27, 27,
    27, 28, 22, 29, 27, 30, 18, 31,
    27, 27, 27, 27, 27, 28, 20, 25,
    27, 27, 27, 27, 27, 27, 28, 29,
    27, 30, 18, 18, 18, 31, 27, 27,
    27, 24, 1, 4, 1, 25, 27, 27,
    27, 28, 22, 22, 22, 29, 27, 27,
};

// Objects refer to each other by id strings in their property blocks. The LinkedMark records chain
// through LinkNext into closed loops: 531→532→533→534→535→531, 539 through 547 back to 539,
// 568→569→570→571→568, and 573→574→575→576→577→579→578→573, where 577 skips to 579. Aliens 536–538
// and 548–550 and robot 572 each name a mark of these loops in LinkPath. Every Brain here carries
// LinkPath "0", an id no object in this list has. Through LinkTrigger, win 368 goes to delay 370
// and then to kill-all 366, lose 369 goes to stay-alive 367, and cutscene 588 goes to delay 590
// and then to 589.
constexpr LevelObjectRecord objects[] = {
    {C::TriggerKillAllEnemy, 366, {832.0f, 96.0f}, 3, V::None, 3},
    {C::TriggerStayAlive, 367, {336.0f, 128.0f}, 3, V::None, 3},
    {C::TriggerWin, 368, {592.0f, 112.0f}, 3, V::None, 4},
    {C::TriggerLose, 369, {240.0f, 128.0f}, 3, V::None, 4},
    {C::TriggerDelay, 370, {688.0f, 112.0f}, 3, V::None, 7},
    {C::AmbientSound, 371, {416.0f, 64.0f}, 3, V::None, 7},
    {C::PlayerStartMark, 522, {1552.0f, 1072.0f}, 3, V::None, 5},
    {C::PlayerStartMark, 523, {1376.0f, 1088.0f}, 3, V::None, 5},
    {C::PlayerStartMark, 524, {1424.0f, 1200.0f}, 3, V::None, 5},
    {C::PlayerStartMark, 525, {1456.0f, 992.0f}, 3, V::None, 5},
    {C::Brain, 526, {1456.0f, 1088.0f}, 2, V::None, 4},
    {C::Brain, 527, {1280.0f, 1072.0f}, 2, V::None, 4},
    {C::Brain, 528, {1392.0f, 896.0f}, 2, V::None, 4},
    {C::Brain, 529, {1280.0f, 960.0f}, 2, V::None, 4},
    {C::Raft, 530, {1905.9999f, 711.0006f}, 2, V::None, 3},
    {C::LinkedMark, 531, {1526.0001f, 765.99994f}, 3, V::None, 4},
    {C::LinkedMark, 532, {1794.0001f, 762.99994f}, 3, V::None, 4},
    {C::LinkedMark, 533, {1816.0001f, 1031.0f}, 3, V::None, 4},
    {C::LinkedMark, 534, {1774.0001f, 1032.0f}, 3, V::None, 4},
    {C::LinkedMark, 535, {1751.0001f, 825.99994f}, 3, V::None, 4},
    {C::Alien, 536, {1783.0001f, 911.99994f}, 2, V::None, 4},
    {C::Alien, 537, {1600.0f, 752.0f}, 2, V::None, 4},
    {C::Alien, 538, {1708.0001f, 763.99994f}, 2, V::None, 4},
    {C::LinkedMark, 539, {247.0f, 247.0f}, 3, V::None, 4},
    {C::LinkedMark, 540, {516.0f, 248.0f}, 3, V::None, 4},
    {C::LinkedMark, 541, {543.0f, 385.0f}, 3, V::None, 4},
    {C::LinkedMark, 542, {578.0f, 449.0f}, 3, V::None, 4},
    {C::LinkedMark, 543, {671.0f, 479.0f}, 3, V::None, 4},
    {C::LinkedMark, 544, {768.0f, 512.0f}, 3, V::None, 4},
    {C::LinkedMark, 545, {499.0f, 518.0f}, 3, V::None, 4},
    {C::LinkedMark, 546, {501.0f, 413.0f}, 3, V::None, 4},
    {C::LinkedMark, 547, {471.0f, 326.0f}, 3, V::None, 4},
    {C::Alien, 548, {334.0f, 239.0f}, 2, V::None, 4},
    {C::Alien, 549, {436.0f, 234.0f}, 2, V::None, 4},
    {C::Alien, 550, {576.0f, 512.0f}, 2, V::None, 4},
    {C::Brain, 551, {224.0f, 1056.0f}, 2, V::None, 4},
    {C::Brain, 552, {560.0f, 1120.0f}, 2, V::None, 4},
    {C::Brain, 553, {160.0f, 1904.0f}, 2, V::None, 4},
    {C::Brain, 554, {432.0f, 1920.0f}, 2, V::None, 4},
    {C::Brain, 555, {336.0f, 1872.0f}, 2, V::None, 4},
    {C::Brain, 556, {480.0f, 1056.0f}, 2, V::None, 4},
    {C::Brain, 557, {384.0f, 1072.0f}, 2, V::None, 4},
    {C::Brain, 558, {288.0f, 1040.0f}, 2, V::None, 4},
    {C::Brain, 559, {432.0f, 1984.0f}, 2, V::None, 4},
    {C::Brain, 560, {272.0f, 1920.0f}, 2, V::None, 4},
    {C::Brain, 561, {240.0f, 1840.0f}, 2, V::None, 4},
    {C::Brain, 562, {256.0f, 1136.0f}, 2, V::None, 4},
    {C::Barrel, 565, {543.0f, 1538.0001f}, 2, V::Barrel3, 4},
    {C::Barrel, 566, {540.0f, 1675.0001f}, 2, V::Barrel1, 4},
    {C::Barrel, 567, {763.0f, 1584.0001f}, 2, V::Barrel2, 4},
    {C::LinkedMark, 568, {611.0f, 1539.0001f}, 3, V::None, 4},
    {C::LinkedMark, 569, {622.0f, 1694.0001f}, 3, V::None, 4},
    {C::LinkedMark, 570, {710.0f, 1694.0001f}, 3, V::None, 4},
    {C::LinkedMark, 571, {699.0f, 1534.0001f}, 3, V::None, 4},
    {C::Robot, 572, {686.0f, 1584.0f}, 2, V::None, 4},
    {C::LinkedMark, 573, {512.0f, 1792.0f}, 3, V::None, 4},
    {C::LinkedMark, 574, {519.0f, 1750.9999f}, 3, V::None, 4},
    {C::LinkedMark, 575, {813.0f, 1757.9999f}, 3, V::None, 4},
    {C::LinkedMark, 576, {935.0f, 1674.9999f}, 3, V::None, 4},
    {C::LinkedMark, 577, {936.0f, 1532.9999f}, 3, V::None, 4},
    {C::LinkedMark, 578, {1265.0f, 1785.9999f}, 3, V::None, 4},
    {C::LinkedMark, 579, {1269.0f, 1526.9999f}, 3, V::None, 4},
    {C::Building, 580, {1110.0f, 1677.0f}, 2, V::IceHut, 5},
    {C::Decal, 581, {1182.0f, 1703.9999f}, 1, V::MudHole2, 4},
    {C::Barrel, 582, {1120.0f, 1709.9999f}, 2, V::Barrel3, 4},
    {C::Barrier, 583, {829.0f, 1585.0001f}, 2, V::Tree01, 4},
    {C::PickupRankBoost, 584, {554.0f, 1678.9999f}, 3, V::None, 4},
    {C::Brain, 585, {1604.9999f, 979.00006f}, 2, V::None, 4},
    {C::Brain, 586, {1739.9999f, 1129.0f}, 2, V::None, 4},
    {C::Brain, 587, {1601.9999f, 1200.0f}, 2, V::None, 4},
    {C::CutscenePlaybackActor, 588, {1184.0f, 800.0f}, 3, V::None, 5},
    {C::TriggerLogicalNot, 589, {1024.0f, 928.0f}, 3, V::None, 4},
    {C::TriggerDelay, 590, {1136.0f, 912.0f}, 3, V::None, 7},
    {C::Barrel, 591, {562.0f, 1662.9999f}, 2, V::Barrel2, 4},
};

// The properties of the objects above, object after object.
constexpr LevelData::Property properties[] = {
    // 366
    {P::Layer, "3"},
    {P::PositionX, "832.0"},
    {P::PositionY, "96.0"},
    // 367
    {P::Layer, "3"},
    {P::PositionX, "336.0"},
    {P::PositionY, "128.0"},
    // 368
    {P::Layer, "3"},
    {P::LinkTrigger, "370"},
    {P::PositionX, "592.0"},
    {P::PositionY, "112.0"},
    // 369
    {P::Layer, "3"},
    {P::LinkTrigger, "367"},
    {P::PositionX, "240.0"},
    {P::PositionY, "128.0"},
    // 370
    {P::Delay, "2"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::LinkTrigger, "366"},
    {P::ObjectiveText, ""},
    {P::PositionX, "688.0"},
    {P::PositionY, "112.0"},
    // 371
    {P::Layer, "3"},
    {P::LinkHost, "0"},
    {P::LinkTrigger, "0"},
    {P::Loop, "1"},
    {P::SoundName, "cricket.wav"},
    {P::PositionX, "416.0"},
    {P::PositionY, "64.0"},
    // 522
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "1552.0"},
    {P::PositionY, "1072.0"},
    // 523
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "1376.0"},
    {P::PositionY, "1088.0"},
    // 524
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "1424.0"},
    {P::PositionY, "1200.0"},
    // 525
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "1456.0"},
    {P::PositionY, "992.0"},
    // 526
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "1456.0"},
    {P::PositionY, "1088.0"},
    // 527
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "1280.0"},
    {P::PositionY, "1072.0"},
    // 528
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "1392.0"},
    {P::PositionY, "896.0"},
    // 529
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "1280.0"},
    {P::PositionY, "960.0"},
    // 530
    {P::Layer, "2"},
    {P::PositionX, "1905.9999"},
    {P::PositionY, "711.0006"},
    // 531
    {P::Layer, "3"},
    {P::LinkNext, "532"},
    {P::PositionX, "1526.0001"},
    {P::PositionY, "765.99994"},
    // 532
    {P::Layer, "3"},
    {P::LinkNext, "533"},
    {P::PositionX, "1794.0001"},
    {P::PositionY, "762.99994"},
    // 533
    {P::Layer, "3"},
    {P::LinkNext, "534"},
    {P::PositionX, "1816.0001"},
    {P::PositionY, "1031.0"},
    // 534
    {P::Layer, "3"},
    {P::LinkNext, "535"},
    {P::PositionX, "1774.0001"},
    {P::PositionY, "1032.0"},
    // 535
    {P::Layer, "3"},
    {P::LinkNext, "531"},
    {P::PositionX, "1751.0001"},
    {P::PositionY, "825.99994"},
    // 536
    {P::Layer, "2"},
    {P::LinkPath, "534"},
    {P::PositionX, "1783.0001"},
    {P::PositionY, "911.99994"},
    // 537
    {P::Layer, "2"},
    {P::LinkPath, "531"},
    {P::PositionX, "1600.0"},
    {P::PositionY, "752.0"},
    // 538
    {P::Layer, "2"},
    {P::LinkPath, "532"},
    {P::PositionX, "1708.0001"},
    {P::PositionY, "763.99994"},
    // 539
    {P::Layer, "3"},
    {P::LinkNext, "540"},
    {P::PositionX, "247.0"},
    {P::PositionY, "247.0"},
    // 540
    {P::Layer, "3"},
    {P::LinkNext, "541"},
    {P::PositionX, "516.0"},
    {P::PositionY, "248.0"},
    // 541
    {P::Layer, "3"},
    {P::LinkNext, "542"},
    {P::PositionX, "543.0"},
    {P::PositionY, "385.0"},
    // 542
    {P::Layer, "3"},
    {P::LinkNext, "543"},
    {P::PositionX, "578.0"},
    {P::PositionY, "449.0"},
    // 543
    {P::Layer, "3"},
    {P::LinkNext, "544"},
    {P::PositionX, "671.0"},
    {P::PositionY, "479.0"},
    // 544
    {P::Layer, "3"},
    {P::LinkNext, "545"},
    {P::PositionX, "768.0"},
    {P::PositionY, "512.0"},
    // 545
    {P::Layer, "3"},
    {P::LinkNext, "546"},
    {P::PositionX, "499.0"},
    {P::PositionY, "518.0"},
    // 546
    {P::Layer, "3"},
    {P::LinkNext, "547"},
    {P::PositionX, "501.0"},
    {P::PositionY, "413.0"},
    // 547
    {P::Layer, "3"},
    {P::LinkNext, "539"},
    {P::PositionX, "471.0"},
    {P::PositionY, "326.0"},
    // 548
    {P::Layer, "2"},
    {P::LinkPath, "539"},
    {P::PositionX, "334.0"},
    {P::PositionY, "239.0"},
    // 549
    {P::Layer, "2"},
    {P::LinkPath, "540"},
    {P::PositionX, "436.0"},
    {P::PositionY, "234.0"},
    // 550
    {P::Layer, "2"},
    {P::LinkPath, "545"},
    {P::PositionX, "576.0"},
    {P::PositionY, "512.0"},
    // 551
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "224.0"},
    {P::PositionY, "1056.0"},
    // 552
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "560.0"},
    {P::PositionY, "1120.0"},
    // 553
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "160.0"},
    {P::PositionY, "1904.0"},
    // 554
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "432.0"},
    {P::PositionY, "1920.0"},
    // 555
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "336.0"},
    {P::PositionY, "1872.0"},
    // 556
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "480.0"},
    {P::PositionY, "1056.0"},
    // 557
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "384.0"},
    {P::PositionY, "1072.0"},
    // 558
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "288.0"},
    {P::PositionY, "1040.0"},
    // 559
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "432.0"},
    {P::PositionY, "1984.0"},
    // 560
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "272.0"},
    {P::PositionY, "1920.0"},
    // 561
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "240.0"},
    {P::PositionY, "1840.0"},
    // 562
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "256.0"},
    {P::PositionY, "1136.0"},
    // 565
    {P::Layer, "2"},
    {P::VariantName, "Barrel3"},
    {P::PositionX, "543.0"},
    {P::PositionY, "1538.0001"},
    // 566
    {P::Layer, "2"},
    {P::VariantName, "Barrel1"},
    {P::PositionX, "540.0"},
    {P::PositionY, "1675.0001"},
    // 567
    {P::Layer, "2"},
    {P::VariantName, "Barrel2"},
    {P::PositionX, "763.0"},
    {P::PositionY, "1584.0001"},
    // 568
    {P::Layer, "3"},
    {P::LinkNext, "569"},
    {P::PositionX, "611.0"},
    {P::PositionY, "1539.0001"},
    // 569
    {P::Layer, "3"},
    {P::LinkNext, "570"},
    {P::PositionX, "622.0"},
    {P::PositionY, "1694.0001"},
    // 570
    {P::Layer, "3"},
    {P::LinkNext, "571"},
    {P::PositionX, "710.0"},
    {P::PositionY, "1694.0001"},
    // 571
    {P::Layer, "3"},
    {P::LinkNext, "568"},
    {P::PositionX, "699.0"},
    {P::PositionY, "1534.0001"},
    // 572
    {P::Layer, "2"},
    {P::LinkPath, "569"},
    {P::PositionX, "686.0"},
    {P::PositionY, "1584.0"},
    // 573
    {P::Layer, "3"},
    {P::LinkNext, "574"},
    {P::PositionX, "512.0"},
    {P::PositionY, "1792.0"},
    // 574
    {P::Layer, "3"},
    {P::LinkNext, "575"},
    {P::PositionX, "519.0"},
    {P::PositionY, "1750.9999"},
    // 575
    {P::Layer, "3"},
    {P::LinkNext, "576"},
    {P::PositionX, "813.0"},
    {P::PositionY, "1757.9999"},
    // 576
    {P::Layer, "3"},
    {P::LinkNext, "577"},
    {P::PositionX, "935.0"},
    {P::PositionY, "1674.9999"},
    // 577
    {P::Layer, "3"},
    {P::LinkNext, "579"},
    {P::PositionX, "936.0"},
    {P::PositionY, "1532.9999"},
    // 578
    {P::Layer, "3"},
    {P::LinkNext, "573"},
    {P::PositionX, "1265.0"},
    {P::PositionY, "1785.9999"},
    // 579
    {P::Layer, "3"},
    {P::LinkNext, "578"},
    {P::PositionX, "1269.0"},
    {P::PositionY, "1526.9999"},
    // 580
    {P::Energy, "1.0"},
    {P::Layer, "2"},
    {P::VariantName, "Ice Hut"},
    {P::PositionX, "1110.0"},
    {P::PositionY, "1677.0"},
    // 581
    {P::Layer, "1"},
    {P::VariantName, "MudHole2"},
    {P::PositionX, "1182.0"},
    {P::PositionY, "1703.9999"},
    // 582
    {P::Layer, "2"},
    {P::VariantName, "Barrel3"},
    {P::PositionX, "1120.0"},
    {P::PositionY, "1709.9999"},
    // 583
    {P::Layer, "2"},
    {P::VariantName, "Tree01"},
    {P::PositionX, "829.0"},
    {P::PositionY, "1585.0001"},
    // 584
    {P::Layer, "3"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "554.0"},
    {P::PositionY, "1678.9999"},
    // 585
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "1604.9999"},
    {P::PositionY, "979.00006"},
    // 586
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "1739.9999"},
    {P::PositionY, "1129.0"},
    // 587
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "1601.9999"},
    {P::PositionY, "1200.0"},
    // 588
    {P::CutsceneName, "great"},
    {P::Layer, "3"},
    {P::LinkTrigger, "590"},
    {P::PositionX, "1184.0"},
    {P::PositionY, "800.0"},
    // 589
    {P::Layer, "3"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "1024.0"},
    {P::PositionY, "928.0"},
    // 590
    {P::Delay, "3"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::LinkTrigger, "589"},
    {P::ObjectiveText, ""},
    {P::PositionX, "1136.0"},
    {P::PositionY, "912.0"},
    // 591
    {P::Layer, "2"},
    {P::VariantName, "Barrel2"},
    {P::PositionX, "562.0"},
    {P::PositionY, "1662.9999"},
};

// Each record's last field equals the length of its object's block in properties. For example, 366
// lists Layer, PositionX and PositionY, so 3, and delay 370 adds Delay, IsObjective, LinkTrigger
// and ObjectiveText, so 7. Property entries hold only a name and a string, with no object id, so
// blocks have to stay in record order. The ids themselves may skip, as with 563 and 564. Position,
// layer and variant also appear in each block as strings, so hut 580 has {1110.0f, 1677.0f} beside
// "1110.0" and "1677.0", and an edit has to change both. The build fails whenever
// CountProperties(objects) and the entry count differ.
static_assert(CountProperties(objects) == std::size(properties));

}  // namespace level08

// The grid is 8 × 8 tiles of tileSize 256, which gives 8 × 256 = 2048 per axis, the same as
// playableSize. The tiles array needs size.x × size.y = 64 entries, so the size, the tile size,
// the playable size and the tiles length only agree if they change together. The fileName and
// title repeat those named in the file's header comment. mineDetector is false and grenades is 0
// for this level.
const LevelData levelData_08 = BuildLevelData({
    .fileName = "grass-2-07.xml",
    .title = "Deep sea blue",
    .mineDetector = false,
    .grenades = 0,
    .size = {8, 8},
    .tileSize = {256, 256},
    .playableSize = {2048.0f, 2048.0f},
    .tiles = level08::tiles,
    .objects = level08::objects,
    .properties = level08::properties,
});
