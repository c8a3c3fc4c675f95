/*
 * Runs a separate Game on a fixed level behind the menus and keeps a camera on one sheep. load
 * finds the level by file name, builds the tilemap, map and actors, picks the first sheep and adds
 * a watcher actor. update loads on first use, steps the game and moves the camera; render draws
 * the map, actors and effects only once loading has been attempted. The watcher forwards actor
 * removals, so followed is cleared when its actor leaves the game.
 */
#include "Game/Missions/MenuBackground.h"

#include <memory>

#include "Common/Canvas.h"
#include "Common/Log.h"
#include "Game/Body.h"
#include "Game/Engine.h"
#include "Game/LevelLoader.h"
#include "Game/Renderer.h"

MenuBackground menuBackground;

// Tells the background when an actor leaves its game, so that the camera
// never follows a deleted actor. It neither thinks nor draws.
class MenuBackgroundWatch : public Actor {
public:
    explicit MenuBackgroundWatch(MenuBackground& owner_) : owner(owner_) {}
    float think() override { return -1.0f; }
    void render() override {}
    void actorRemoved(Actor* actor) override { owner.actorRemoved(actor); }

private:
    MenuBackground& owner;
};

MenuBackground::MenuBackground() : camera(engine.input)
{
    // The camera tracks this fixed pointer position rather than the real mouse.
    camera.mouse = FakeMouse;
}

void MenuBackground::actorRemoved(Actor* actor)
{
    if (actor == followed) followed = nullptr;
}

void MenuBackground::load()
{
    // loaded is set before the lookup, so a missing level is reported once and never looked for
    // again.
    if (loaded) return;
    loaded = true;
    int index = -1;
    for (int i = 0; i < getLevelDataCount() && index < 0; ++i)
        if (getLevelData(i).fileName == levelName) index = i;
    if (index < 0) {
        Log::error("No '{}' level to idle behind the menus.", levelName);
        return;
    }
    level = getLevelData(index);
    game.tilemap.create(level.size, level.tileSize, level.tiles);
    game.map.size = level.playableSize;
    game.levelIndex = index;
    LoadLevelActors(game, level, roster);
    game.map.buildSearchNodes();

    // Only the first sheep in actor order is followed; with no sheep the camera keeps its default
    // target.
    for (const auto& actor : game.actors) {
        if (actor->actorType() == ActorType::Sheep) {
            followed = actor.get();
            break;
        }
    }
    // The watcher stays in the game so that every later removal reaches actorRemoved.
    game.addActor(std::make_unique<MenuBackgroundWatch>(*this));

    camera.worldSize = level.playableSize;
    if (followed && followed->getBody()) camera.target = followed->getBody()->getPosition();
}

void MenuBackground::update(Vector2 screen)
{
    if (!loaded) load();
    game.update();
    camera.viewSize = screen;
    // The target is refreshed every step, so the camera keeps up with the sheep as it moves.
    if (followed && followed->getBody()) camera.target = followed->getBody()->getPosition();
    camera.updatePosition();
    camera.updateProjectedPosition();
}

void MenuBackground::render(const Screen& screen, SpriteRenderer& sprites)
{
    if (!loaded) return;
    Canvas canvas;
    canvas.offset = -camera.projectedPosition;
    canvas.targetOffset = canvas.offset;
    game.view = canvas.toScreen(screen.size);
    renderer.renderMap(game.tilemap, game.view, Layer::Ground);
    game.render();
    renderer.renderFX(game.fx.records, static_cast<double>(game.timer.time), screen, canvas, sprites);
}
