// The live level behind the main menu and the campaign map: the built-in
// "menu.xml" loaded into a Game of its own, run while the menus show, and
// filmed by a camera that follows its first sheep.
#pragma once

#include <string_view>

#include "Data/LevelData.h"
#include "Game/Camera.h"
#include "Game/Game.h"
#include "Game/Missions/CampaignRoster.h"

class Actor;
struct Screen;
struct SpriteRenderer;

class MenuBackground {
public:
    static constexpr std::string_view LevelName = "menu.xml";
    static constexpr Vector2 FakeMouse = {700.0f, 620.0f};

    std::string_view levelName = LevelName;  // the built-in level it plays
    Game game;
    LevelData level;
    CampaignRoster roster;  // the level has no player starts; no identity is drawn
    CameraTargetTrackFakeMouse camera;
    Actor* followed = nullptr;  // the first sheep; dropped when it leaves the game
    bool loaded = false;

    MenuBackground();
    MenuBackground(const MenuBackground&) = delete;
    MenuBackground& operator=(const MenuBackground&) = delete;

    // Loads "menu.xml" once; later calls do nothing. Without such a level it
    // says so on standard error and stays an empty game.
    void load();
    // Loads on first use, then advances the game and its camera.
    void update(Vector2 screen);
    // Draws the level as the camera sees it.
    void render(const Screen& screen, SpriteRenderer& sprites);

private:
    friend class MenuBackgroundWatch;
    void actorRemoved(Actor* actor);
};

extern MenuBackground menuBackground;
