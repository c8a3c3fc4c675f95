// The art variants' tables: picture, offset, scale, collision boxes, wreck
// and carry icon of every variant that has a picture.
#include "Data/Variants.h"

#include <array>

#include "Data/Slice.h"
#include "Generated/Slices.h"

namespace {

// Variant numbers from here through LastPicture, inclusive, are the only ones with a row in art.
// HasPicture, ArtOf and MakeSliceTable all subtract this value to turn a variant number into a row
// index, so variant 57 reads row 0 and 192 reads row 135.
constexpr int FirstPicture = 57;
// Inclusive upper end. Together with FirstPicture it sets the bound of art, 192 − 57 + 1 = 136
// rows. It must also stay below 256, the size of the slice table.
constexpr int LastPicture = 192;

// One row of the art table, holding the picture, the offset that VariantHotspot returns and the
// scale that VariantScale returns.
struct VariantArt {
    // Null only in a default-built row. Every row listed in art names a picture.
    const Slice* slice = nullptr;
    // Returned as stored by VariantHotspot. Rows such as the straight wall pieces, road lines,
    // carpet and airfield marks set it to {0, 0}.
    Vector2 hotspot;
    // Returned by VariantScale. Values in the table run from 0.6 (skulls, skeletons, BlobLaser) to
    // 2.0 (BlobRobot).
    float scale = 1.0f;
};

// Variants 57 to 192 in order. Offsets go with the picture, not the name:
// WallVertical draws the top end piece, WallVerticalTop the bottom end piece
// and WallVerticalBottom the plain full-height segment.
constexpr VariantArt art[LastPicture - FirstPicture + 1] = {
    {&Slices::legacy::manor_frame_0, {-256.0f, -224.0f}, 1.0f},  // 57 Manor
    {&Slices::legacy::hut_frame_0, {-128.0f, -80.0f}, 1.4f},  // 58 Hut
    {&Slices::legacy::ice_hut_frame_0, {-144.0f, -112.0f}, 1.0f},  // 59 IceHut
    {&Slices::legacy::ice_hut_red_frame_0, {-128.0f, -112.0f}, 1.0f},  // 60 IceHutRed
    {&Slices::legacy::metal_hut_frame_0, {-96.0f, -64.0f}, 1.0f},  // 61 MetalHut
    {&Slices::legacy::metal_barn_frame_0, {-208.0f, -160.0f}, 1.0f},  // 62 MetalBarn
    {&Slices::legacy::mountain_chalet_frame_0, {-144.0f, -144.0f}, 1.0f},  // 63 MountainChalet
    {&Slices::legacy::hall_01_frame_0, {-219.0f, -105.0f}, 1.3f},  // 64 FactoryHall1
    {&Slices::legacy::small_hall_frame_0, {-208.0f, -152.0f}, 1.0f},  // 65 SmallHall
    {&Slices::legacy::saucer_frame_0, {-288.0f, -160.0f}, 1.0f},  // 66 Saucer
    {&Slices::legacy::saucer_wreck_frame_0, {-232.0f, 32.0f}, 1.0f},  // 67 SaucerWreck
    {&Slices::legacy::saucer_gold_frame_0, {-288.0f, -160.0f}, 1.0f},  // 68 SaucerGold
    {&Slices::legacy::saucer_gold_wreck_frame_0, {-207.0f, 16.0f}, 1.0f},  // 69 SaucerGoldWreck
    {&Slices::legacy::wall_horizontal_1_frame_0, {0.0f, 0.0f}, 1.0f},  // 70 WallHorizontal01
    {&Slices::legacy::wall_horizontal_2_frame_0, {0.0f, 0.0f}, 1.0f},  // 71 WallHorizontal02
    {&Slices::legacy::wall_horizontal_left_frame_0, {-66.0f, -19.0f}, 1.0f},  // 72 WallHorizontalLeft
    {&Slices::legacy::wall_horizontal_right_frame_0, {-28.0f, -21.0f}, 1.0f},  // 73 WallHorizontalRight
    {&Slices::legacy::wall_vertical_top_frame_0, {-64.0f, -24.0f}, 1.0f},  // 74 WallVertical
    {&Slices::legacy::wall_vertical_bottom_frame_0, {-50.0f, 0.0f}, 1.0f},  // 75 WallVerticalTop
    {&Slices::legacy::wall_vertical_frame_0, {0.0f, 0.0f}, 1.0f},  // 76 WallVerticalBottom
    {&Slices::legacy::wall_corner_ul_frame_0, {-58.0f, -21.0f}, 1.0f},  // 77 WallCornerUpperLeft
    {&Slices::legacy::wall_corner_ur_frame_0, {-40.0f, -17.0f}, 1.0f},  // 78 WallCornerUpperRight
    {&Slices::legacy::wall_corner_ll_frame_0, {-57.0f, 0.0f}, 1.0f},  // 79 WallCornerLowerLeft
    {&Slices::legacy::wall_corner_lr_frame_0, {-48.0f, 0.0f}, 1.0f},  // 80 WallCornerLowerRight
    {&Slices::legacy::blob_grenade_frame_0, {-19.0f, -1.0f}, 1.0f},  // 81 BlobGrenade
    {&Slices::legacy::blob_rocket_frame_0, {-15.0f, 5.0f}, 1.0f},  // 82 BlobRocket
    {&Slices::legacy::blood_green_frame_0, {-8.0f, -7.5f}, 1.0f},  // 83 BloodGreen1
    {&Slices::legacy::blood_green_frame_1, {-5.0f, -5.0f}, 1.0f},  // 84 BloodGreen2
    {&Slices::legacy::blood_green_frame_2, {-14.5f, -13.5f}, 1.0f},  // 85 BloodGreen3
    {&Slices::legacy::blood_green_frame_3, {-39.5f, -44.0f}, 1.0f},  // 86 BloodGreen4
    {&Slices::legacy::blood_red_frame_0, {-8.0f, -8.5f}, 1.0f},  // 87 BloodRed1
    {&Slices::legacy::blood_red_frame_1, {-5.0f, -5.0f}, 1.0f},  // 88 BloodRed2
    {&Slices::legacy::blood_red_frame_2, {-13.5f, -14.5f}, 1.0f},  // 89 BloodRed3
    {&Slices::legacy::blood_red_frame_3, {-39.5f, -44.0f}, 1.0f},  // 90 BloodRed4
    {&Slices::legacy::blood_pink_frame_0, {-8.0f, -8.0f}, 1.0f},  // 91 BloodPink1
    {&Slices::legacy::blood_pink_frame_1, {-5.0f, -5.0f}, 1.0f},  // 92 BloodPink2
    {&Slices::legacy::blood_pink_frame_2, {-13.0f, -12.0f}, 1.0f},  // 93 BloodPink3
    {&Slices::legacy::blood_pink_frame_3, {-40.0f, -34.0f}, 1.0f},  // 94 BloodPink4
    {&Slices::legacy::blob_robot_frame_0, {-15.0f, 15.0f}, 2.0f},  // 95 BlobRobot
    {&Slices::legacy::blob_tombstone_frame_0, {-18.0f, -8.0f}, 1.5f},  // 96 BlobTombstone
    {&Slices::legacy::blob_sheep_frame_0, {-18.0f, -1.0f}, 1.5f},  // 97 BlobSheep
    {&Slices::legacy::blob_vehicle_frame_0, {-34.0f, -18.0f}, 1.8f},  // 98 BlobVehicle
    {&Slices::legacy::blob_tank_frame_0, {-32.0f, -16.0f}, 1.7f},  // 99 BlobTank
    {&Slices::legacy::blob_recruit_frame_0, {-18.0f, -1.0f}, 1.5f},  // 100 BlobRecruit
    {&Slices::legacy::blob_alien_frame_0, {-15.0f, 17.0f}, 1.2f},  // 101 BlobAlien
    {&Slices::legacy::blob_brain_frame_0, {-15.0f, 20.0f}, 1.0f},  // 102 BlobBrain
    {&Slices::legacy::blob_saucer_frame_0, {-32.0f, -19.0f}, 1.0f},  // 103 BlobSaucer
    {&Slices::legacy::blob_plane_frame_0, {-60.0f, -38.0f}, 1.0f},  // 104 BlobPlane
    {&Slices::legacy::blob_debris_frame_0, {-30.0f, -20.0f}, 0.7f},  // 105 BlobDebris
    {&Slices::legacy::blob_laser_frame_0, {-27.0f, 17.0f}, 0.6f},  // 106 BlobLaser
    {&Slices::legacy::carpet_frame_0, {0.0f, 0.0f}, 1.0f},  // 107 Carpet
    {&Slices::legacy::laser_hole_frame_0, {-9.0f, -9.0f}, 1.0f},  // 108 LaserHole
    {&Slices::legacy::explosion_smudge_frame_0, {-79.0f, -78.0f}, 1.0f},  // 109 ExplosionSmudge1
    {&Slices::legacy::explosion_smudge_frame_1, {-80.0f, -78.0f}, 1.0f},  // 110 ExplosionSmudge2
    {&Slices::legacy::explosion_smudge_frame_2, {-62.0f, -61.0f}, 1.0f},  // 111 ExplosionSmudge3
    {&Slices::legacy::explosion_smudge_frame_0, {-79.0f, -78.0f}, 1.0f},  // 112 ExplosionSmudge1Permanent
    {&Slices::legacy::explosion_smudge_frame_1, {-80.0f, -78.0f}, 1.0f},  // 113 ExplosionSmudge2Permanent
    {&Slices::legacy::explosion_smudge_frame_2, {-62.0f, -61.0f}, 1.0f},  // 114 ExplosionSmudge3Permanent
    {&Slices::legacy::road_line_frame_0, {0.0f, 0.0f}, 0.8f},  // 115 RoadLine1
    {&Slices::legacy::road_line_frame_1, {0.0f, 0.0f}, 0.8f},  // 116 RoadLine2
    {&Slices::legacy::road_line_frame_2, {0.0f, 0.0f}, 0.8f},  // 117 RoadLine3
    {&Slices::legacy::road_line_frame_3, {0.0f, 0.0f}, 0.8f},  // 118 RoadLine4
    {&Slices::legacy::road_line_vertical_frame_0, {0.0f, 0.0f}, 1.4f},  // 119 RoadLine5
    {&Slices::legacy::road_line_vertical_frame_1, {0.0f, 0.0f}, 1.4f},  // 120 RoadLine6
    {&Slices::legacy::road_line_vertical_frame_2, {0.0f, 0.0f}, 1.4f},  // 121 RoadLine7
    {&Slices::legacy::road_line_vertical_frame_3, {0.0f, 0.0f}, 1.4f},  // 122 RoadLine8
    {&Slices::legacy::mud_holes_frame_0, {-32.0f, -16.0f}, 1.0f},  // 123 MudHole1
    {&Slices::legacy::mud_holes_frame_1, {-48.0f, -17.0f}, 1.0f},  // 124 MudHole2
    {&Slices::legacy::mud_holes_frame_2, {-28.0f, -16.0f}, 1.0f},  // 125 MudHole3
    {&Slices::legacy::mud_holes_frame_3, {-32.0f, -30.0f}, 1.0f},  // 126 MudHole4
    {&Slices::legacy::mud_holes_frame_4, {-27.0f, -18.0f}, 1.0f},  // 127 MudHole5
    {&Slices::legacy::mud_holes_frame_5, {-41.0f, -21.0f}, 1.0f},  // 128 MudHole6
    {&Slices::legacy::water_splash_recruit_frame_0, {-25.0f, -19.0f}, 1.0f},  // 129 WaterSplashRecruit1
    {&Slices::legacy::water_splash_recruit_frame_1, {-24.0f, -19.0f}, 1.0f},  // 130 WaterSplashRecruit2
    {&Slices::legacy::car02_frame_0, {-27.0f, -32.0f}, 1.0f},  // 131 WhiteCar
    {&Slices::legacy::car01_frame_0, {-27.0f, -32.0f}, 1.0f},  // 132 OrangeCar
    {&Slices::legacy::tank_frame_0, {-28.0f, -24.0f}, 1.0f},  // 133 CarHum
    {&Slices::legacy::tree01miniboro_frame_0, {-112.0f, -64.0f}, 1.0f},  // 134 Tree01
    {&Slices::legacy::tree02brushwood_frame_0, {-140.0f, -48.0f}, 1.0f},  // 135 Tree02
    {&Slices::legacy::tree03alej_frame_0, {-160.0f, -139.0f}, 1.0f},  // 136 Tree03
    {&Slices::legacy::tree04boro_frame_0, {-258.0f, -211.0f}, 1.0f},  // 137 Tree04
    {&Slices::legacy::tree05megaboro_frame_0, {-240.0f, -224.0f}, 1.0f},  // 138 Tree05
    {&Slices::legacy::tree06duby_frame_0, {-240.0f, -194.0f}, 1.0f},  // 139 Tree06
    {&Slices::legacy::sheep_pen_horizontal_frame_0, {-159.0f, -32.0f}, 1.0f},  // 140 SheepPenHorizontal
    {&Slices::legacy::sheep_pen_vertical_frame_0, {-56.0f, -247.0f}, 1.0f},  // 141 SheepPenVertical
    {&Slices::legacy::sheep_pen_gate_open_frame_0, {-54.0f, -36.0f}, 1.0f},  // 142 SheepPenGateOpen
    {&Slices::legacy::sheep_pen_gate_closed_frame_0, {-152.0f, -53.0f}, 1.0f},  // 143 SheepPenGateClosed
    {&Slices::legacy::sheep_pen_gate_open_right_frame_0, {-82.0f, -36.0f}, 1.0f},  // 144 SheepPenGateOpenRight
    {&Slices::legacy::minefield_sign_frame_0, {-103.0f, -68.0f}, 1.0f},  // 145 MinefieldSign
    {&Slices::legacy::menhir_frame_0, {-82.0f, -38.0f}, 1.0f},  // 146 Menhir
    {&Slices::legacy::tombstone_frame_8, {-26.0f, -54.0f}, 1.0f},  // 147 Tombstone01
    {&Slices::legacy::tombstone_frame_9, {-26.0f, -54.0f}, 1.0f},  // 148 Tombstone02
    {&Slices::legacy::tombstone_frame_17, {-26.0f, -54.0f}, 1.0f},  // 149 Tombstone03
    {&Slices::legacy::tombstone_frame_18, {-26.0f, -54.0f}, 1.0f},  // 150 Tombstone04
    {&Slices::legacy::mushroom_1_frame_0, {-31.0f, -20.0f}, 1.0f},  // 151 Mushroom01
    {&Slices::legacy::mushroom_2_frame_0, {-48.0f, -26.0f}, 0.7f},  // 152 Mushroom02
    {&Slices::legacy::mushroom_3_frame_0, {-32.0f, -23.0f}, 1.0f},  // 153 Mushroom03
    {&Slices::legacy::mushroom_4_frame_0, {-32.0f, -21.0f}, 1.0f},  // 154 Mushroom04
    {&Slices::legacy::mushroom_5_frame_0, {-32.0f, -22.0f}, 1.0f},  // 155 Mushroom05
    {&Slices::legacy::wagon_frame_0, {-64.0f, -48.0f}, 1.0f},  // 156 Wagon
    {&Slices::legacy::rosebud_frame_0, {-96.0f, 0.0f}, 1.0f},  // 157 Rosebud
    {&Slices::legacy::rosebud_black_frame_0, {-48.0f, 0.0f}, 1.0f},  // 158 RosebudPro
    {&Slices::legacy::snowman_frame_0, {-86.0f, -55.0f}, 1.0f},  // 159 Snowman
    {&Slices::legacy::small_rock_01_frame_0, {-50.0f, -27.0f}, 1.0f},  // 160 SmallRock1
    {&Slices::legacy::small_rock_02_frame_0, {-54.0f, -31.0f}, 1.0f},  // 161 SmallRock2
    {&Slices::legacy::small_rock_03_frame_0, {-88.0f, -47.0f}, 1.0f},  // 162 SmallRock3
    {&Slices::legacy::small_rock_04_frame_0, {-58.0f, -33.0f}, 1.0f},  // 163 SmallRock4
    {&Slices::legacy::small_rock_05_frame_0, {-42.0f, -22.0f}, 1.0f},  // 164 SmallRock5
    {&Slices::legacy::roadsign_frame_0, {-139.0f, -104.0f}, 0.7f},  // 165 Roadsign
    {&Slices::legacy::skull_frame_0, {-57.0f, -33.0f}, 0.6f},  // 166 Skull01
    {&Slices::legacy::skull_frame_1, {-56.0f, -32.0f}, 0.6f},  // 167 Skull02
    {&Slices::legacy::skull_frame_2, {-51.0f, -34.0f}, 0.6f},  // 168 Skull03
    {&Slices::legacy::skeleton_frame_0, {-64.0f, -32.0f}, 0.6f},  // 169 Skeleton01
    {&Slices::legacy::skeleton_frame_1, {-68.0f, -36.0f}, 0.6f},  // 170 Skeleton02
    {&Slices::legacy::skeleton_frame_2, {-65.0f, -30.0f}, 0.6f},  // 171 Skeleton03
    {&Slices::legacy::water_floating_01_frame_0, {-60.0f, -53.0f}, 1.0f},  // 172 WaterFloatingObject01
    {&Slices::legacy::car_battery_frame_0, {-35.0f, -23.0f}, 0.7f},  // 173 PickupPortableBattery
    {&Slices::legacy::car_battery_icon_frame_0, {-24.0f, -25.0f}, 1.0f},  // 174 PickupPortableBatteryIcon
    {&Slices::legacy::barrel_frame_0, {-42.0f, -22.0f}, 1.0f},  // 175 Barrel1
    {&Slices::legacy::barrel_frame_1, {-43.0f, -13.0f}, 1.0f},  // 176 Barrel2
    {&Slices::legacy::barrel_frame_2, {-50.0f, -15.0f}, 1.0f},  // 177 Barrel3
    {&Slices::legacy::cloud_frame_0, {-90.0f, -80.0f}, 1.0f},  // 178 Cloud1
    {&Slices::legacy::cloud_frame_2, {-86.0f, -45.0f}, 1.0f},  // 179 Cloud2
    {&Slices::legacy::manor_frame_1, {-192.0f, -37.0f}, 1.0f},  // 180 ManorWreck
    {&Slices::legacy::hut_frame_1, {-98.0f, -16.0f}, 1.4f},  // 181 HutWreck
    {&Slices::legacy::ice_hut_frame_1, {-113.0f, -54.0f}, 1.0f},  // 182 IceHutWreck
    {&Slices::legacy::ice_hut_red_frame_1, {-99.0f, -59.0f}, 1.0f},  // 183 IceHutRedWreck
    {&Slices::legacy::metal_hut_frame_1, {-99.0f, -23.0f}, 1.0f},  // 184 MetalHutWreck
    {&Slices::legacy::metal_barn_frame_1, {-212.0f, -56.0f}, 1.0f},  // 185 MetalBarnWreck
    {&Slices::legacy::mountain_chalet_frame_1, {-114.0f, -44.0f}, 1.0f},  // 186 MountainChaletWreck
    {&Slices::legacy::hall_01_frame_1, {-230.0f, -82.0f}, 1.3f},  // 187 FactoryHall1Wreck
    {&Slices::legacy::small_hall_frame_1, {-211.0f, -75.0f}, 1.0f},  // 188 SmallHallWreck
    {&Slices::legacy::airfield_line_frame_0, {0.0f, 0.0f}, 1.0f},  // 189 AirfieldLine
    {&Slices::legacy::airfield_crates_frame_0, {0.0f, 0.0f}, 0.8f},  // 190 AirfieldCrates
    {&Slices::legacy::flagpole_frame_0, {-30.0f, -288.0f}, 1.0f},  // 191 Flagpole
    {&Slices::legacy::flagpole_shadow_frame_0, {0.0f, 0.0f}, 1.5f},  // 192 FlagpoleShadow
};
// The array's bound is taken from the two constants, so this pins that span at 136. Moving either
// constant means updating this number along with the rows.
static_assert(std::size(art) == 136);

// True for 57 through 192 inclusive. For example, 57 Manor and 192 FlagpoleShadow pass, while 56
// and 193 fail. VariantHotspot and VariantScale test it before calling ArtOf.
bool HasPicture(Variant variant) {
    const int value = static_cast<int>(variant);
    return value >= FirstPicture && value <= LastPicture;
}

// Subtracts FirstPicture to find the row, so Hut (58) reads art[1]. ArtOf does no range test of
// its own, so it is only valid when HasPicture(variant) holds.
const VariantArt& ArtOf(Variant variant) {
    return art[static_cast<int>(variant) - FirstPicture];
}

// One picture per value, null where there is none.
constexpr std::array<const Slice*, 256> MakeSliceTable() {
    // The empty braces value-initialize all 256 entries to null. Values 0–56 and 193–255 therefore
    // stay null after the loop.
    std::array<const Slice*, 256> table{};
    // Places each row's picture at its variant number. Slot 57 receives art[0] (manor frame 0),
    // and slot 192 receives art[135] (flagpole shadow).
    for (int value = FirstPicture; value <= LastPicture; ++value) table[value] = art[value - FirstPicture].slice;
    return table;
}

// The table is built at compile time, so it holds its values before any dynamic initializer runs.
// VariantSlice can therefore be used from other static initializers.
constexpr std::array<const Slice*, 256> sliceTable = MakeSliceTable();

}  // namespace

// Unlike VariantHotspot and VariantScale, it makes no HasPicture test. Instead it relies on the
// table covering every uint8_t value with null where no picture exists, so callers must handle a
// null result.
const Slice* VariantSlice(Variant variant) {
    // The uint8_t cast keeps the index within the table's 0–255 range.
    return sliceTable[static_cast<uint8_t>(variant)];
}

// Gives the row's offset for pictured variants, or a zero vector for variants without a picture.
Vector2 VariantHotspot(Variant variant) {
    // The flagpole's shadow is placed at the object itself.
    if (!HasPicture(variant) || variant == Variant::FlagpoleShadow) return {};
    // The range test has passed, so the row exists.
    return ArtOf(variant).hotspot;
}

// A variant without a picture reports 1.0, so a caller can always multiply by the result. Hut, for
// example, returns 1.4.
float VariantScale(Variant variant) {
    // Returns early so that ArtOf only sees variants in the 57–192 range.
    if (!HasPicture(variant)) return 1.0f;
    return ArtOf(variant).scale;
}

// Maps an intact building to its wreck by adding a fixed offset. Every other input gives None,
// including Saucer and SaucerGold: they lie outside the range, and their wreck variants are
// separate pictures.
Variant DestroyedVariant(Variant variant) {
    // Worked example by the table's numbering: Manor 57 + 123 = 180 ManorWreck, and SmallHall 65 +
    // 123 = 188 SmallHallWreck. The offset holds only while the nine buildings and their nine
    // wrecks keep the same order 123 places apart.
    const int value = static_cast<int>(variant);
    // The bounds are read from the enum, covering Manor through SmallHall, 57 to 65. That is
    // Manor, Hut, IceHut, IceHutRed, MetalHut, MetalBarn, MountainChalet, FactoryHall1 and
    // SmallHall.
    if (value >= static_cast<int>(Variant::Manor) && value <= static_cast<int>(Variant::SmallHall))
        return static_cast<Variant>(value + 123);
    // Inputs that are already wrecks also land here, so applying the function twice gives None.
    return Variant::None;
}

// Only PickupPortableBattery has a carry icon, its neighbour PickupPortableBatteryIcon (174 in the
// table). All other variants, the icon itself included, yield None.
Variant CarryIconVariant(Variant variant) {
    if (variant == Variant::PickupPortableBattery) return Variant::PickupPortableBatteryIcon;
    return Variant::None;
}

// Each list is built on the first request for its variant and lives until exit.
const std::vector<Box>& VariantBoxes(Variant variant) {
    // The shared empty list returned by the default branch. It is static so the returned reference
    // stays valid after the call.
    static const std::vector<Box> none;
    // Each case owns its own function-local static, so identical lists such as the four
    // tombstones' are separate vectors. The language builds each one exactly once, even if several
    // threads reach it first at the same moment.
    switch (variant) {
    // Three boxes of four numbers each. This function returns every list exactly as written, with
    // no scale or offset applied.
    case Variant::Manor: {
        static const std::vector<Box> boxes = {{-105.0f, -32.0f, 224.0f, 48.0f}, {-106.0f, 16.0f, 197.0f, 32.0f}, {-80.0f, 48.0f, 144.0f, 32.0f}};
        return boxes;
    }
    // These values are whole numbers divided by the Hut's 1.4 art scale: 34.29 × 1.4 ≈ 48, 160.0 ×
    // 1.4 = 224 and −45.71 × 1.4 ≈ −64.
    case Variant::Hut: {
        static const std::vector<Box> boxes = {{-91.43f, 22.86f, 160.0f, 34.29f}, {-66.43f, -45.71f, 127.14f, 68.57f}};
        return boxes;
    }
    case Variant::IceHut: {
        static const std::vector<Box> boxes = {{-96.0f, -16.0f, 192.0f, 32.0f}, {-80.0f, 16.0f, 144.0f, 16.0f}, {-64.0f, 32.0f, 64.0f, 16.0f}};
        return boxes;
    }
    case Variant::IceHutRed: {
        static const std::vector<Box> boxes = {{-80.0f, -16.0f, 192.0f, 32.0f}, {-64.0f, 16.0f, 128.0f, 16.0f}, {-48.0f, 32.0f, 48.0f, 16.0f}};
        return boxes;
    }
    case Variant::MetalHut: {
        static const std::vector<Box> boxes = {{-64.0f, -16.0f, 96.0f, 57.0f}, {32.0f, -16.0f, 58.0f, 32.0f}};
        return boxes;
    }
    case Variant::MetalBarn: {
        static const std::vector<Box> boxes = {{-112.0f, -32.0f, 240.0f, 64.0f}, {-112.0f, 32.0f, 208.0f, 16.0f}, {-112.0f, 48.0f, 192.0f, 16.0f}, {-96.0f, 64.0f, 160.0f, 16.0f}};
        return boxes;
    }
    case Variant::MountainChalet: {
        static const std::vector<Box> boxes = {{-86.0f, 0.0f, 192.0f, 48.0f}, {-64.0f, 48.0f, 128.0f, 32.0f}};
        return boxes;
    }
    // The same division pattern with FactoryHall1's 1.3 scale: 24.62 × 1.3 ≈ 32, 86.15 × 1.3 ≈ 112
    // and −123.08 × 1.3 ≈ −160.
    case Variant::FactoryHall1: {
        static const std::vector<Box> boxes = {{-73.85f, -86.15f, 86.15f, 24.62f}, {-110.77f, -61.54f, 209.23f, 86.15f}, {98.46f, -36.92f, 49.23f, 86.15f}, {-73.85f, 24.62f, 172.31f, 24.62f}, {-24.62f, 49.23f, 147.69f, 12.31f}, {0.0f, 61.54f, 110.77f, 12.31f}, {24.62f, 73.85f, 61.54f, 12.31f}, {-123.08f, -36.92f, 12.31f, 49.23f}};
        return boxes;
    }
    case Variant::SmallHall: {
        static const std::vector<Box> boxes = {{-119.0f, -131.0f, 239.0f, 147.0f}, {-119.0f, 16.0f, 144.0f, 16.0f}, {-119.0f, 32.0f, 96.0f, 16.0f}};
        return boxes;
    }
    // A single box, while SaucerGold's box is somewhat larger in each number.
    case Variant::Saucer: {
        static const std::vector<Box> boxes = {{-191.0f, -82.0f, 385.0f, 248.0f}};
        return boxes;
    }
    // Only the two saucer wrecks have boxes here. The building wrecks 180–188 fall to the default
    // branch and get the empty list.
    case Variant::SaucerWreck: {
        static const std::vector<Box> boxes = {{-189.0f, 96.0f, 369.0f, 67.0f}, {-93.0f, 34.0f, 71.0f, 62.0f}, {-178.0f, 64.0f, 85.0f, 32.0f}, {48.0f, 43.0f, 100.0f, 53.0f}};
        return boxes;
    }
    case Variant::SaucerGold: {
        static const std::vector<Box> boxes = {{-208.0f, -96.0f, 416.0f, 272.0f}};
        return boxes;
    }
    case Variant::SaucerGoldWreck: {
        static const std::vector<Box> boxes = {{-170.0f, 128.0f, 346.0f, 45.0f}, {-144.0f, 96.0f, 304.0f, 32.0f}, {-96.0f, 48.0f, 224.0f, 48.0f}};
        return boxes;
    }
    case Variant::WallHorizontal01: {
        static const std::vector<Box> boxes = {{-2.0f, 1.0f, 255.0f, 37.0f}};
        return boxes;
    }
    case Variant::WallHorizontal02: {
        static const std::vector<Box> boxes = {{-1.0f, 2.0f, 255.0f, 37.0f}};
        return boxes;
    }
    case Variant::WallHorizontalLeft: {
        static const std::vector<Box> boxes = {{-31.0f, -19.0f, 54.0f, 46.0f}};
        return boxes;
    }
    case Variant::WallHorizontalRight: {
        static const std::vector<Box> boxes = {{-30.0f, -16.0f, 62.0f, 44.0f}};
        return boxes;
    }
    // Boxes follow the variant names, while the art table draws the pieces swapped.
    // WallVerticalBottom, which draws the full-height segment, is the entry whose last number is
    // 248.
    case Variant::WallVertical: {
        static const std::vector<Box> boxes = {{-20.0f, -10.0f, 33.0f, 60.0f}};
        return boxes;
    }
    case Variant::WallVerticalTop: {
        static const std::vector<Box> boxes = {{-11.0f, -2.0f, 28.0f, 74.0f}};
        return boxes;
    }
    case Variant::WallVerticalBottom: {
        static const std::vector<Box> boxes = {{39.0f, -2.0f, 28.0f, 248.0f}};
        return boxes;
    }
    case Variant::WallCornerUpperLeft: {
        static const std::vector<Box> boxes = {{-17.0f, -13.0f, 28.0f, 63.0f}, {11.0f, -13.0f, 28.0f, 37.0f}};
        return boxes;
    }
    case Variant::WallCornerUpperRight: {
        static const std::vector<Box> boxes = {{-40.0f, -12.0f, 58.0f, 39.0f}, {-10.0f, 27.0f, 28.0f, 21.0f}};
        return boxes;
    }
    case Variant::WallCornerLowerLeft: {
        static const std::vector<Box> boxes = {{-22.0f, 0.0f, 39.0f, 74.0f}, {17.0f, 27.0f, 21.0f, 47.0f}};
        return boxes;
    }
    case Variant::WallCornerLowerRight: {
        static const std::vector<Box> boxes = {{-20.0f, 0.0f, 34.0f, 73.0f}, {-48.0f, 30.0f, 28.0f, 43.0f}};
        return boxes;
    }
    // WhiteCar and OrangeCar carry identical lists.
    case Variant::WhiteCar: {
        static const std::vector<Box> boxes = {{-24.0f, -17.0f, 50.0f, 41.0f}};
        return boxes;
    }
    case Variant::OrangeCar: {
        static const std::vector<Box> boxes = {{-24.0f, -17.0f, 50.0f, 41.0f}};
        return boxes;
    }
    // CarHum is drawn with the tank picture and has its own box. The fractions match no scale,
    // because its art scale is 1.0.
    case Variant::CarHum: {
        static const std::vector<Box> boxes = {{-22.35f, -25.88f, 44.71f, 57.65f}};
        return boxes;
    }
    case Variant::Tree01: {
        static const std::vector<Box> boxes = {{-49.0f, 0.0f, 96.0f, 64.0f}};
        return boxes;
    }
    case Variant::Tree02: {
        static const std::vector<Box> boxes = {{-56.0f, -16.0f, 112.0f, 64.0f}};
        return boxes;
    }
    case Variant::Tree03: {
        static const std::vector<Box> boxes = {{-25.0f, -35.0f, 48.0f, 64.0f}};
        return boxes;
    }
    case Variant::Tree04: {
        static const std::vector<Box> boxes = {{-25.0f, 0.0f, 43.0f, 80.0f}};
        return boxes;
    }
    case Variant::Tree05: {
        static const std::vector<Box> boxes = {{-40.0f, -1.0f, 112.0f, 75.0f}};
        return boxes;
    }
    case Variant::Tree06: {
        static const std::vector<Box> boxes = {{-54.0f, -22.0f, 56.0f, 72.0f}, {2.0f, -22.0f, 64.0f, 48.0f}};
        return boxes;
    }
    case Variant::SheepPenHorizontal: {
        static const std::vector<Box> boxes = {{-126.0f, -24.0f, 250.0f, 28.0f}};
        return boxes;
    }
    // A tall box that matches the pen's −247 vertical picture offset.
    case Variant::SheepPenVertical: {
        static const std::vector<Box> boxes = {{-19.84f, -216.82f, 40.0f, 241.0f}};
        return boxes;
    }
    case Variant::SheepPenGateOpen: {
        static const std::vector<Box> boxes = {{-46.0f, -25.0f, 85.0f, 35.0f}, {20.76f, 10.32f, 21.0f, 71.0f}};
        return boxes;
    }
    case Variant::SheepPenGateClosed: {
        static const std::vector<Box> boxes = {{-128.0f, -25.0f, 240.0f, 42.0f}};
        return boxes;
    }
    case Variant::SheepPenGateOpenRight: {
        static const std::vector<Box> boxes = {{-30.68f, -26.48f, 69.0f, 29.0f}};
        return boxes;
    }
    case Variant::MinefieldSign: {
        static const std::vector<Box> boxes = {{-38.0f, -18.0f, 78.0f, 41.0f}};
        return boxes;
    }
    case Variant::Menhir: {
        static const std::vector<Box> boxes = {{-44.0f, -5.0f, 86.0f, 48.0f}};
        return boxes;
    }
    // Tombstone01 to 04 share one set of numbers, each kept in its own static.
    case Variant::Tombstone01: {
        static const std::vector<Box> boxes = {{-16.0f, -35.0f, 32.0f, 41.0f}};
        return boxes;
    }
    case Variant::Tombstone02: {
        static const std::vector<Box> boxes = {{-16.0f, -35.0f, 32.0f, 41.0f}};
        return boxes;
    }
    case Variant::Tombstone03: {
        static const std::vector<Box> boxes = {{-16.0f, -35.0f, 32.0f, 41.0f}};
        return boxes;
    }
    case Variant::Tombstone04: {
        static const std::vector<Box> boxes = {{-16.0f, -35.0f, 32.0f, 41.0f}};
        return boxes;
    }
    case Variant::Mushroom01: {
        static const std::vector<Box> boxes = {{-14.14f, -12.8f, 25.0f, 24.0f}};
        return boxes;
    }
    // Mushroom02 has a 0.7 scale, and its size values match whole numbers divided by it: 31.43 ×
    // 0.7 ≈ 22 and 35.71 × 0.7 ≈ 25.
    case Variant::Mushroom02: {
        static const std::vector<Box> boxes = {{-13.9f, -13.5f, 31.43f, 35.71f}};
        return boxes;
    }
    case Variant::Mushroom03: {
        static const std::vector<Box> boxes = {{-12.47f, -10.52f, 23.0f, 22.0f}};
        return boxes;
    }
    case Variant::Mushroom04: {
        static const std::vector<Box> boxes = {{-12.47f, -10.52f, 23.0f, 22.0f}};
        return boxes;
    }
    case Variant::Mushroom05: {
        static const std::vector<Box> boxes = {{-12.47f, -10.52f, 23.0f, 22.0f}};
        return boxes;
    }
    case Variant::Wagon: {
        static const std::vector<Box> boxes = {{-32.0f, -6.0f, 90.0f, 32.0f}, {-7.0f, 26.0f, 48.0f, 22.0f}};
        return boxes;
    }
    case Variant::Rosebud: {
        static const std::vector<Box> boxes = {{-47.0f, 21.0f, 53.0f, 38.0f}, {6.0f, 9.0f, 36.0f, 30.0f}};
        return boxes;
    }
    case Variant::RosebudPro: {
        static const std::vector<Box> boxes = {{-28.0f, 11.0f, 56.0f, 25.0f}};
        return boxes;
    }
    case Variant::Snowman: {
        static const std::vector<Box> boxes = {{-29.0f, -16.0f, 61.0f, 38.0f}};
        return boxes;
    }
    case Variant::SmallRock1: {
        static const std::vector<Box> boxes = {{-32.0f, -16.0f, 64.0f, 36.0f}};
        return boxes;
    }
    case Variant::SmallRock2: {
        static const std::vector<Box> boxes = {{-34.0f, -16.0f, 67.0f, 43.0f}};
        return boxes;
    }
    case Variant::SmallRock3: {
        static const std::vector<Box> boxes = {{-43.0f, -13.0f, 79.0f, 45.0f}};
        return boxes;
    }
    case Variant::SmallRock4: {
        static const std::vector<Box> boxes = {{-32.0f, -6.0f, 64.0f, 32.0f}};
        return boxes;
    }
    case Variant::SmallRock5: {
        static const std::vector<Box> boxes = {{-27.0f, -5.0f, 57.0f, 26.0f}};
        return boxes;
    }
    // The sign's 0.7 scale gives the same pattern: 57.14 × 0.7 ≈ 40 and 68.57 × 0.7 ≈ 48.
    case Variant::Roadsign: {
        static const std::vector<Box> boxes = {{-29.04f, -34.01f, 57.14f, 68.57f}};
        return boxes;
    }
    // Skull variants use a 0.6 scale: 40 × 0.6 = 24 and −21.67 × 0.6 ≈ −13. All three skulls carry
    // the same list.
    case Variant::Skull01: {
        static const std::vector<Box> boxes = {{-21.67f, -20.0f, 40.0f, 40.0f}};
        return boxes;
    }
    case Variant::Skull02: {
        static const std::vector<Box> boxes = {{-21.67f, -20.0f, 40.0f, 40.0f}};
        return boxes;
    }
    case Variant::Skull03: {
        static const std::vector<Box> boxes = {{-21.67f, -20.0f, 40.0f, 40.0f}};
        return boxes;
    }
    // Again scale 0.6: 48.33 × 0.6 ≈ 29 and 38.33 × 0.6 ≈ 23. All three skeletons carry the same
    // list.
    case Variant::Skeleton01: {
        static const std::vector<Box> boxes = {{-13.33f, -25.0f, 48.33f, 38.33f}};
        return boxes;
    }
    case Variant::Skeleton02: {
        static const std::vector<Box> boxes = {{-13.33f, -25.0f, 48.33f, 38.33f}};
        return boxes;
    }
    case Variant::Skeleton03: {
        static const std::vector<Box> boxes = {{-13.33f, -25.0f, 48.33f, 38.33f}};
        return boxes;
    }
    // Scale 0.7: 54.29 × 0.7 ≈ 38 and 38.57 × 0.7 ≈ 27. The icon variant has no case, so it has no
    // boxes.
    case Variant::PickupPortableBattery: {
        static const std::vector<Box> boxes = {{-27.14f, -14.29f, 54.29f, 38.57f}};
        return boxes;
    }
    case Variant::Barrel1: {
        static const std::vector<Box> boxes = {{-19.17f, -8.17f, 41.0f, 41.0f}};
        return boxes;
    }
    case Variant::Barrel2: {
        static const std::vector<Box> boxes = {{-19.17f, -8.17f, 41.0f, 41.0f}};
        return boxes;
    }
    case Variant::Barrel3: {
        static const std::vector<Box> boxes = {{-19.17f, -8.17f, 41.0f, 41.0f}};
        return boxes;
    }
    // Only the pole has boxes. FlagpoleShadow falls to the default branch.
    case Variant::Flagpole: {
        static const std::vector<Box> boxes = {{-16.0f, -48.0f, 32.0f, 64.0f}};
        return boxes;
    }
    // Every other value returns the empty list, including Variant::None, the blobs, blood,
    // smudges, clouds and building wrecks.
    default:
        return none;
    }
}
