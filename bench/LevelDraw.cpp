// Drawing the busiest level's visible screen into the sprite passes: the
// tile map, a sprite for every object in view that a drawing function can
// show (units, enemies, vehicles, props, pads, pickups), a fire fight's
// effects and the HUD, queued through the renderer and then sorted and laid
// out as vertices. No GPU. The frame_percent counter is the CPU time of one
// such frame as a percentage of a 16.7 ms frame (the library prints it with
// a seconds suffix, as it does every inverted rate).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "Common/Canvas.h"
#include "Common/Screen.h"
#include "Common/TextureFont.h"
#include "Data/Animations.h"
#include "Data/LevelData.h"
#include "Data/Tileset.h"
#include "Game/FXList.h"
#include "Game/Headless.h"
#include "Game/Renderer.h"
#include "Game/Tilemap.h"
#include "Generated/Fonts.h"

namespace {

constexpr Vector2 View = {800, 600};

struct Busiest {
    int level = 0;
    Vector2 camera;  // top-left of the view
    int objects = 0; // in view
};

bool InView(Vector2 p, Vector2 camera, float margin = 100.0f)
{
    return p.x >= camera.x - margin && p.y >= camera.y - margin && p.x < camera.x + View.x + margin &&
           p.y < camera.y + View.y + margin;
}

// The level and view position with the most objects on screen.
Busiest FindBusiest()
{
    Busiest best;
    for (int i = 0; i < getLevelDataCount(); ++i) {
        const LevelData& level = getLevelData(i);
        const Vector2 room = {std::max(0.0f, level.playableSize.x - View.x), std::max(0.0f, level.playableSize.y - View.y)};
        for (float y = 0.0f; y <= room.y; y += 100.0f)
            for (float x = 0.0f; x <= room.x; x += 100.0f) {
                int count = 0;
                for (const LevelData::Object& o : level.objects)
                    count += InView(o.position, {x, y}) ? 1 : 0;
                if (count > best.objects) best = {i, {x, y}, count};
            }
    }
    return best;
}

// One object as the drawing function of its kind shows it.
void DrawObject(const Renderer& r, const Affine2& view, const LevelData::Object& o, float t)
{
    const Vector2 p = o.position;
    switch (o.type) {
    case Class::PlayerStartMark:
    case Class::RecruitImpostor: {
        Renderer::Recruit recruit;
        recruit.position = p;
        recruit.moving = true;
        recruit.animationTime = t * 10.0f;
        r.renderRecruit(view, 1.0f, t, recruit);
        r.drawRank(view, p, RecruitRank::Sergeant, 1.0f);
        break;
    }
    case Class::Alien:
    case Class::Enemy:
        r.drawAnimatedSprite(view, p, Animations::alienWalk, 1.0f, t * 15.0f, Layer::Objects, 1.0f);
        r.drawShadowBlob(view, p, r.blobAlien, 1.0f, 1.0f, Layer::Shadows);
        break;
    case Class::Sheep:
        r.drawAnimatedSprite(view, p, Animations::sheepWalk, 2.0f, t * 8.0f, Layer::Objects, 1.0f);
        r.drawShadowBlob(view, p, r.blobSheep, 1.0f, 1.0f, Layer::Shadows);
        break;
    case Class::Robot:
        r.drawAnimatedSprite(view, p, Animations::robotWalk, 3.0f, t * 8.0f, Layer::Objects, 1.0f);
        r.drawShadowBlob(view, p, r.blobRobot, 1.0f, 1.0f, Layer::Shadows);
        break;
    case Class::Brain:
        r.drawBrain(view, p, 1.0f, 1.0f);
        r.drawShadowBlob(view, p, r.blobBrain, 1.0f, 1.0f, Layer::Shadows);
        break;
    case Class::Car:
        r.drawAnimatedSprite(view, p, Animations::car01, 0.5f, 0.0f, Layer::Objects, 1.0f);
        r.drawShadowBlob(view, p, r.blobVehicle, 1.0f, 1.0f, Layer::Shadows);
        break;
    case Class::Tank:
        r.drawAnimatedSprite(view, p, Animations::tank, 0.5f, 0.0f, Layer::Objects, 1.0f);
        r.drawAnimatedSprite(view, p, Animations::tankTurret, 1.0f, 0.0f, Layer::Turrets, 1.0f);
        r.drawShadowBlob(view, p, r.blobTank, 1.0f, 1.0f, Layer::Shadows);
        break;
    case Class::Saucer:
        r.drawSaucer(view, p, false, false);
        break;
    case Class::Teleport:
        r.drawTeleport(view, p, int(t * 15.0f) % 13, 1.0f);
        break;
    case Class::CheckpointMark:
        r.drawCheckpointMark(view, p, int(t * 15.0f));
        break;
    case Class::FurBall:
        for (int k = 0; k < 4; ++k) r.drawFurBallTuft(view, {p.x + float(k), p.y}, k, 1.0f, 0);
        break;
    case Class::Cloud:
        r.drawCloud(view, p, o.variant, 0.5f, 1.0f);
        break;
    default:
        if (o.variant != Variant::None) r.drawVariantSprite(view, p, o.variant, Layer::Objects, 1.0f, 1.0f);
        break;
    }
}

// A fire fight in view: shots striking the ground, blood, two explosions
// with their smoke rings, and a smoke puff, at staggered ages.
FXList FireFight(Vector2 camera, double now)
{
    FXList fx;
    for (int i = 0; i < 40; ++i) {
        const Vector2 p = {camera.x + 50.0f + float(i * 17 % 700), camera.y + 60.0f + float(i * 29 % 480)};
        fx.bulletSplash(now - 0.02 * i, p, BulletType::Bullet, Material::Grass);
    }
    for (int i = 0; i < 6; ++i)
        fx.bulletHit(now - 0.05 * i, {camera.x + 300.0f + float(i * 20), camera.y + 250.0f}, {1, 0}, {4, 0},
                     Material::Creature, BloodColor::Green, true);
    fx.explosion(now - 0.3, camera + Vector2{200, 200}, ExplosionSprite::Boom);
    fx.explosion(now - 0.9, camera + Vector2{600, 400}, ExplosionSprite::Bang);
    fx.smoke(now - 1.0, camera + Vector2{400, 300});
    return fx;
}

void BM_LevelScreenIntoSpritePasses(benchmark::State& state)
{
    Renderer r;
    r.load();
    renderer.load();
    renderer.foldAnimations();
    SpriteRenderer sprites;
    ReserveSpritePasses(sprites, {10000, 100, 100});
    TextureFont font = CopyImageFont(font_comic50);
    ReserveSpritePasses(font.renderer, {2000});
    r.sprites = &sprites;
    r.comicFont = &font;

    const Busiest busiest = FindBusiest();
    const LevelData& level = getLevelData(busiest.level);
    Tilemap map(tileset1);
    map.create(level.size, level.tileSize, level.tiles);
    Screen screen;
    screen.update(View, 1.0f, {});
    Canvas canvas;
    canvas.offset = busiest.camera * -1.0f;
    const double now = 100.0;
    const FXList fx = FireFight(busiest.camera, now);

    size_t queued = 0;
    for (auto _ : state) {
        const Affine2 view = canvas.toScreen(screen.size);
        r.renderMap(map, view, Layer::Ground);
        for (const LevelData::Object& o : level.objects)
            if (InView(o.position, busiest.camera)) DrawObject(r, view, o, float(now));
        r.renderFX(fx.records, now, screen, canvas, sprites);
        r.renderGrenadeCount(7);
        queued = sprites.passes[0].queue.size() + font.renderer.passes[0].queue.size();
        benchmark::DoNotOptimize(sprites.passes[0].prepare());
        benchmark::DoNotOptimize(font.renderer.passes[0].prepare());
        sprites.passes[0].queue.clear();
        font.renderer.passes[0].queue.clear();
    }
    state.SetLabel(level.fileName);
    state.counters["objects_in_view"] = double(busiest.objects);
    state.counters["sprites"] = double(queued);
    // CPU seconds per frame as a percentage of a 16.7 ms frame.
    state.counters["frame_percent"] =
        benchmark::Counter(0.0167 / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_LevelScreenIntoSpritePasses)->Unit(benchmark::kMicrosecond);
