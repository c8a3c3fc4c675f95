// The level renderer: the catalogue of atlas pictures the game draws with,
// each with its anchor point folded into a private copy of its slice, and
// the drawing functions that turn one thing's state into queued sprites.
//
// Every picture of the catalogue is queued with Anchor::Left | Anchor::Top
// and lands with its anchor on the drawing point, except the ones kept
// unfolded (effects, laser bead, bullet, brain frames, fur ball tufts, rank
// badges, acid projectile, comic frames, sprays and splatters, clouds),
// which are centred or placed with explicit offsets.
//
// Sections (here and in Renderer.cpp, RendererDraw.cpp, RendererFX.cpp):
// CATALOGUE | FOLDING | WORLD DRAWING | SCREEN DRAWING | EFFECTS
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Common/Affine2.h"
#include "Common/Geometry.h"
#include "Common/SpriteRenderer.h"
#include "Common/Vector2.h"
#include "Data/Animations.h"
#include "Data/Slice.h"
#include "Data/Variants.h"
#include "Game/BulletHoleType.h"
#include "Game/BulletType.h"
#include "Game/DebrisKind.h"
#include "Game/Missions/RecruitRank.h"
#include "Game/TombstoneType.h"

struct Canvas;
struct FX;
struct Game;
struct Screen;
struct TextureFont;
class Tilemap;

constexpr int VariantCount = 193;
constexpr int ExplosionSpriteCount = 5;

struct Renderer {
    // The anchors most of its pictures are drawn by.
    static constexpr Anchor TopLeft = Anchor::Left | Anchor::Top;
    static constexpr Anchor Centred = Anchor::CenterX | Anchor::CenterY;
    static constexpr Anchor BottomCentred = Anchor::CenterX | Anchor::Bottom;

    // The drop shadow of one kind of thing.
    struct ShadowBlob {
        const Slice* slice = nullptr;
        Vector2 scale = {1.0f, 1.0f};  // applied to the slice on top of the caller's scale
    };

    // The pictures of one kind of debris.
    struct DebrisFrames {
        std::vector<const Slice*> frames;
        std::vector<Vector2> hotspots;  // one per frame; used when folding
        float scale = 1.0f;             // on top of the caller's scale
    };

    // What a recruit hands over to be drawn.
    struct Recruit {
        Vector2 position;
        bool blue = false;     // the single blue-recruit picture instead of the animation
        bool shallow = false;  // wading
        bool deep = false;     // swimming
        bool moving = false;
        float facing = 0.0f;   // radians, clockwise from up
        float animationTime = 0.0f;  // in frames
    };

    // Set by start-up once the engine has made them; nothing is drawn
    // through a renderer that lacks them.
    SpriteRenderer* sprites = nullptr;  // the engine's main sprite renderer
    TextureFont* comicFont = nullptr;   // bubbles, captions and screen texts
    Vector2 screen = {800.0f, 600.0f};  // the logical screen the weather falls across

    // ============================================================ CATALOGUE

    // Shadow blobs. The laser blob also shadows laser shots and acid spit,
    // the debris blob flying debris.
    ShadowBlob blobRecruit, blobAlien, blobSheep, blobRobot, blobBrain, blobVehicle, blobTank, blobRocket,
        blobPlane, blobTombstone, blobGrenade, blobLaser, blobDebris;

    std::array<DebrisFrames, DebrisKindCount> debris;

    // Effects (unfolded).
    const Slice* bullet_hole_1 = nullptr;
    const Slice* bullet_debris_1 = nullptr;
    std::array<const Slice*, ExplosionSpriteCount> explosions{};  // by ExplosionSprite
    const Slice* smoke04 = nullptr;
    const Slice* smoke04white = nullptr;
    // A plain white square (flashes, crosshairs, debug boxes, black backdrops when tinted).
    const Slice* white16 = nullptr;
    const Slice* water_circle_1 = nullptr;

    const Slice* laserShot = nullptr;   // laser shots, the robot's ball, laser fences
    const Slice* crate = nullptr;
    const Slice* iconGrenade = nullptr; // the HUD's grenade
    const Slice* bullet = nullptr;
    const Slice* bulletBlob = nullptr;
    std::array<const Slice*, 4> saucers{};       // golden x 2 + wrecked
    std::array<const Slice*, 2> waterSplashes{}; // around a wading (0) or swimming (1) unit
    std::array<const Slice*, 16> brainFrames{};  // by Direction16
    const Slice* raft = nullptr;
    std::array<const Slice*, 2> laserTurrets{};
    std::array<const Slice*, 2> bulbs{};
    const Slice* mineIndicator = nullptr;
    const Slice* rainbow = nullptr;
    const Slice* recruitBlue = nullptr;
    const Slice* board = nullptr;
    std::vector<const Slice*> boardPictures;
    std::vector<const Slice*> teleportFrames;
    std::vector<Vector2> teleportHotspots;
    std::vector<const Slice*> checkpointFrames;
    std::vector<const Slice*> furBallFrames;
    std::vector<const Slice*> muzzleFlashFrames;
    std::vector<Vector2> muzzleFlashHotspots;
    std::vector<const Slice*> rankFrames;        // by RecruitRank
    std::vector<const Slice*> whiteSmokeFrames;
    const Slice* sonicBoom = nullptr;
    const Slice* acidSpitProjectile = nullptr;
    std::vector<const Slice*> acidSplashFrames;
    const Slice* raindrop = nullptr;   // weather (unfolded)
    const Slice* snowflake = nullptr;

    // Speech bubble pieces.
    const Slice* bubble_out_frame_0 = nullptr;  // tail and the left part of the bottom border
    const Slice* bubble_inside_frame_0 = nullptr;
    const Slice* bubble_bottom_frame_0 = nullptr;
    const Slice* bubble_left_bottom_frame_0 = nullptr;
    const Slice* bubble_left_frame_0 = nullptr;
    const Slice* bubble_left_top_frame_0 = nullptr;
    const Slice* bubble_top_frame_0 = nullptr;
    const Slice* bubble_right_top_frame_0 = nullptr;
    const Slice* bubble_right_frame_0 = nullptr;
    const Slice* bubble_right_bottom_frame_0 = nullptr;

    // Caption box pieces.
    const Slice* caption_inside_frame_0 = nullptr;
    const Slice* caption_bottom_frame_0 = nullptr;
    const Slice* caption_left_bottom_frame_0 = nullptr;
    const Slice* caption_left_frame_0 = nullptr;
    const Slice* caption_left_top_frame_0 = nullptr;
    const Slice* caption_top_frame_0 = nullptr;
    const Slice* caption_right_top_frame_0 = nullptr;
    const Slice* caption_right_frame_0 = nullptr;
    const Slice* caption_right_bottom_frame_0 = nullptr;

    std::vector<const Slice*> bulletSprayFrames;
    std::vector<const Slice*> bloodSplatterFrames;

    // The folded copy of each source slice; the copies' addresses stay valid
    // for the life of the renderer.
    std::unordered_map<const Slice*, Slice> foldedSlices;
    // Folded copy of each Variant's picture (the clouds unfolded); null for
    // a Variant without one.
    std::array<const Slice*, VariantCount> variantSlices{};

    // Fills the whole catalogue. Called once at start-up, after the atlas;
    // loading again gives the same catalogue.
    void load();

    // ============================================================ FOLDING

    // The folded copy of the slice, made now with the hotspot (taken to the
    // nearest integer) unless it exists; a later request with any hotspot
    // gets the existing copy. Null for null; a folded copy is returned as it
    // is, so folding twice never moves a picture twice.
    const Slice* foldHotspot(const Slice* slice, Vector2 hotspot);
    // The folded copy of the slice if there is one, else the slice.
    const Slice* folded(const Slice* slice) const;
    // Folds every frame of every animation with its offset and stores the
    // copy back into the frame. Start-up calls it once after load.
    void foldAnimations();

    int debrisFrameCount(DebrisKind kind) const;
    // The number of pictures a bullet hole of the type picks from.
    int bulletHoleFrames(BulletHoleType type) const;
    const Slice* cloudSlice(Variant v, bool shadow) const;

    // ============================================================ WORLD DRAWING
    // `view` maps world to screen; p is the thing's position.

    void drawStaticSprite(const Affine2& view, Vector2 p, const Slice* slice, Layer layer, float scale, float alpha,
                          Vector2 offset) const;
    void drawShadowBlob(const Affine2& view, Vector2 p, const ShadowBlob& blob, float alpha, float scale,
                        Layer layer) const;
    void drawDebris(const Affine2& view, Vector2 p, DebrisKind kind, int frame, float scale, Layer layer,
                    float alpha) const;
    void drawVariantSprite(const Affine2& view, Vector2 p, Variant v, Layer layer, float scale, float alpha) const;
    void drawAnimatedSprite(const Affine2& view, Vector2 p, const Animation& anim, float facing, float frameTime,
                            Layer layer, float alpha) const;
    // The frame drawAnimatedSprite shows; null when the animation has none.
    static const Animation::Sequence::Frame* pickFrame(const Animation& anim, float facing, float frameTime);
    static const Animation& pickPlayerAnimation(bool shallow, bool deep, bool moving, float);

    void drawBullet(const Affine2& view, Vector2 p, BulletType type, float time) const;
    void drawLaserBead(const Affine2& view, Vector2 p, float time) const;
    void drawSonicBoom(const Affine2& view, Vector2 p, float size, float alpha) const;
    void drawAcidSpit(const Affine2& view, Vector2 p) const;
    void drawBulletHole(const Affine2& view, Vector2 p, BulletHoleType type, int frame, float alpha) const;
    // height: flight height 0 to 1; lift: units of height at 1.
    void drawGrenade(const Affine2& view, Vector2 p, float height, float lift, float time) const;
    void drawTombstone(const Affine2& view, Vector2 p, TombstoneType type, float age) const;
    void drawSaucer(const Affine2& view, Vector2 p, bool golden, bool wrecked) const;
    void drawFurBallTuft(const Affine2& view, Vector2 p, int frame, float scale, int layerOffset) const;
    void drawPlaneShadow(const Affine2& view, Vector2 p, float scale) const;
    void drawCarryIcon(const Affine2& view, Vector2 p, Variant carried, float time) const;
    void drawRank(const Affine2& view, Vector2 p, RecruitRank rank, float scale) const;
    void drawBrain(const Affine2& view, Vector2 p, float facing, float scale) const;
    void drawTeleport(const Affine2& view, Vector2 p, int frame, float scale) const;
    void drawCheckpointMark(const Affine2& view, Vector2 p, int frame) const;
    void drawWaterSplash(const Affine2& view, Vector2 p, bool deep, float alpha) const;
    void drawCloud(const Affine2& view, Vector2 p, Variant v, float height, float alpha) const;
    void drawRainbow(const Affine2& view, Vector2 p, float size) const;
    // The two floats do not change the drawing.
    void renderRecruit(const Affine2& view, float, float, const Recruit& r) const;
    // Every tile of the map on the layer; cells the grid or the tile table
    // lacks are skipped.
    void renderMap(const Tilemap& map, const Affine2& view, Layer layer) const;

    // ============================================================ SCREEN DRAWING
    // Logical screen units unless given a view.

    void drawWeather(const Game& game, bool rain, int count) const;
    void renderGrenadeCount(int count) const;
    // The first float does not change the drawing.
    void renderCrosshairs(const Affine2& view, float, Vector2 p, float gap) const;
    void drawDebugBox(const Affine2& view, Vector2 p, Box box, Color color) const;

    // ============================================================ EFFECTS

    // Every record of the list as its age makes it look.
    void renderFX(const std::vector<FX>& fx, double now, const Screen& screen, Canvas& canvas,
                  SpriteRenderer& target) const;

private:
    std::unordered_set<const Slice*> copies;  // addresses of the folded copies

    void setPictures();
    void setShadowBlobs();
    void loadDebris();
    void setFramesAndComics();
    void foldHotspots();
    void queue(const Affine2& transform, const Slice* slice, Layer layer, Color color,
               Anchor anchor = Anchor::Left | Anchor::Top) const;
};

// White with alpha int(alpha x 255), alpha taken to 0 .. 1.
Color White(float alpha);

extern Renderer renderer;
