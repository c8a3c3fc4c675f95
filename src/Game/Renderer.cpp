// The renderer's catalogue: which atlas pictures show each kind of thing,
// and the folding of their anchor points into private slice copies.
//
// Sections: LOOK-UP | CATALOGUE | FOLDING
#include "Game/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Common/Log.h"
#include "Generated/SliceList.h"
#include "Generated/Slices.h"

// Global instance, declared extern in the header.
Renderer renderer;

namespace {

// ============================================================== LOOK-UP

// Every legacy atlas picture by its name ("teleport_frame_3").
const Slice* LegacySlice(std::string_view name)
{
    // Built once on first call from the generated slice list. The keys are string_views of
    // stringized macro names, so they point at literals with static storage and never dangle.
    static const std::unordered_map<std::string_view, const Slice*> byName = [] {
        std::unordered_map<std::string_view, const Slice*> names;
// The group test compares two literals, so every slice of the list is visited and only those of
// the legacy group are entered.
#define MORLICET_LEGACY_NAME(group, name)                                                                   \
    if (std::string_view(#group) == "legacy") names.emplace(#name, &Slices::group::name);
        MORLICET_FOR_EACH_SLICE(MORLICET_LEGACY_NAME)
#undef MORLICET_LEGACY_NAME
        return names;
    }();
    const auto it = byName.find(name);
    // A missing name is logged and gives null. foldHotspot passes null through, so a missing frame
    // stays a null slot instead of stopping the load.
    if (it == byName.end()) {
        Log::error("The atlas has no picture {}", name);
        return nullptr;
    }
    return it->second;
}

// Frames `first` to `first + count - 1` of a legacy picture.
std::vector<const Slice*> LegacyFrames(std::string_view picture, int count, int first = 0)
{
    // Example: LegacyFrames("teleport", 3, 2) looks up teleport_frame_2, _3 and _4. The list
    // always has count entries, missing ones null, and a count of zero or less gives an empty
    // list.
    std::vector<const Slice*> frames;
    for (int i = first; i < first + count; ++i) {
        frames.push_back(LegacySlice(std::string(picture) + "_frame_" + std::to_string(i)));
    }
    return frames;
}

// One debris kind: the legacy picture name, its extra scale and its hotspots, whose count also
// sets how many frames are loaded.
struct DebrisRow {
    std::string_view picture;
    float scale;
    std::vector<Vector2> hotspots;  // one per frame
};

// The debris frame sets by DebrisKind.
const std::array<DebrisRow, DebrisKindCount>& DebrisRows()
{
    // Rows are indexed by DebrisKind value, so their order must follow the enum. Example:
    // brain_gibs has nine hotspots, so frames 0 to 8 load and are drawn at 0.3 scale.
    static const std::array<DebrisRow, DebrisKindCount> rows = {{
        {"alien_gibs", 1.0f,
         {{-10, -9}, {-5, -9}, {-6, -10}, {-9, -9}, {-8, -10}, {-8, -10}, {-7, -11}, {-5, -9}, {-8, -9}, {-7, -8}}},
        {"brain_gibs", 0.3f,
         {{-24, -24}, {-16, -32}, {-35, -13}, {-17, -17}, {-19, -17}, {-15, -22}, {-15, -18}, {-14, -16}, {-25, -22}}},
        {"sheep_gibs", 1.0f, {{-6, -6}, {-6, -5}, {-7, -7}, {-6, -6}, {-5, -4}, {-4, -5}, {-7, -6}, {-5, -5}}},
        {"furball_debris", 1.0f, {{-18, -38}, {-14, -10}, {-20, -22}, {-49, -25}, {-23, -27}}},
        {"building_debris", 1.0f,
         {{-9, -28}, {-16, -16}, {-12, -16}, {-36, -14}, {-11, -13}, {-11, -21}, {-17, -15}, {-13, -20}, {-13, -22},
          {-13, -28}, {-16, -29}}},
        {"car_debris", 1.0f, {{-12, -12}, {-13, -12}, {-13, -13}, {-12, -20}}},
        {"tank_debris", 1.0f,
         {{-9, -9}, {-8, -8}, {-9, -7}, {-11, -9}, {-8, -7}, {-7, -5}, {-9, -9}, {-7, -10}, {-9, -8}, {-9, -10},
          {-6, -12}}},
        {"robot_debris", 1.0f, {{-11, -16}, {-9, -16}, {-7, -9}, {-8, -9}, {-10, -12}, {-12, -14}}},
        {"saucer_debris", 1.0f,
         {{-32, -48}, {-28, -39}, {-32, -32}, {-16, -28}, {-26, -32}, {-28, -23}, {-40, -20}, {-32, -26}}},
        {"saucer_gold_debris", 1.0f,
         {{-26, -51}, {-30, -36}, {-32, -32}, {-20, -27}, {-28, -36}, {-40, -19}, {-31, -27}}},
        {"laser_turret_debris", 1.0f,
         {{-12, -12}, {-9, -23}, {-9, -18}, {-9, -12}, {-6, -13}, {-10, -11}, {-12, -19}, {-5, -6}}},
        {"terrain_debris_grass", 1.0f, {{-31, -18}, {-24, -22}, {-18, -24}, {-23, -24}}},
        {"terrain_debris_sand", 1.0f, {{-16, -16}, {-32, -16}, {-23, -21}, {-16, -18}}},
        {"terrain_debris_snow", 1.0f, {{-18, -18}, {-18, -18}, {-27, -18}, {-28, -25}}},
        {"water_floating_01", 1.0f, {{-60, -53}}},
    }};
    return rows;
}

// Folds every slot of the list with its own hotspot.
void FoldEach(Renderer& r, std::vector<const Slice*>& frames, const std::vector<Vector2>& hotspots)
{
    // Stops at the shorter list, so frames without a hotspot stay unfolded and extra hotspots are
    // ignored.
    for (size_t i = 0; i < frames.size() && i < hotspots.size(); ++i) {
        frames[i] = r.foldHotspot(frames[i], hotspots[i]);
    }
}

void FoldAll(Renderer& r, std::vector<const Slice*>& frames, Vector2 hotspot)
{
    // Every frame gets the same hotspot.
    for (const Slice*& frame : frames) {
        frame = r.foldHotspot(frame, hotspot);
    }
}

} // namespace

// ============================================================== CATALOGUE

void Renderer::load()
{
    // Order matters: every picture and frame list must be set before foldHotspots replaces them
    // with their folded copies.
    setPictures();
    setShadowBlobs();
    loadDebris();
    setFramesAndComics();
    foldHotspots();
}

// The effect and actor pictures, the teleport and muzzle flash hotspots and
// the checkpoint, fur ball and rank frames.
void Renderer::setPictures()
{
    bullet_hole_1 = &Slices::fx::bullet_hole_1;
    bullet_debris_1 = &Slices::fx::bullet_debris_1;
    explosions = {&Slices::fx::explosion_01_boom, &Slices::fx::explosion_02_crash, &Slices::fx::explosion_03_bang,
                  &Slices::fx::explosion_04_destroy, &Slices::fx::explosion_05_splat};
    smoke04 = &Slices::fx::smoke04;
    smoke04white = &Slices::fx::smoke04white;
    white16 = &Slices::ui::white16;
    water_circle_1 = &Slices::fx::water_circle_1;

    // These legacy pictures are stored raw here; foldHotspots swaps several of them for folded
    // copies.
    laserShot = &Slices::legacy::laser_shot_frame_0;
    crate = &Slices::legacy::crate_frame_0;
    iconGrenade = &Slices::redo::icon_grenade;
    bullet = &Slices::redo::bullet;
    bulletBlob = &Slices::redo::bullet_blob;
    saucers = {&Slices::legacy::saucer_frame_0, &Slices::legacy::saucer_wreck_frame_0,
               &Slices::legacy::saucer_gold_frame_0, &Slices::legacy::saucer_gold_wreck_frame_0};
    raft = &Slices::legacy::raft_frame_0;
    laserTurrets = {&Slices::legacy::laser_turret_frame_0, &Slices::legacy::laser_turret_frame_1};
    bulbs = {&Slices::legacy::bulb_frame_0, &Slices::legacy::bulb_frame_1};
    mineIndicator = &Slices::legacy::mine_indicator_frame_0;
    recruitBlue = &Slices::legacy::recruit_blue_frame_0;
    board = &Slices::legacy::board_frame_0;

    teleportFrames = LegacyFrames("teleport", 13);
    // Filled to 13 first, so both fill ranges below lie inside the vector. Frames 0 to 4 anchor at
    // (-48, -52), frames 5 to 9 at (-48, -51), and frames 10 to 12 at (-48, -49).
    teleportHotspots.assign(13, {-48, -52});
    std::fill(teleportHotspots.begin() + 5, teleportHotspots.begin() + 10, Vector2{-48, -51});
    std::fill(teleportHotspots.begin() + 10, teleportHotspots.end(), Vector2{-48, -49});
    checkpointFrames = LegacyFrames("pathmark", 14);
    furBallFrames = LegacyFrames("furball", 4);
    muzzleFlashFrames = LegacyFrames("muzzle_flash", 4);
    // One hotspot per muzzle flash frame, consumed by FoldEach in foldHotspots.
    muzzleFlashHotspots = {{-16, -27}, {-16, -27}, {-15, -27}, {-16, -27}};
    rankFrames = LegacyFrames("ranks", 7);
    sonicBoom = &Slices::legacy::sonic_boom_frame_0;
    acidSpitProjectile = &Slices::legacy::acid_spit_projectile_frame_0;
    raindrop = &Slices::legacy::raindrop_frame_0;
    snowflake = &Slices::legacy::snowflake_frame_0;
}

void Renderer::setShadowBlobs()
{
    using namespace Slices::legacy;
    // Each blob pairs a raw slice with an extra scale. For example, the tank's shadow is stretched
    // 1.7 in x and 2.6 in y.
    blobRecruit = {&blob_recruit_frame_0, {1.5f, 1.5f}};
    blobAlien = {&blob_alien_frame_0, {1.2f, 1.1f}};
    blobSheep = {&blob_sheep_frame_0, {1.5f, 1.5f}};
    blobRobot = {&blob_robot_frame_0, {2.0f, 2.0f}};
    blobBrain = {&blob_brain_frame_0, {1.0f, 1.0f}};
    blobVehicle = {&blob_vehicle_frame_0, {1.8f, 1.9f}};
    blobTank = {&blob_tank_frame_0, {1.7f, 2.6f}};
    blobRocket = {&blob_rocket_frame_0, {1.0f, 1.0f}};
    blobPlane = {&blob_plane_frame_0, {1.0f, 1.0f}};
    blobTombstone = {&blob_tombstone_frame_0, {1.5f, 1.5f}};
    blobGrenade = {&blob_grenade_frame_0, {1.0f, 1.0f}};
    blobLaser = {&blob_laser_frame_0, {0.6f, 0.6f}};
    blobDebris = {&blob_debris_frame_0, {0.7f, 0.9f}};
}

void Renderer::loadDebris()
{
    const std::array<DebrisRow, DebrisKindCount>& rows = DebrisRows();
    // The frame count comes from the hotspot count. Frames and hotspots are stored raw and folded
    // later in foldHotspots.
    for (size_t k = 0; k < rows.size(); ++k) {
        debris[k].frames = LegacyFrames(rows[k].picture, static_cast<int>(rows[k].hotspots.size()));
        debris[k].hotspots = rows[k].hotspots;
        debris[k].scale = rows[k].scale;
    }
}

// The water splashes, brain frames, comic frames, sprays and splatters.
void Renderer::setFramesAndComics()
{
    using namespace Slices::legacy;
    waterSplashes = {&water_splash_recruit_frame_0, &water_splash_recruit_frame_1};
    const std::vector<const Slice*> brain = LegacyFrames("brain", 16);
    for (size_t d = 0; d < brainFrames.size(); ++d) {
        // Example: direction 0 takes picture 8, direction 8 takes picture 0, and direction 15
        // takes picture 7.
        brainFrames[d] = brain[(d + 8) % 16];  // the pictures start facing down
    }

    bubble_out_frame_0 = &Slices::legacy::bubble_out_frame_0;
    bubble_inside_frame_0 = &Slices::legacy::bubble_inside_frame_0;
    bubble_bottom_frame_0 = &Slices::legacy::bubble_bottom_frame_0;
    bubble_left_bottom_frame_0 = &Slices::legacy::bubble_left_bottom_frame_0;
    bubble_left_frame_0 = &Slices::legacy::bubble_left_frame_0;
    bubble_left_top_frame_0 = &Slices::legacy::bubble_left_top_frame_0;
    bubble_top_frame_0 = &Slices::legacy::bubble_top_frame_0;
    bubble_right_top_frame_0 = &Slices::legacy::bubble_right_top_frame_0;
    bubble_right_frame_0 = &Slices::legacy::bubble_right_frame_0;
    bubble_right_bottom_frame_0 = &Slices::legacy::bubble_right_bottom_frame_0;

    caption_inside_frame_0 = &Slices::legacy::caption_inside_frame_0;
    caption_bottom_frame_0 = &Slices::legacy::caption_bottom_frame_0;
    caption_left_bottom_frame_0 = &Slices::legacy::caption_left_bottom_frame_0;
    caption_left_frame_0 = &Slices::legacy::caption_left_frame_0;
    caption_left_top_frame_0 = &Slices::legacy::caption_left_top_frame_0;
    caption_top_frame_0 = &Slices::legacy::caption_top_frame_0;
    caption_right_top_frame_0 = &Slices::legacy::caption_right_top_frame_0;
    caption_right_frame_0 = &Slices::legacy::caption_right_frame_0;
    caption_right_bottom_frame_0 = &Slices::legacy::caption_right_bottom_frame_0;

    // Taken straight from the generated arrays; nothing folds them later.
    bulletSprayFrames.assign(std::begin(Slices::fx::bullet_spray), std::end(Slices::fx::bullet_spray));
    bloodSplatterFrames.assign(std::begin(Slices::fx::blood_splatter_big), std::end(Slices::fx::blood_splatter_big));
}

// ============================================================== FOLDING

// The Variants first, so that their anchors win for every shared picture.
void Renderer::foldHotspots()
{
    for (int v = 0; v < VariantCount; ++v) {
        const Variant variant = static_cast<Variant>(v);
        const Slice* slice = VariantSlice(variant);
        const bool cloud = variant == Variant::Cloud1 || variant == Variant::Cloud2;
        // Each other Variant folds with its own hotspot. A null VariantSlice stays null, since
        // foldHotspot passes null through.
        variantSlices[static_cast<size_t>(v)] = cloud ? slice : foldHotspot(slice, VariantHotspot(variant));
    }

    // Blobs, saucers and splashes get no hotspot of their own. folded() takes the copy a Variant
    // fold made for the same picture, or leaves the raw slice when there is none.
    for (ShadowBlob* blob : {&blobRecruit, &blobAlien, &blobSheep, &blobRobot, &blobBrain, &blobVehicle, &blobTank,
                             &blobRocket, &blobPlane, &blobTombstone, &blobGrenade, &blobLaser, &blobDebris}) {
        blob->slice = folded(blob->slice);
    }
    for (const Slice*& saucer : saucers) {
        saucer = folded(saucer);
    }
    for (const Slice*& splash : waterSplashes) {
        splash = folded(splash);
    }

    // These fold with the per-frame hotspots from the load steps. A picture that a Variant already
    // folded keeps that earlier anchor.
    for (DebrisFrames& set : debris) {
        FoldEach(*this, set.frames, set.hotspots);
    }
    FoldEach(*this, teleportFrames, teleportHotspots);
    FoldEach(*this, muzzleFlashFrames, muzzleFlashHotspots);
    FoldAll(*this, checkpointFrames, {-16, -16});

    // These lists are looked up and folded in the same step, so they are filled only here.
    boardPictures = LegacyFrames("board_pictures", 11);
    FoldEach(*this, boardPictures,
             {{-43, -36}, {-40, -36}, {-38, -34}, {-32, -32}, {-32, -31}, {-38, -36}, {-48, -39}, {-51, -37},
              {-48, -33}, {-48, -41}, {-25, -37}});
    whiteSmokeFrames = LegacyFrames("teleport_smoke", 3);
    FoldEach(*this, whiteSmokeFrames, {{-20, -19}, {-21, -21}, {-22, -23}});
    acidSplashFrames = LegacyFrames("acid_spit", 6);
    FoldEach(*this, acidSplashFrames, {{-7, -6}, {-8, -6}, {-10, -9}, {-5, -8}, {-8, -7}, {-7, -6}});

    // The result replaces the field, so drawing code only ever sees the copy.
    sonicBoom = foldHotspot(sonicBoom, {-81, -81});
    board = foldHotspot(board, {-203, -52});
    recruitBlue = foldHotspot(recruitBlue, {-17, -31});
    laserTurrets[0] = foldHotspot(laserTurrets[0], {-80, -18});
    laserTurrets[1] = foldHotspot(laserTurrets[1], {-80, -12});
    bulbs[0] = foldHotspot(bulbs[0], {-42, -28});
    bulbs[1] = foldHotspot(bulbs[1], {-43, -28});
    raft = foldHotspot(raft, {-55, -12});
    mineIndicator = foldHotspot(mineIndicator, {-15, -10});
    rainbow = foldHotspot(&Slices::legacy::rainbow_frame_0, {-96, 0});

    // The pickups look these up through folded().
    crate = foldHotspot(crate, {-42, -23});
    // The return value is dropped, and the copy stays in foldedSlices under the source slice.
    foldHotspot(&Slices::legacy::money_frame_0, {-32, -16});
    foldHotspot(&Slices::legacy::hint_frame_0, {-34, -21});
    foldHotspot(&Slices::legacy::rank_boost_frame_0, {-23, -26});
    // All four pill frames share one anchor.
    for (const Slice* pills : LegacyFrames("pills", 4)) {
        foldHotspot(pills, {-24, -16});
    }
}

const Slice* Renderer::foldHotspot(const Slice* slice, Vector2 hotspot)
{
    // copies holds the copies' own addresses, which is how a folded slice is told apart from a
    // source one.
    if (slice == nullptr || copies.count(slice) != 0) {
        return slice;
    }
    // try_emplace copies the source only when no copy exists, so the first hotspot wins. The map's
    // nodes do not move on rehash, which keeps the returned addresses valid.
    const auto [it, made] = foldedSlices.try_emplace(slice, *slice);
    if (made) {
        // Example: hotspot (-16.5, -27) rounds to (-17, -27), so trimX grows by -17 and trimY by
        // -27.
        it->second.trimX += static_cast<int32_t>(std::lround(hotspot.x));
        it->second.trimY += static_cast<int32_t>(std::lround(hotspot.y));
        copies.insert(&it->second);
    }
    return &it->second;
}

const Slice* Renderer::folded(const Slice* slice) const
{
    // Never creates a copy. A copy's own address is not a key, so it maps to itself.
    const auto it = foldedSlices.find(slice);
    return it == foldedSlices.end() ? slice : &it->second;
}

void Renderer::foldAnimations()
{
    // A slice shared by several frames is folded once, with the first frame's offset, and a slice
    // that load already folded keeps that anchor.
    for (Animation* animation :
         {&Animations::alienStand, &Animations::alienWalk, &Animations::recruitStand, &Animations::recruitWalk,
          &Animations::recruitWade, &Animations::recruitWadeStand, &Animations::recruitSwim, &Animations::robotStand,
          &Animations::robotWalk, &Animations::sheepStand, &Animations::sheepWalk, &Animations::tombstone1,
          &Animations::tombstone2, &Animations::grenade, &Animations::car01, &Animations::car02, &Animations::tank,
          &Animations::tankTurret, &Animations::rocket}) {
        for (Animation::Sequence& sequence : animation->sequences) {
            for (Animation::Sequence::Frame& frame : sequence.frames) {
                frame.slice = foldHotspot(frame.slice, frame.offset);
            }
        }
    }
}

int Renderer::debrisFrameCount(DebrisKind kind) const
{
    // A kind outside the array gives 0 frames instead of an out-of-range index.
    const auto k = static_cast<size_t>(kind);
    return k < debris.size() ? static_cast<int>(debris[k].frames.size()) : 0;
}

int Renderer::bulletHoleFrames(BulletHoleType type) const
{
    // At least one, so that callers may take a remainder before loading.
    return type == BulletHoleType::Acid ? std::max(1, static_cast<int>(acidSplashFrames.size())) : 1;
}

const Slice* Renderer::cloudSlice(Variant v, bool shadow) const
{
    // Cloud1 uses frames 0 and 1 and Cloud2 frames 2 and 3, the odd frame when shadow is asked
    // for; any other Variant gets null.
    if (v == Variant::Cloud1) {
        return shadow ? &Slices::legacy::cloud_frame_1 : &Slices::legacy::cloud_frame_0;
    }
    if (v == Variant::Cloud2) {
        return shadow ? &Slices::legacy::cloud_frame_3 : &Slices::legacy::cloud_frame_2;
    }
    return nullptr;
}
