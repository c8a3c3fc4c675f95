// Level 39, "Tutorial" (grass-tutorial.xml): the header, the tile grid and every placed
// object with its properties, in stored order.
#include "Data/LevelDataBuilder.h"

namespace level39 {

using C = Class;
using P = PropertyName;
using V = Variant;

// 4 x 3 tileset indices, row by row from the top.
constexpr uint16_t tiles[] = {
    0, 4, 9, 0,
    0, 1, 13, 1,
    0, 0, 9, 4,
};

// One record per placed object, in rising id order. Each record's layer, position and variant
// repeat its Layer, PositionX/PositionY and VariantName properties, so change both together. Its
// last number is the size of its property group below: 4 for object 48 (layer, link, x, y) and 7
// for each TriggerDelay. The records hold no offset into properties, so each group is found only
// by summing these counts in order. Every nonzero link value is the id of another record here, so
// win 48 leads to delay 202, then not 198, then energy 197, which watches the hut 199; "0" names
// no object.
constexpr LevelObjectRecord objects[] = {
    {C::TriggerWin, 48, {32.0f, 256.0f}, 3, V::None, 4},
    {C::TriggerLose, 49, {256.0f, 256.0f}, 3, V::None, 4},
    {C::TriggerStayAlive, 99, {160.0f, 288.0f}, 3, V::None, 3},
    {C::PlayerStartMark, 159, {256.0f, 160.0f}, 3, V::None, 5},
    {C::Barrier, 174, {128.0f, 192.0f}, 2, V::Tree01, 4},
    {C::PickupGrenades, 176, {640.0f, 160.0f}, 2, V::None, 4},
    {C::CutscenePlaybackActor, 180, {432.0f, 144.0f}, 3, V::None, 5},
    {C::TriggerPickup, 181, {464.0f, 224.0f}, 3, V::None, 5},
    {C::CutscenePlaybackActor, 182, {368.0f, 336.0f}, 3, V::None, 5},
    {C::CutscenePlaybackActor, 183, {432.0f, 416.0f}, 3, V::None, 5},
    {C::PickupGrenades, 186, {592.0f, 320.0f}, 2, V::None, 4},
    {C::PickupGrenades, 187, {640.0f, 320.0f}, 2, V::None, 4},
    {C::PickupGrenades, 188, {688.0f, 320.0f}, 2, V::None, 4},
    {C::TriggerDelay, 189, {608.0f, 224.0f}, 3, V::None, 7},
    {C::TriggerDelay, 190, {656.0f, 224.0f}, 3, V::None, 7},
    {C::TriggerDelay, 191, {704.0f, 224.0f}, 3, V::None, 7},
    {C::TriggerDelay, 192, {512.0f, 384.0f}, 3, V::None, 7},
    {C::AmbientSound, 194, {64.0f, 464.0f}, 3, V::None, 7},
    {C::TriggerEnergy, 197, {166.0f, 465.0f}, 3, V::None, 6},
    {C::TriggerLogicalNot, 198, {93.0f, 396.0f}, 3, V::None, 4},
    {C::Building, 199, {300.0f, 438.0f}, 2, V::MetalHut, 5},
    {C::Cloud, 200, {800.0f, -32.0f}, 4, V::Cloud1, 6},
    {C::Wind, 201, {576.0f, 32.0f}, 3, V::None, 5},
    {C::TriggerDelay, 202, {64.0f, 320.0f}, 3, V::None, 7},
    {C::Decal, 204, {250.0f, 173.0f}, 1, V::MudHole3, 4},
};

// The properties of the objects above, object after object.
constexpr LevelData::Property properties[] = {
    // 48
    {P::Layer, "3"},
    {P::LinkTrigger, "202"},
    {P::PositionX, "32.0"},
    {P::PositionY, "256.0"},
    // 49
    {P::Layer, "3"},
    {P::LinkTrigger, "99"},
    {P::PositionX, "256.0"},
    {P::PositionY, "256.0"},
    // 99
    {P::Layer, "3"},
    {P::PositionX, "160.0"},
    {P::PositionY, "288.0"},
    // 159
    {P::Layer, "3"},
    {P::RecruitCutsceneId, "3"},
    {P::Blue, "0"},
    {P::PositionX, "256.0"},
    {P::PositionY, "160.0"},
    // 174
    {P::Layer, "2"},
    {P::VariantName, "Tree01"},
    {P::PositionX, "128.0"},
    {P::PositionY, "192.0"},
    // 176
    {P::Layer, "2"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "640.0"},
    {P::PositionY, "160.0"},
    // 180
    {P::CutsceneName, "tutorial1"},
    {P::Layer, "3"},
    {P::LinkTrigger, "0"},
    {P::PositionX, "432.0"},
    {P::PositionY, "144.0"},
    // 181
    {P::IsObjective, "3"},
    {P::Layer, "3"},
    {P::LinkPickup, "176"},
    {P::PositionX, "464.0"},
    {P::PositionY, "224.0"},
    // 182
    {P::CutsceneName, "tutorial2"},
    {P::Layer, "3"},
    {P::LinkTrigger, "181"},
    {P::PositionX, "368.0"},
    {P::PositionY, "336.0"},
    // 183
    {P::CutsceneName, "tutorial3"},
    {P::Layer, "3"},
    {P::LinkTrigger, "192"},
    {P::PositionX, "432.0"},
    {P::PositionY, "416.0"},
    // 186
    {P::Layer, "2"},
    {P::LinkTrigger, "189"},
    {P::PositionX, "592.0"},
    {P::PositionY, "320.0"},
    // 187
    {P::Layer, "2"},
    {P::LinkTrigger, "190"},
    {P::PositionX, "640.0"},
    {P::PositionY, "320.0"},
    // 188
    {P::Layer, "2"},
    {P::LinkTrigger, "191"},
    {P::PositionX, "688.0"},
    {P::PositionY, "320.0"},
    // 189
    {P::Delay, "19"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::LinkTrigger, "181"},
    {P::ObjectiveText, ""},
    {P::PositionX, "608.0"},
    {P::PositionY, "224.0"},
    // 190
    {P::Delay, "0.5"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::LinkTrigger, "189"},
    {P::ObjectiveText, ""},
    {P::PositionX, "656.0"},
    {P::PositionY, "224.0"},
    // 191
    {P::Delay, "0.5"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::LinkTrigger, "190"},
    {P::ObjectiveText, ""},
    {P::PositionX, "704.0"},
    {P::PositionY, "224.0"},
    // 192
    {P::Delay, "23"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::LinkTrigger, "181"},
    {P::ObjectiveText, ""},
    {P::PositionX, "512.0"},
    {P::PositionY, "384.0"},
    // 194
    {P::Layer, "3"},
    {P::LinkHost, "0"},
    {P::LinkTrigger, "0"},
    {P::Loop, "1"},
    {P::SoundName, "cricket.wav"},
    {P::PositionX, "64.0"},
    {P::PositionY, "464.0"},
    // 197
    {P::IsObjective, "1"},
    {P::Layer, "3"},
    {P::LinkWatchedActor, "199"},
    {P::ObjectiveText, "Follow instructions"},
    {P::PositionX, "166.0"},
    {P::PositionY, "465.0"},
    // 198
    {P::Layer, "3"},
    {P::LinkTrigger, "197"},
    {P::PositionX, "93.0"},
    {P::PositionY, "396.0"},
    // 199
    {P::Energy, "1.0"},
    {P::Layer, "2"},
    {P::VariantName, "Metal Hut"},
    {P::PositionX, "300.0"},
    {P::PositionY, "438.0"},
    // 200
    {P::Layer, "4"},
    {P::Alpha, "0.4"},
    {P::VariantName, "Cloud1"},
    {P::PositionX, "800.0"},
    {P::PositionY, "-32.0"},
    {P::Altitude, "1"},
    // 201
    {P::Layer, "3"},
    {P::WindX, "25"},
    {P::WindY, "0"},
    {P::PositionX, "576.0"},
    {P::PositionY, "32.0"},
    // 202
    {P::Delay, "5"},
    {P::IsObjective, "0"},
    {P::Layer, "3"},
    {P::LinkTrigger, "198"},
    {P::ObjectiveText, ""},
    {P::PositionX, "64.0"},
    {P::PositionY, "320.0"},
    // 204
    {P::Layer, "1"},
    {P::VariantName, "MudHole3"},
    {P::PositionX, "250.0"},
    {P::PositionY, "173.0"},
};

// The build stops here when the record counts and the property entries differ in total: here 25
// records whose counts add up to the 128 entries above. Adding or removing a property means
// changing its record's count by one as well.
static_assert(CountProperties(objects) == std::size(properties));

}  // namespace level39

// Builds the level from the header and the three tables above. The grid is 4 x 3 tiles of 256
// pixels, so tiles needs 4 * 3 = 12 entries and spans 1024 x 768 pixels, while the playable size
// is 800 x 600; the cloud at x 800, y -32 sits at or past that area's edge. grenades is 0 and the
// mine detector is off, so the only grenades are the four PickupGrenades records. Pickups 186, 187
// and 188 link delays 189, 190 and 191, which link 181, 189 and 190 in turn.
const LevelData levelData_39 = BuildLevelData({
    .fileName = "grass-tutorial.xml",
    .title = "Tutorial",
    .mineDetector = false,
    .grenades = 0,
    .size = {4, 3},
    .tileSize = {256, 256},
    .playableSize = {800.0f, 600.0f},
    .tiles = level39::tiles,
    .objects = level39::objects,
    .properties = level39::properties,
});
