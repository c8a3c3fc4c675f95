/*
 * Builds the ordered list of every atlas slice and lets the rest of assetgen look slices up by
 * group and name. BuildSlices gathers single fx, redo, tile and ui pictures and expands each
 * legacy picture into one slice per frame, then sorts the list by group and name. AllSlices builds
 * that list once and hands out the same vector on every call, so an index into it stays valid for
 * the whole run and can be shared by the image, pack and table arrays. FindSlice turns a group and
 * name back into such an index, and FxLists groups the fx picture names under list names.
 */
#include "Atlas/Catalogue.h"

#include <algorithm>
#include <cstdio>

namespace AssetGen::Atlas {

namespace {

struct PictureCount {
    const char* name;
    int frames;
};

// The legacy pictures and how many frames each has.
constexpr PictureCount LegacyPictures[] = {
    {"Robot", 40}, {"acid_spit", 6}, {"acid_spit_projectile", 3}, {"airfield_crates", 1},
    {"airfield_line", 1}, {"alien", 80}, {"alien_gibs", 10}, {"barrel", 3}, {"blob_alien", 1},
    {"blob_brain", 1}, {"blob_character", 1}, {"blob_debris", 1}, {"blob_grenade", 1}, {"blob_laser", 1},
    {"blob_plane", 1}, {"blob_recruit", 1}, {"blob_robot", 1}, {"blob_rocket", 1}, {"blob_saucer", 1},
    {"blob_sheep", 1}, {"blob_tank", 1}, {"blob_tombstone", 1}, {"blob_vehicle", 1}, {"blood_green", 4},
    {"blood_pink", 4}, {"blood_red", 4}, {"board", 1}, {"board_pictures", 11}, {"brain", 16},
    {"brain_gibs", 9}, {"bubble_bottom", 1}, {"bubble_inside", 1}, {"bubble_left", 1},
    {"bubble_left_bottom", 1}, {"bubble_left_top", 1}, {"bubble_out", 1}, {"bubble_right", 1},
    {"bubble_right_bottom", 1}, {"bubble_right_top", 1}, {"bubble_top", 1}, {"building_debris", 11},
    {"bulb", 2}, {"bullet", 1}, {"caption_bottom", 1}, {"caption_inside", 1}, {"caption_left", 1},
    {"caption_left_bottom", 1}, {"caption_left_top", 1}, {"caption_right", 1}, {"caption_right_bottom", 1},
    {"caption_right_top", 1}, {"caption_top", 1}, {"car01", 16}, {"car02", 16}, {"car_battery", 1},
    {"car_battery_icon", 1}, {"car_debris", 4}, {"carpet", 1}, {"cloud", 4}, {"crate", 1}, {"credits", 2},
    {"cursor", 2}, {"cutscene_curtain_bottom", 1}, {"cutscene_curtain_top", 1}, {"dust", 1},
    {"explosion_particle1", 1}, {"explosion_smudge", 3}, {"flagpole", 1}, {"flagpole_shadow", 1},
    {"flash_blood", 4}, {"flash_explosion", 4}, {"flash_sonic", 4}, {"floppy", 2}, {"furball", 4},
    {"furball_debris", 5}, {"grenade", 25}, {"grenade_numbers", 10}, {"hall_01", 2}, {"hint", 1}, {"hut", 2},
    {"ice_hut", 2}, {"ice_hut_red", 2}, {"intro_background", 1}, {"intro_logo", 1}, {"keyboard", 2},
    {"laser_hole", 1}, {"laser_shot", 1}, {"laser_splash", 6}, {"laser_turret", 2},
    {"laser_turret_debris", 8}, {"list_cursor", 1}, {"load_background", 1}, {"load_button", 1},
    {"loadingbar", 2}, {"mainmenu02_credits", 2}, {"mainmenu02_load", 2}, {"mainmenu02_options", 2},
    {"mainmenu02_padding", 1}, {"mainmenu02_padding_left", 2}, {"mainmenu02_padding_right", 2},
    {"mainmenu02_quit", 2}, {"mainmenu02_start", 2}, {"mainmenu02_title", 1}, {"manor", 2}, {"map", 1},
    {"map_close", 2}, {"map_flow", 1}, {"map_level", 4}, {"map_stuff", 1}, {"menhir", 1}, {"metal_barn", 2},
    {"metal_hut", 2}, {"mine_indicator", 1}, {"minefield_sign", 1}, {"mission_objectives_background", 1},
    {"money", 1}, {"mountain_chalet", 2}, {"mouse_icon", 3}, {"mud_holes", 6}, {"mushroom_1", 1},
    {"mushroom_2", 1}, {"mushroom_3", 1}, {"mushroom_4", 1}, {"mushroom_5", 1}, {"muzzle_flash", 4},
    {"options_back", 2}, {"options_fullscreen_off", 2}, {"options_fullscreen_on", 2},
    {"options_music_off", 2}, {"options_music_on", 2}, {"options_padding_left", 2},
    {"options_padding_right", 2}, {"options_sound_off", 2}, {"options_sound_on", 2}, {"pathmark", 14},
    {"pills", 4}, {"playmenu_mainmenu", 2}, {"playmenu_options", 2}, {"playmenu_padding_left", 2},
    {"playmenu_padding_right", 2}, {"playmenu_play", 2}, {"playmenu_save", 2}, {"raft", 1}, {"rainbow", 1},
    {"raindrop", 1}, {"rank_boost", 1}, {"ranks", 7}, {"recording_icon", 1}, {"recruit", 88},
    {"recruit_blue", 1}, {"results_end", 1}, {"road_line", 4}, {"road_line_vertical", 4}, {"roadsign", 1},
    {"robot_debris", 6}, {"rocket", 16}, {"rosebud", 1}, {"rosebud_black", 1}, {"rounded_corners", 4},
    {"saucer", 1}, {"saucer_debris", 8}, {"saucer_gold", 1}, {"saucer_gold_debris", 7},
    {"saucer_gold_wreck", 1}, {"saucer_wreck", 1}, {"save_no", 2}, {"save_yes", 2}, {"sheep", 40},
    {"sheep_gibs", 8}, {"sheep_pen_gate_closed", 1}, {"sheep_pen_gate_open", 1},
    {"sheep_pen_gate_open_right", 1}, {"sheep_pen_horizontal", 1}, {"sheep_pen_vertical", 1}, {"skeleton", 3},
    {"skull", 3}, {"small_hall", 2}, {"small_rock_01", 1}, {"small_rock_02", 1}, {"small_rock_03", 1},
    {"small_rock_04", 1}, {"small_rock_05", 1}, {"snowflake", 1}, {"snowman", 1}, {"sonic_boom", 1},
    {"tank", 16}, {"tank_debris", 11}, {"tank_turret", 16}, {"teleport", 13}, {"teleport_smoke", 3},
    {"terrain_debris_grass", 4}, {"terrain_debris_sand", 4}, {"terrain_debris_snow", 4}, {"tombstone", 20},
    {"tree01miniboro", 1}, {"tree02brushwood", 1}, {"tree03alej", 1}, {"tree04boro", 1},
    {"tree05megaboro", 1}, {"tree06duby", 1}, {"wagon", 1}, {"wall_corner_ll", 1}, {"wall_corner_lr", 1},
    {"wall_corner_ul", 1}, {"wall_corner_ur", 1}, {"wall_horizontal_1", 1}, {"wall_horizontal_2", 1},
    {"wall_horizontal_left", 1}, {"wall_horizontal_right", 1}, {"wall_vertical", 1},
    {"wall_vertical_bottom", 1}, {"wall_vertical_top", 1}, {"water_bubble", 4}, {"water_floating_01", 1},
    {"water_splash_recruit", 2},
};

// These are single-frame pictures in the fx group; the names used in FxLists and in Atlas.cpp's
// fixed table must match these exactly.
const char* const FxPictures[] = {
    "blood_splatter_big_1", "blood_splatter_big_2", "blood_splatter_big_3", "blood_splatter_big_4",
    "blood_splatter_big_5", "blood_splatter_big_6", "blood_splatter_big_7", "bullet_debris_1",
    "bullet_debris_2", "bullet_debris_3", "bullet_debris_4", "bullet_hole_1", "bullet_spray_1",
    "bullet_spray_2", "bullet_spray_3", "bullet_spray_4", "bullettrace1", "explosion_01_boom",
    "explosion_02_crash", "explosion_03_bang", "explosion_04_destroy", "explosion_05_splat",
    "plasmaball1", "smoke04", "smoke04white", "water_circle_1",
};

const char* const RedoPictures[] = {"bullet", "bullet_blob", "grenade_target", "icon_grenade",
                                    "icon_grenade_fly"};

// The tile names are generated rather than listed: 16 + 16 + 16 + 12 + 2 gives 62 names.
std::vector<std::string> TileNames() {
    std::vector<std::string> names;
    const auto add = [&](const char* kind, int count) {
        for (int i = 1; i <= count; ++i) {
            char name[32];
            // %02d pads the number to two digits, giving green01 through green16, snow01 through
            // snow12, and airfield01 and airfield02. The 32-byte buffer easily holds the longest
            // of these.
            std::snprintf(name, sizeof name, "%s%02d", kind, i);
            names.push_back(name);
        }
    };
    add("green", 16);
    add("water", 16);
    add("sand", 16);
    add("snow", 12);
    add("airfield", 2);
    return names;
}

std::vector<SliceEntry> BuildSlices() {
    std::vector<SliceEntry> all;
    const auto single = [&](Group group, const std::string& name) {
        // A single picture is frame 0, and its slice name is the same as its picture name.
        all.push_back({group, name, 0, name});
    };
    for (const char* name : FxPictures) single(Group::fx, name);
    for (const PictureCount& picture : LegacyPictures)
        for (int frame = 0; frame < picture.frames; ++frame)
            all.push_back({Group::legacy, picture.name, frame,
                           std::string(picture.name) + "_frame_" + std::to_string(frame)});
    // The name bullet also occurs among the legacy pictures, but the different group keeps the two
    // entries apart for FindSlice.
    for (const char* name : RedoPictures) single(Group::redo, name);
    for (const std::string& name : TileNames()) single(Group::tileset, name);
    single(Group::ui, "white16");
    // Byte-wise order within each group: "Robot" comes before "acid_spit",
    // "alien_frame_10" before "alien_frame_2".
    std::stable_sort(all.begin(), all.end(), [](const SliceEntry& a, const SliceEntry& b) {
        // Groups are ordered by their enum value. Because the sort is stable, entries with equal
        // group and name keep the order in which they were pushed.
        if (a.group != b.group) return a.group < b.group;
        return a.name < b.name;
    });
    return all;
}

}  // namespace

// The switch covers each enumerator.
const char* GroupName(Group group) {
    switch (group) {
    case Group::fx: return "fx";
    case Group::legacy: return "legacy";
    case Group::redo: return "redo";
    case Group::tileset: return "tileset";
    case Group::ui: return "ui";
    }
    // This is reached only for a value outside the named enumerators.
    return "?";
}

const std::vector<SliceEntry>& AllSlices() {
    // A function-local static is initialised once, and C++ makes that first call thread-safe.
    // Every caller, including the drawing workers in Atlas.cpp, therefore shares one vector whose
    // indexes never change.
    static const std::vector<SliceEntry> all = BuildSlices();
    return all;
}

// The search is a linear scan that returns the first index matching both group and name.
int FindSlice(Group group, const std::string& name) {
    const std::vector<SliceEntry>& all = AllSlices();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].group == group && all[i].name == name) return static_cast<int>(i);
    // -1 means no slice has that group and name.
    return -1;
}

// Each list pairs a base name with its numbered fx pictures in order. Every picture named here
// appears in FxPictures.
const std::vector<FxList>& FxLists() {
    static const std::vector<FxList> lists = {
        {"water_circle", {"water_circle_1"}},
        {"bullet_spray", {"bullet_spray_1", "bullet_spray_2", "bullet_spray_3", "bullet_spray_4"}},
        {"bullet_hole", {"bullet_hole_1"}},
        {"bullet_debris", {"bullet_debris_1", "bullet_debris_2", "bullet_debris_3", "bullet_debris_4"}},
        {"blood_splatter_big",
         {"blood_splatter_big_1", "blood_splatter_big_2", "blood_splatter_big_3", "blood_splatter_big_4",
          "blood_splatter_big_5", "blood_splatter_big_6", "blood_splatter_big_7"}},
    };
    // The lists are built once on first use and shared by every caller.
    return lists;
}

}  // namespace AssetGen::Atlas
