// Level 21, "From safety to where" (grass-2-20.xml): the header, the tile grid and every placed
// object with its properties, in stored order.
#include "Data/LevelDataBuilder.h"

namespace level21 {

using C = Class;
using P = PropertyName;
using V = Variant;

// 8 x 8 tileset indices, row by row from the top.
constexpr uint16_t tiles[] = {
    27, 30, 16, 17, 18, 16, 25, 27,
    27, 24, 5, 21, 22, 20, 17, 31,
    27, 28, 22, 29, 27, 28, 20, 25,
    27, 27, 27, 27, 27, 27, 24, 25,
    27, 27, 27, 27, 27, 27, 24, 25,
    18, 18, 18, 18, 18, 18, 16, 25,
    1, 0, 21, 22, 22, 20, 4, 25,
    21, 22, 29, 27, 27, 28, 22, 29,
};

// LinkNext builds two two-mark loops in which each mark names the other: 572 with 573, used by
// robot 574, and 612 with 613, used by robot 614. It also builds two eight-mark loops, 576 through
// 583 and 616 through 623, and each alien on them names a different mark. The north-east chain
// links out of listing order, as 628→633→634→631→630→629→628, with robot 635 on 634 and robot 636
// on 628. Brains 606–611 carry LinkPath "0". Win 368 links to delay 370 and then to kill-all 366,
// and lose 369 links to stay-alive 367.
constexpr LevelObjectRecord objects[] = {
    {C::TriggerKillAllEnemy, 366, {320.0f, 240.0f}, 3, V::None, 3},
    {C::TriggerStayAlive, 367, {336.0f, 128.0f}, 3, V::None, 3},
    {C::TriggerWin, 368, {96.0f, 224.0f}, 3, V::None, 4},
    {C::TriggerLose, 369, {240.0f, 128.0f}, 3, V::None, 4},
    {C::TriggerDelay, 370, {192.0f, 240.0f}, 3, V::None, 7},
    {C::AmbientSound, 371, {416.0f, 64.0f}, 3, V::None, 7},
    {C::Raft, 567, {1105.0f, 991.0f}, 2, V::None, 3},
    {C::PlayerStartMark, 568, {1079.0f, 1002.00006f}, 3, V::None, 5},
    {C::PlayerStartMark, 569, {1121.0f, 1002.00006f}, 3, V::None, 5},
    {C::PlayerStartMark, 570, {1085.0f, 1037.0f}, 3, V::None, 5},
    {C::PlayerStartMark, 571, {1127.0f, 1039.0f}, 3, V::None, 5},
    {C::LinkedMark, 572, {889.99994f, 257.0f}, 3, V::None, 4},
    {C::LinkedMark, 573, {1414.0f, 253.0f}, 3, V::None, 4},
    {C::Robot, 574, {976.0f, 240.0f}, 2, V::None, 4},
    {C::Building, 575, {656.0f, 352.0f}, 2, V::MetalHut, 5},
    {C::LinkedMark, 576, {504.0f, 256.0f}, 3, V::None, 4},
    {C::LinkedMark, 577, {628.0f, 236.0f}, 3, V::None, 4},
    {C::LinkedMark, 578, {782.0f, 243.0f}, 3, V::None, 4},
    {C::LinkedMark, 579, {787.0f, 382.0f}, 3, V::None, 4},
    {C::LinkedMark, 580, {772.0f, 515.0f}, 3, V::None, 4},
    {C::LinkedMark, 581, {620.0f, 520.0f}, 3, V::None, 4},
    {C::LinkedMark, 582, {507.0f, 513.0f}, 3, V::None, 4},
    {C::LinkedMark, 583, {492.0f, 395.0f}, 3, V::None, 4},
    {C::Alien, 584, {549.0f, 424.0f}, 2, V::None, 4},
    {C::Alien, 585, {629.0f, 481.0f}, 2, V::None, 4},
    {C::Alien, 586, {751.0f, 468.0f}, 2, V::None, 4},
    {C::Alien, 587, {785.0f, 308.0f}, 2, V::None, 4},
    {C::Alien, 588, {771.0f, 197.0f}, 2, V::None, 4},
    {C::Alien, 589, {578.0f, 216.0f}, 2, V::None, 4},
    {C::Barrel, 590, {704.0f, 392.0f}, 2, V::Barrel3, 4},
    {C::Barrel, 591, {652.0f, 409.0f}, 2, V::Barrel1, 4},
    {C::Decal, 592, {1508.9999f, 204.0f}, 1, V::MudHole1, 4},
    {C::Decal, 593, {1549.9999f, 516.0f}, 1, V::MudHole2, 4},
    {C::Decal, 594, {733.0f, 1529.9999f}, 1, V::MudHole2, 4},
    {C::Decal, 595, {1245.0f, 1546.9999f}, 1, V::MudHole3, 4},
    {C::Barrier, 596, {162.99994f, 1736.0f}, 2, V::Tree06, 4},
    {C::Barrier, 597, {505.0f, 1823.9999f}, 2, V::SmallRock5, 4},
    {C::PickupRankBoost, 598, {53.0f, 1866.9999f}, 3, V::None, 4},
    {C::Barrier, 599, {173.0f, 1713.9999f}, 2, V::Mushroom05, 4},
    {C::Barrier, 600, {29.0f, 1525.0001f}, 2, V::SheepPenHorizontal, 4},
    {C::Barrier, 601, {264.0f, 1524.0001f}, 2, V::SheepPenHorizontal, 4},
    {C::Barrier, 603, {404.0f, 1526.0001f}, 2, V::SheepPenGateOpenRight, 4},
    {C::Barrier, 605, {433.0f, 1733.0001f}, 2, V::SheepPenVertical, 4},
    {C::Brain, 606, {227.0f, 1637.0001f}, 2, V::None, 4},
    {C::Brain, 607, {112.0f, 1621.0001f}, 2, V::None, 4},
    {C::Brain, 608, {104.0f, 1627.0001f}, 2, V::None, 4},
    {C::Brain, 609, {149.0f, 1595.0001f}, 2, V::None, 4},
    {C::Brain, 610, {223.0f, 1641.0001f}, 2, V::None, 4},
    {C::Brain, 611, {167.0f, 1592.0001f}, 2, V::None, 4},
    {C::LinkedMark, 612, {609.0f, 1538.0001f}, 3, V::None, 4},
    {C::LinkedMark, 613, {1506.0f, 1543.0001f}, 3, V::None, 4},
    {C::Robot, 614, {1360.0f, 1504.0f}, 2, V::None, 4},
    {C::Alien, 615, {1616.0f, 1664.0f}, 2, V::None, 4},
    {C::LinkedMark, 616, {1611.9999f, 1533.0001f}, 3, V::None, 4},
    {C::LinkedMark, 617, {1734.9999f, 1530.0001f}, 3, V::None, 4},
    {C::LinkedMark, 618, {1793.9999f, 1603.0001f}, 3, V::None, 4},
    {C::LinkedMark, 619, {1779.9999f, 1746.0001f}, 3, V::None, 4},
    {C::LinkedMark, 620, {1740.9999f, 1798.0001f}, 3, V::None, 4},
    {C::LinkedMark, 621, {1589.9999f, 1796.0001f}, 3, V::None, 4},
    {C::LinkedMark, 622, {1526.9999f, 1774.0001f}, 3, V::None, 4},
    {C::LinkedMark, 623, {1518.9999f, 1639.0001f}, 3, V::None, 4},
    {C::Alien, 624, {1708.9999f, 1579.0001f}, 2, V::None, 4},
    {C::Alien, 625, {1742.9999f, 1704.0001f}, 2, V::None, 4},
    {C::Alien, 626, {1676.9999f, 1754.0001f}, 2, V::None, 4},
    {C::LinkedMark, 628, {1536.9999f, 251.00002f}, 3, V::None, 4},
    {C::LinkedMark, 629, {1533.9999f, 500.0f}, 3, V::None, 4},
    {C::LinkedMark, 630, {1769.9999f, 537.0f}, 3, V::None, 4},
    {C::LinkedMark, 631, {1776.0f, 1424.0f}, 3, V::None, 4},
    {C::LinkedMark, 633, {1552.9999f, 494.0f}, 3, V::None, 4},
    {C::LinkedMark, 634, {1775.9999f, 515.0f}, 3, V::None, 4},
    {C::Robot, 635, {1671.9999f, 485.0f}, 2, V::None, 4},
    {C::Robot, 636, {1533.9999f, 353.0f}, 2, V::None, 4},
    {C::PickupGrenades, 637, {384.0f, 1568.0f}, 2, V::None, 4},
    {C::PickupGrenades, 638, {384.0f, 1600.0f}, 2, V::None, 4},
    {C::PickupGrenades, 639, {384.0f, 1632.0f}, 2, V::None, 4},
    {C::Barrier, 640, {1515.0002f, 135.0f}, 2, V::Tree02, 4},
    {C::Barrier, 641, {806.0f, 72.0f}, 2, V::SmallRock2, 4},
};

// The properties of the objects above, object after object.
constexpr LevelData::Property properties[] = {
    // 366
    {P::Layer, "3"},
    {P::PositionX, "320.0"},
    {P::PositionY, "240.0"},
    // 367
    {P::Layer, "3"},
    {P::PositionX, "336.0"},
    {P::PositionY, "128.0"},
    // 368
    {P::Layer, "3"},
    {P::LinkTrigger, "370"},
    {P::PositionX, "96.0"},
    {P::PositionY, "224.0"},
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
    {P::PositionX, "192.0"},
    {P::PositionY, "240.0"},
    // 371
    {P::Layer, "3"},
    {P::LinkHost, "0"},
    {P::LinkTrigger, "0"},
    {P::Loop, "1"},
    {P::SoundName, "AtmoGrass02.wav"},
    {P::PositionX, "416.0"},
    {P::PositionY, "64.0"},
    // 567
    {P::Layer, "2"},
    {P::PositionX, "1105.0"},
    {P::PositionY, "991.0"},
    // 568
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "1079.0"},
    {P::PositionY, "1002.00006"},
    // 569
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "1121.0"},
    {P::PositionY, "1002.00006"},
    // 570
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "1085.0"},
    {P::PositionY, "1037.0"},
    // 571
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "1127.0"},
    {P::PositionY, "1039.0"},
    // 572
    {P::Layer, "3"},
    {P::LinkNext, "573"},
    {P::PositionX, "889.99994"},
    {P::PositionY, "257.0"},
    // 573
    {P::Layer, "3"},
    {P::LinkNext, "572"},
    {P::PositionX, "1414.0"},
    {P::PositionY, "253.0"},
    // 574
    {P::Layer, "2"},
    {P::LinkPath, "572"},
    {P::PositionX, "976.0"},
    {P::PositionY, "240.0"},
    // 575
    {P::Energy, "1.0"},
    {P::Layer, "2"},
    {P::VariantName, "Metal Hut"},
    {P::PositionX, "656.0"},
    {P::PositionY, "352.0"},
    // 576
    {P::Layer, "3"},
    {P::LinkNext, "577"},
    {P::PositionX, "504.0"},
    {P::PositionY, "256.0"},
    // 577
    {P::Layer, "3"},
    {P::LinkNext, "578"},
    {P::PositionX, "628.0"},
    {P::PositionY, "236.0"},
    // 578
    {P::Layer, "3"},
    {P::LinkNext, "579"},
    {P::PositionX, "782.0"},
    {P::PositionY, "243.0"},
    // 579
    {P::Layer, "3"},
    {P::LinkNext, "580"},
    {P::PositionX, "787.0"},
    {P::PositionY, "382.0"},
    // 580
    {P::Layer, "3"},
    {P::LinkNext, "581"},
    {P::PositionX, "772.0"},
    {P::PositionY, "515.0"},
    // 581
    {P::Layer, "3"},
    {P::LinkNext, "582"},
    {P::PositionX, "620.0"},
    {P::PositionY, "520.0"},
    // 582
    {P::Layer, "3"},
    {P::LinkNext, "583"},
    {P::PositionX, "507.0"},
    {P::PositionY, "513.0"},
    // 583
    {P::Layer, "3"},
    {P::LinkNext, "576"},
    {P::PositionX, "492.0"},
    {P::PositionY, "395.0"},
    // 584
    {P::Layer, "2"},
    {P::LinkPath, "582"},
    {P::PositionX, "549.0"},
    {P::PositionY, "424.0"},
    // 585
    {P::Layer, "2"},
    {P::LinkPath, "581"},
    {P::PositionX, "629.0"},
    {P::PositionY, "481.0"},
    // 586
    {P::Layer, "2"},
    {P::LinkPath, "580"},
    {P::PositionX, "751.0"},
    {P::PositionY, "468.0"},
    // 587
    {P::Layer, "2"},
    {P::LinkPath, "579"},
    {P::PositionX, "785.0"},
    {P::PositionY, "308.0"},
    // 588
    {P::Layer, "2"},
    {P::LinkPath, "578"},
    {P::PositionX, "771.0"},
    {P::PositionY, "197.0"},
    // 589
    {P::Layer, "2"},
    {P::LinkPath, "577"},
    {P::PositionX, "578.0"},
    {P::PositionY, "216.0"},
    // 590
    {P::Layer, "2"},
    {P::VariantName, "Barrel3"},
    {P::PositionX, "704.0"},
    {P::PositionY, "392.0"},
    // 591
    {P::Layer, "2"},
    {P::VariantName, "Barrel1"},
    {P::PositionX, "652.0"},
    {P::PositionY, "409.0"},
    // 592
    {P::Layer, "1"},
    {P::VariantName, "MudHole1"},
    {P::PositionX, "1508.9999"},
    {P::PositionY, "204.0"},
    // 593
    {P::Layer, "1"},
    {P::VariantName, "MudHole2"},
    {P::PositionX, "1549.9999"},
    {P::PositionY, "516.0"},
    // 594
    {P::Layer, "1"},
    {P::VariantName, "MudHole2"},
    {P::PositionX, "733.0"},
    {P::PositionY, "1529.9999"},
    // 595
    {P::Layer, "1"},
    {P::VariantName, "MudHole3"},
    {P::PositionX, "1245.0"},
    {P::PositionY, "1546.9999"},
    // 596
    {P::Layer, "2"},
    {P::VariantName, "Tree06"},
    {P::PositionX, "162.99994"},
    {P::PositionY, "1736.0"},
    // 597
    {P::Layer, "2"},
    {P::VariantName, "SmallRock5"},
    {P::PositionX, "505.0"},
    {P::PositionY, "1823.9999"},
    // 598
    {P::Layer, "3"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "53.0"},
    {P::PositionY, "1866.9999"},
    // 599
    {P::Layer, "2"},
    {P::VariantName, "Mushroom05"},
    {P::PositionX, "173.0"},
    {P::PositionY, "1713.9999"},
    // 600
    {P::Layer, "2"},
    {P::VariantName, "SheepPenHorizontal"},
    {P::PositionX, "29.0"},
    {P::PositionY, "1525.0001"},
    // 601
    {P::Layer, "2"},
    {P::VariantName, "SheepPenHorizontal"},
    {P::PositionX, "264.0"},
    {P::PositionY, "1524.0001"},
    // 603
    {P::Layer, "2"},
    {P::VariantName, "SheepPenGateOpenRight"},
    {P::PositionX, "404.0"},
    {P::PositionY, "1526.0001"},
    // 605
    {P::Layer, "2"},
    {P::VariantName, "SheepPenVertical"},
    {P::PositionX, "433.0"},
    {P::PositionY, "1733.0001"},
    // 606
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "227.0"},
    {P::PositionY, "1637.0001"},
    // 607
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "112.0"},
    {P::PositionY, "1621.0001"},
    // 608
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "104.0"},
    {P::PositionY, "1627.0001"},
    // 609
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "149.0"},
    {P::PositionY, "1595.0001"},
    // 610
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "223.0"},
    {P::PositionY, "1641.0001"},
    // 611
    {P::Layer, "2"},
    {P::LinkPath, "0"},
    {P::PositionX, "167.0"},
    {P::PositionY, "1592.0001"},
    // 612
    {P::Layer, "3"},
    {P::LinkNext, "613"},
    {P::PositionX, "609.0"},
    {P::PositionY, "1538.0001"},
    // 613
    {P::Layer, "3"},
    {P::LinkNext, "612"},
    {P::PositionX, "1506.0"},
    {P::PositionY, "1543.0001"},
    // 614
    {P::Layer, "2"},
    {P::LinkPath, "613"},
    {P::PositionX, "1360.0"},
    {P::PositionY, "1504.0"},
    // 615
    {P::Layer, "2"},
    {P::LinkPath, "616"},
    {P::PositionX, "1616.0"},
    {P::PositionY, "1664.0"},
    // 616
    {P::Layer, "3"},
    {P::LinkNext, "617"},
    {P::PositionX, "1611.9999"},
    {P::PositionY, "1533.0001"},
    // 617
    {P::Layer, "3"},
    {P::LinkNext, "618"},
    {P::PositionX, "1734.9999"},
    {P::PositionY, "1530.0001"},
    // 618
    {P::Layer, "3"},
    {P::LinkNext, "619"},
    {P::PositionX, "1793.9999"},
    {P::PositionY, "1603.0001"},
    // 619
    {P::Layer, "3"},
    {P::LinkNext, "620"},
    {P::PositionX, "1779.9999"},
    {P::PositionY, "1746.0001"},
    // 620
    {P::Layer, "3"},
    {P::LinkNext, "621"},
    {P::PositionX, "1740.9999"},
    {P::PositionY, "1798.0001"},
    // 621
    {P::Layer, "3"},
    {P::LinkNext, "622"},
    {P::PositionX, "1589.9999"},
    {P::PositionY, "1796.0001"},
    // 622
    {P::Layer, "3"},
    {P::LinkNext, "623"},
    {P::PositionX, "1526.9999"},
    {P::PositionY, "1774.0001"},
    // 623
    {P::Layer, "3"},
    {P::LinkNext, "616"},
    {P::PositionX, "1518.9999"},
    {P::PositionY, "1639.0001"},
    // 624
    {P::Layer, "2"},
    {P::LinkPath, "617"},
    {P::PositionX, "1708.9999"},
    {P::PositionY, "1579.0001"},
    // 625
    {P::Layer, "2"},
    {P::LinkPath, "619"},
    {P::PositionX, "1742.9999"},
    {P::PositionY, "1704.0001"},
    // 626
    {P::Layer, "2"},
    {P::LinkPath, "621"},
    {P::PositionX, "1676.9999"},
    {P::PositionY, "1754.0001"},
    // 628
    {P::Layer, "3"},
    {P::LinkNext, "633"},
    {P::PositionX, "1536.9999"},
    {P::PositionY, "251.00002"},
    // 629
    {P::Layer, "3"},
    {P::LinkNext, "628"},
    {P::PositionX, "1533.9999"},
    {P::PositionY, "500.0"},
    // 630
    {P::Layer, "3"},
    {P::LinkNext, "629"},
    {P::PositionX, "1769.9999"},
    {P::PositionY, "537.0"},
    // 631
    {P::Layer, "3"},
    {P::LinkNext, "630"},
    {P::PositionX, "1776.0"},
    {P::PositionY, "1424.0"},
    // 633
    {P::Layer, "3"},
    {P::LinkNext, "634"},
    {P::PositionX, "1552.9999"},
    {P::PositionY, "494.0"},
    // 634
    {P::Layer, "3"},
    {P::LinkNext, "631"},
    {P::PositionX, "1775.9999"},
    {P::PositionY, "515.0"},
    // 635
    {P::Layer, "2"},
    {P::LinkPath, "634"},
    {P::PositionX, "1671.9999"},
    {P::PositionY, "485.0"},
    // 636
    {P::Layer, "2"},
    {P::LinkPath, "628"},
    {P::PositionX, "1533.9999"},
    {P::PositionY, "353.0"},
    // 637
    {P::Layer, "2"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "384.0"},
    {P::PositionY, "1568.0"},
    // 638
    {P::Layer, "2"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "384.0"},
    {P::PositionY, "1600.0"},
    // 639
    {P::Layer, "2"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "384.0"},
    {P::PositionY, "1632.0"},
    // 640
    {P::Layer, "2"},
    {P::VariantName, "Tree02"},
    {P::PositionX, "1515.0002"},
    {P::PositionY, "135.0"},
    // 641
    {P::Layer, "2"},
    {P::VariantName, "SmallRock2"},
    {P::PositionX, "806.0"},
    {P::PositionY, "72.0"},
};

// Each record's count again equals its block length. Player start 568 lists Layer,
// RecruitCutsceneId, Blue and two positions, so 5, and hut 575 lists Energy, Layer, VariantName
// and two positions, also 5. Ids skip 602, 604, 627 and 632 in both arrays alike, and the blocks
// keep record order because property entries carry no id. The variant enum and the VariantName
// string are written separately, so V::MetalHut goes with "Metal Hut", and renaming one does not
// rename the other. The build stops whenever CountProperties(objects) and the property count
// differ.
static_assert(CountProperties(objects) == std::size(properties));

}  // namespace level21

// The header sets grenades to 0 even though three PickupGrenades objects, 637 to 639, stand in the
// map at x 384, 32 apart in y from 1568 to 1632. mineDetector is false. The grid is 8 × 8 tiles of
// 256, so 2048 per axis, matching playableSize, and the tiles array needs 64 entries. The fileName
// and title must match those in the file's header comment.
const LevelData levelData_21 = BuildLevelData({
    .fileName = "grass-2-20.xml",
    .title = "From safety to where",
    .mineDetector = false,
    .grenades = 0,
    .size = {8, 8},
    .tileSize = {256, 256},
    .playableSize = {2048.0f, 2048.0f},
    .tiles = level21::tiles,
    .objects = level21::objects,
    .properties = level21::properties,
});
