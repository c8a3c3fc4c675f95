// The frame loop's screens: which one shows, what Escape does on each, the
// music each wants, the level screen's frame and the level's end. Main.cpp
// drives it once per displayed frame; the screens' own drawing and input
// belong to the front end.
#pragma once

#include <cstdint>
#include <string>

#include "Common/Vector2.h"
#include "Game/Missions/ComicCaption.h"
#include "Game/Missions/Music.h"

struct AudioSubmix;
struct Engine;
struct Input;
enum class KeyCode : uint8_t;

enum class ScreenState : int32_t {
    MainMenu = 0,
    CampaignMap = 1,
    Level = 2,
    AbortPrompt = 3,
    Credits = 4,
    CampaignCompleted = 5,
    MissionObjectives = 6,
    MissionEnd = 7,
};

extern ScreenState screen;    // the screen shown
extern ScreenState previous;  // the screen of the last frame
// The click that started or resumed a level does not fire; cleared once the
// left button is up.
extern bool swallowMouseUntilRelease;
// The cameras were settled on the squad since the level was loaded.
extern bool cameraSettled;
// Where the cameras were last sent (the squad's centroid).
extern Vector2 target;
// The three level cameras' indices in `cameras`.
extern int cameraTargetTrack;
extern int cameraManual;
extern int cameraFreeLook;
// The debug controls hint, toggled by the debug key Y.
extern ComicCaption hint;
extern ComicCaption skipPrompt;
extern ComicCaption objectivesOverlay;
// The title of the hovered level on the campaign map.
extern ComicCaption mapCaption;
extern std::string objectivesOverlayText;
// "Press any key to continue." under the campaign completed picture.
extern ComicCaption continuePrompt;

// The three level cameras: target-track (current), manual and free-look.
void InitCameras();

// The music the screen wants this frame: a track to play, or none (stop).
bool ScreenMusic(ScreenState state, MusicTrack& track);

// Escape, by screen.
void OnEscape(float now);

// The level's own sound stops while the abort prompt asks: the "master"
// and "music" submixes pause, and "game" too, since a paused root does not
// hold its children back.
void PauseForAbortPrompt(Engine& e);
void ResumeFromAbortPrompt(Engine& e);
// Stops the looping voices of the submix (engines, ambience, rivers) and
// leaves the others to end; the handles their actors hold read as stopped.
void StopLoopingSounds(AudioSubmix& submix);
// Shows the screen. Leaving the level for a screen that does not show it
// (the map, the menu, the campaign completed screen) stops its looping
// sounds, which would otherwise play on over that screen.
void ShowScreen(ScreenState next);

// The level screen: controls, the game's steps, the level's end, cameras
// and drawing (with the HUD), in that order.
void LevelFrame(float now);
// Draws the played level as it stands: map, actors, overlays, effects.
void RenderLevel();
// The abort prompt and the mission end show the level frozen under a
// picture of their own that changes only with their answer. While the
// level is still, their frame need not be drawn again: set while the back
// buffer's image holds the screen's last frame, and those screens then draw
// nothing and the frame loop copies that picture into the window.
extern bool frozenFrameKept;
bool ShowsFrozenLevel(ScreenState state);
// Whether the frozen level looks the same in every frame: no rank badge
// pulses or is about to.
bool FrozenLevelStill();
// The main menu over the menu background: Play opens the campaign map,
// Credits the credits, Quit ends the program.
void MainMenuFrame(float now);
// The campaign map over the menu background: the close button back to the
// menu, the hovered level's title, and the markers entering their levels.
void CampaignMapFrame(float now);
// The frame's steps before the screen runs: the music the screen wants,
// Escape by screen (the debug keys on the level in debug mode), the
// interface reset when the screen changed, speech hidden over the frozen
// level.
void StartScreenFrame(float now);
// The current screen's frame, drawing into the open off-screen pass.
void RunScreen(float now);

// A key-down of this frame that is no repeat.
bool KeyPressed(const Input& input, KeyCode key);
// Any key for the screens that wait for one: a key-down of this frame that
// is no repeat and none of the modifier and menu keys. Escape is none: it
// has its own effect on every screen, which already acted on it (Escape on
// the campaign completed screen opens the credits; were it also their "any
// key", the same press would leave them at once).
bool AnyKeyPressed(const Input& input);
// The level the campaign map marks as next: the first level after the last
// finished one, unless that is finished too; empty when there is none.
std::string NextMapLevelName();
