// Level 5, "Waterbound" (grass-2-04.xml): the header, the tile grid and every placed
// object with its properties, in stored order.
#include "Data/LevelDataBuilder.h"

namespace level05 {

using C = Class;
using P = PropertyName;
using V = Variant;

// 8 x 8 tileset indices, row by row from the top.
constexpr uint16_t tiles[] = {
    27, 27, 27, 27, 27, 27, 27, 27,
    27, 27, 27, 27, 30, 18, 31, 27,
    27, 27, 30, 18, 16, 1, 25, 27,
    27, 27, 24, 0, 4, 21, 29, 27,
    27, 30, 16, 4, 5, 25, 27, 27,
    27, 28, 22, 22, 22, 29, 27, 27,
    27, 27, 27, 27, 27, 27, 27, 26,
    27, 27, 27, 27, 27, 27, 27, 27,
};

// The same layout rule applies here: the last field counts this record's entries in properties,
// taken in order. Ids skip numbers (371 is followed by 464, 493 by 495), which is harmless because
// links name ids, not indices. Many links hold "0", an id that no record here has. The LinkNext
// chain runs 473, 474, then 475 through 493, and 493 points back to 475. The marks 499 to 502 form
// a closed ring, as do 505 with 506 and 508 to 510. Generator 471 names 473 as its spawn path, 472
// as its mark and saucer 469 as its host.
constexpr LevelObjectRecord objects[] = {
    {C::TriggerKillAllEnemy, 366, {432.0f, 208.0f}, 3, V::None, 3},
    {C::TriggerStayAlive, 367, {336.0f, 128.0f}, 3, V::None, 3},
    {C::TriggerWin, 368, {96.0f, 224.0f}, 3, V::None, 4},
    {C::TriggerLose, 369, {240.0f, 128.0f}, 3, V::None, 4},
    {C::TriggerDelay, 370, {192.0f, 240.0f}, 3, V::None, 7},
    {C::AmbientSound, 371, {416.0f, 64.0f}, 3, V::None, 7},
    {C::Raft, 464, {160.0f, 1696.0f}, 2, V::None, 3},
    {C::PlayerStartMark, 465, {144.0f, 1712.0f}, 3, V::None, 5},
    {C::PlayerStartMark, 466, {176.0f, 1744.0f}, 3, V::None, 5},
    {C::PlayerStartMark, 467, {176.0f, 1712.0f}, 3, V::None, 5},
    {C::PlayerStartMark, 468, {144.0f, 1744.0f}, 3, V::None, 5},
    {C::Saucer, 469, {1024.0f, 912.0f}, 2, V::Saucer, 6},
    {C::Decal, 470, {964.99994f, 1018.99994f}, 1, V::Carpet, 4},
    {C::EnemyGenerator, 471, {944.0f, 864.0f}, 3, V::None, 16},
    {C::Mark, 472, {1027.0f, 1093.0f}, 3, V::None, 3},
    {C::LinkedMark, 473, {1027.0f, 1185.0f}, 3, V::None, 4},
    {C::LinkedMark, 474, {1025.0f, 1390.9999f}, 3, V::None, 4},
    {C::LinkedMark, 475, {975.00006f, 1534.9999f}, 3, V::None, 4},
    {C::LinkedMark, 476, {852.00006f, 1611.9999f}, 3, V::None, 4},
    {C::LinkedMark, 477, {580.0f, 1704.0001f}, 3, V::None, 4},
    {C::LinkedMark, 478, {358.0f, 1582.0001f}, 3, V::None, 4},
    {C::LinkedMark, 479, {295.0f, 1365.0001f}, 3, V::None, 4},
    {C::LinkedMark, 480, {247.0f, 1105.0001f}, 3, V::None, 4},
    {C::LinkedMark, 481, {258.0f, 877.00006f}, 3, V::None, 4},
    {C::LinkedMark, 482, {282.0f, 534.0f}, 3, V::None, 4},
    {C::LinkedMark, 483, {550.0f, 357.00003f}, 3, V::None, 4},
    {C::LinkedMark, 484, {918.0f, 283.0f}, 3, V::None, 4},
    {C::LinkedMark, 485, {1228.0f, 227.0f}, 3, V::None, 4},
    {C::LinkedMark, 486, {1448.0f, 192.0f}, 3, V::None, 4},
    {C::LinkedMark, 487, {1712.0f, 272.0f}, 3, V::None, 4},
    {C::LinkedMark, 488, {1796.9999f, 442.0f}, 3, V::None, 4},
    {C::LinkedMark, 489, {1827.9999f, 646.0f}, 3, V::None, 4},
    {C::LinkedMark, 490, {1812.9999f, 1021.99994f}, 3, V::None, 4},
    {C::LinkedMark, 491, {1679.9999f, 1240.0f}, 3, V::None, 4},
    {C::LinkedMark, 492, {1429.9999f, 1410.0f}, 3, V::None, 4},
    {C::LinkedMark, 493, {1149.0f, 1500.9999f}, 3, V::None, 4},
    {C::PickupGrenades, 495, {1920.9999f, 1628.0001f}, 2, V::None, 4},
    {C::Wind, 496, {624.0f, 736.0f}, 3, V::None, 5},
    {C::AmbientSound, 497, {928.0f, 800.0f}, 3, V::None, 7},
    {C::Barrel, 498, {1544.0f, 578.0f}, 2, V::Barrel2, 4},
    {C::LinkedMark, 499, {1296.0f, 528.0f}, 3, V::None, 4},
    {C::LinkedMark, 500, {1475.0f, 527.0f}, 3, V::None, 4},
    {C::LinkedMark, 501, {1479.0f, 760.0f}, 3, V::None, 4},
    {C::LinkedMark, 502, {1275.0f, 764.0f}, 3, V::None, 4},
    {C::Alien, 503, {1288.0f, 651.0f}, 2, V::None, 4},
    {C::Alien, 504, {1477.0f, 640.0f}, 2, V::None, 4},
    {C::LinkedMark, 505, {522.0f, 1272.0f}, 3, V::None, 4},
    {C::LinkedMark, 506, {899.0f, 1273.0f}, 3, V::None, 4},
    {C::Alien, 507, {639.0f, 1268.0f}, 2, V::None, 4},
    {C::LinkedMark, 508, {1269.0f, 1132.0f}, 3, V::None, 4},
    {C::LinkedMark, 509, {1267.0f, 1273.0f}, 3, V::None, 4},
    {C::LinkedMark, 510, {1109.0f, 1274.0f}, 3, V::None, 4},
    {C::Alien, 511, {1175.0f, 1269.0f}, 2, V::None, 4},
    {C::CutscenePlaybackActor, 512, {80.0f, 1824.0f}, 3, V::None, 5},
    {C::TriggerLogicalNot, 513, {304.0f, 1920.0f}, 3, V::None, 4},
    {C::TriggerDelay, 514, {176.0f, 1904.0f}, 3, V::None, 7},
    {C::TriggerLogicalAnd, 515, {288.0f, 240.0f}, 3, V::None, 13},
    {C::TriggerDestroyEnemyGenerators, 516, {432.0f, 288.0f}, 3, V::None, 3},
};

// The properties of the objects above, object after object.
constexpr LevelData::Property properties[] = {
    // 366
    {P::Layer, "3"},
    {P::PositionX, "432.0"},
    {P::PositionY, "208.0"},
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
    {P::LinkTrigger, "515"},
    {P::ObjectiveText, ""},
    {P::PositionX, "192.0"},
    {P::PositionY, "240.0"},
    // 371
    {P::Layer, "3"},
    {P::LinkHost, "0"},
    {P::LinkTrigger, "0"},
    {P::Loop, "1"},
    {P::SoundName, "AtmoGrass01.wav"},
    {P::PositionX, "416.0"},
    {P::PositionY, "64.0"},
    // 464
    {P::Layer, "2"},
    {P::PositionX, "160.0"},
    {P::PositionY, "1696.0"},
    // 465
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "144.0"},
    {P::PositionY, "1712.0"},
    // 466
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "176.0"},
    {P::PositionY, "1744.0"},
    // 467
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "176.0"},
    {P::PositionY, "1712.0"},
    // 468
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "0"},
    {P::Blue, "0"},
    {P::PositionX, "144.0"},
    {P::PositionY, "1744.0"},
    // 469
    {P::Energy, "1.0"},
    {P::Golden, "0"},
    {P::Layer, "2"},
    {P::LinkSaucerExtra, "0"},
    {P::PositionX, "1024.0"},
    {P::PositionY, "912.0"},
    // 470
    {P::Layer, "1"},
    {P::VariantName, "Carpet"},
    {P::PositionX, "964.99994"},
    {P::PositionY, "1018.99994"},
    // 471
    {P::Layer, "3"},
    {P::LinkSpawnPath, "473"},
    {P::LinkHost, "469"},
    {P::LinkSpawnMark, "472"},
    {P::Pattern0, "spawn Brain 10 2, delay 10, spawn Brain 3 1, limit Brain 6, delay 5, run 0"},
    {P::Pattern1, ""},
    {P::Pattern2, ""},
    {P::Pattern3, ""},
    {P::Pattern4, ""},
    {P::Pattern5, ""},
    {P::Pattern6, ""},
    {P::Pattern7, ""},
    {P::Pattern8, ""},
    {P::Pattern9, ""},
    {P::PositionX, "944.0"},
    {P::PositionY, "864.0"},
    // 472
    {P::Layer, "3"},
    {P::PositionX, "1027.0"},
    {P::PositionY, "1093.0"},
    // 473
    {P::Layer, "3"},
    {P::LinkNext, "474"},
    {P::PositionX, "1027.0"},
    {P::PositionY, "1185.0"},
    // 474
    {P::Layer, "3"},
    {P::LinkNext, "475"},
    {P::PositionX, "1025.0"},
    {P::PositionY, "1390.9999"},
    // 475
    {P::Layer, "3"},
    {P::LinkNext, "476"},
    {P::PositionX, "975.00006"},
    {P::PositionY, "1534.9999"},
    // 476
    {P::Layer, "3"},
    {P::LinkNext, "477"},
    {P::PositionX, "852.00006"},
    {P::PositionY, "1611.9999"},
    // 477
    {P::Layer, "3"},
    {P::LinkNext, "478"},
    {P::PositionX, "580.0"},
    {P::PositionY, "1704.0001"},
    // 478
    {P::Layer, "3"},
    {P::LinkNext, "479"},
    {P::PositionX, "358.0"},
    {P::PositionY, "1582.0001"},
    // 479
    {P::Layer, "3"},
    {P::LinkNext, "480"},
    {P::PositionX, "295.0"},
    {P::PositionY, "1365.0001"},
    // 480
    {P::Layer, "3"},
    {P::LinkNext, "481"},
    {P::PositionX, "247.0"},
    {P::PositionY, "1105.0001"},
    // 481
    {P::Layer, "3"},
    {P::LinkNext, "482"},
    {P::PositionX, "258.0"},
    {P::PositionY, "877.00006"},
    // 482
    {P::Layer, "3"},
    {P::LinkNext, "483"},
    {P::PositionX, "282.0"},
    {P::PositionY, "534.0"},
    // 483
    {P::Layer, "3"},
    {P::LinkNext, "484"},
    {P::PositionX, "550.0"},
    {P::PositionY, "357.00003"},
    // 484
    {P::Layer, "3"},
    {P::LinkNext, "485"},
    {P::PositionX, "918.0"},
    {P::PositionY, "283.0"},
    // 485
    {P::Layer, "3"},
    {P::LinkNext, "486"},
    {P::PositionX, "1228.0"},
    {P::PositionY, "227.0"},
    // 486
    {P::Layer, "3"},
    {P::LinkNext, "487"},
    {P::PositionX, "1448.0"},
    {P::PositionY, "192.0"},
    // 487
    {P::Layer, "3"},
    {P::LinkNext, "488"},
    {P::PositionX, "1712.0"},
    {P::PositionY, "272.0"},
    // 488
    {P::Layer, "3"},
    {P::LinkNext, "489"},
    {P::PositionX, "1796.9999"},
    {P::PositionY, "442.0"},
    // 489
    {P::Layer, "3"},
    {P::LinkNext, "490"},
    {P::PositionX, "1827.9999"},
    {P::PositionY, "646.0"},
    // 490
    {P::Layer, "3"},
    {P::LinkNext, "491"},
    {P::PositionX, "1812.9999"},
    {P::PositionY, "1021.99994"},
    // 491
    {P::Layer, "3"},
    {P::LinkNext, "492"},
    {P::PositionX, "1679.9999"},
    {P::PositionY, "1240.0"},
    // 492
    {P::Layer, "3"},
    {P::LinkNext, "493"},
    {P::PositionX, "1429.9999"},
    {P::PositionY, "1410.0"},
    // 493
    {P::Layer, "3"},
    {P::LinkNext, "475"},
    {P::PositionX, "1149.0"},
    {P::PositionY, "1500.9999"},
    // 495
    {P::Layer, "2"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "1920.9999"},
    {P::PositionY, "1628.0001"},
    // 496
    {P::Layer, "3"},
    {P::WindX, "20"},
    {P::WindY, "0"},
    {P::PositionX, "624.0"},
    {P::PositionY, "736.0"},
    // 497
    {P::Layer, "3"},
    {P::LinkHost, "469"},
    {P::LinkTrigger, "0"},
    {P::Loop, "1"},
    {P::SoundName, "SaucerBackground3.wav"},
    {P::PositionX, "928.0"},
    {P::PositionY, "800.0"},
    // 498
    {P::Layer, "2"},
    {P::VariantName, "Barrel2"},
    {P::PositionX, "1544.0"},
    {P::PositionY, "578.0"},
    // 499
    {P::Layer, "3"},
    {P::LinkNext, "500"},
    {P::PositionX, "1296.0"},
    {P::PositionY, "528.0"},
    // 500
    {P::Layer, "3"},
    {P::LinkNext, "501"},
    {P::PositionX, "1475.0"},
    {P::PositionY, "527.0"},
    // 501
    {P::Layer, "3"},
    {P::LinkNext, "502"},
    {P::PositionX, "1479.0"},
    {P::PositionY, "760.0"},
    // 502
    {P::Layer, "3"},
    {P::LinkNext, "499"},
    {P::PositionX, "1275.0"},
    {P::PositionY, "764.0"},
    // 503
    {P::Layer, "2"},
    {P::LinkPath, "502"},
    {P::PositionX, "1288.0"},
    {P::PositionY, "651.0"},
    // 504
    {P::Layer, "2"},
    {P::LinkPath, "501"},
    {P::PositionX, "1477.0"},
    {P::PositionY, "640.0"},
    // 505
    {P::Layer, "3"},
    {P::LinkNext, "506"},
    {P::PositionX, "522.0"},
    {P::PositionY, "1272.0"},
    // 506
    {P::Layer, "3"},
    {P::LinkNext, "505"},
    {P::PositionX, "899.0"},
    {P::PositionY, "1273.0"},
    // 507
    {P::Layer, "2"},
    {P::LinkPath, "505"},
    {P::PositionX, "639.0"},
    {P::PositionY, "1268.0"},
    // 508
    {P::Layer, "3"},
    {P::LinkNext, "509"},
    {P::PositionX, "1269.0"},
    {P::PositionY, "1132.0"},
    // 509
    {P::Layer, "3"},
    {P::LinkNext, "510"},
    {P::PositionX, "1267.0"},
    {P::PositionY, "1273.0"},
    // 510
    {P::Layer, "3"},
    {P::LinkNext, "508"},
    {P::PositionX, "1109.0"},
    {P::PositionY, "1274.0"},
    // 511
    {P::Layer, "2"},
    {P::LinkPath, "510"},
    {P::PositionX, "1175.0"},
    {P::PositionY, "1269.0"},
    // 512
    {P::CutsceneName, "crowded"},
    {P::Layer, "3"},
    {P::LinkTrigger, "514"},
    {P::PositionX, "80.0"},
    {P::PositionY, "1824.0"},
    // 513
    {P::Layer, "3"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "304.0"},
    {P::PositionY, "1920.0"},
    // 514
    {P::Delay, "2"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::LinkTrigger, "513"},
    {P::ObjectiveText, ""},
    {P::PositionX, "176.0"},
    {P::PositionY, "1904.0"},
    // 515
    {P::Layer, "3"},
    {P::LinkChild0, "516"},
    {P::LinkChild1, "366"},
    {P::LinkChild2, "0"},
    {P::LinkChild3, "0"},
    {P::LinkChild4, "0"},
    {P::LinkChild5, "0"},
    {P::LinkChild6, "0"},
    {P::LinkChild7, "0"},
    {P::LinkChild8, "0"},
    {P::LinkChild9, "0"},
    {P::PositionX, "288.0"},
    {P::PositionY, "240.0"},
    // 516
    {P::Layer, "3"},
    {P::PositionX, "432.0"},
    {P::PositionY, "288.0"},
};

// Sums the counts and compares the result with the property array, so adding or dropping an entry
// without updating its record fails to compile. It cannot catch a count moved between records.
// Taking one from 471 (16) and giving it to 472 (3) keeps the total, yet 471 would lose its
// PositionY and 472 would start with it.
static_assert(CountProperties(objects) == std::size(properties));

}  // namespace level05

// Here size 8 by 8 times tileSize 256 gives 2048 by 2048 pixels, exactly playableSize. The grid
// needs the 64 tiles given, and nothing checks that count. The trigger links stay within this
// level: 368 links to 370, 370 to 515, and 515 lists 516 and 366 as children, with the rest 0. The
// object is filled in during dynamic initialisation, so reading it from another file's static
// initialiser has no guaranteed order.
const LevelData levelData_05 = BuildLevelData({
    .fileName = "grass-2-04.xml",
    .title = "Waterbound",
    .mineDetector = false,
    .grenades = 0,
    .size = {8, 8},
    .tileSize = {256, 256},
    .playableSize = {2048.0f, 2048.0f},
    .tiles = level05::tiles,
    .objects = level05::objects,
    .properties = level05::properties,
});
