// The engine's long-lived objects, gathered in the one global `engine`:
// renderers, fonts, input, the logical screen, the progress store, music and
// the submix tree with its output. Start-up fills them in, shutdown releases
// their GPU objects and the sound; the progress store stays open until the
// process ends.
#pragma once

#include "Common/AudioBackendSokol.h"
#include "Common/AudioMixer.h"
#include "Common/BackBuffer.h"
#include "Common/BoxRenderer.h"
#include "Common/Canvas.h"
#include "Common/CanvasBackground.h"
#include "Common/Event.h"
#include "Common/GUI.h"
#include "Common/Screen.h"
#include "Common/SpriteRenderer.h"
#include "Common/TextureFont.h"
#include "Data/SoundBank.h"
#include "Game/Missions/IdentityDb.h"
#include "Game/Missions/Music.h"
#include "Game/Missions/Preferences.h"
#include "Platform/DebugUI.h"
#include "Platform/Gfx.h"

struct Engine {
    SpriteRenderer sprites;               // the atlas; passes of 10000, 100 and 100 sprites
    Canvas canvas;
    CanvasBackground canvasBackground;
    BackBuffer backBuffer;
    GUI gui;
    TextureFont dinFont;
    TextureFont comicFont;
    Input input;                          // held keys and this frame's events
    BoxRenderer boxes;
    IdentityDb& identityDb = ::identityDb; // the game's one source of identities, not a copy
    Screen screen;
    Preferences preferences;              // the progress store, open from start-up to process exit
    Music music;
    SoundBank* soundBank = &::soundBank;  // the generated bank every submix plays from
    AudioMixer mixer;                     // "master": the root of the submix tree
    AudioSubmix musicSubmix;
    AudioSubmix uiSubmix;
    AudioSubmix gameSubmix;
    AudioBackendSokol audioOutput;
    sg_pass_action swapchainPassAction;
    sgimgui_t gfxInspector;               // the debug interface's GPU-resource inspector

    Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
};

extern Engine engine;

// The swap-chain pass action: colour cleared to opaque black, depth and
// stencil cleared to 0 and not stored.
sg_pass_action SwapchainPassAction();

// Builds the submix tree over the engine's sound bank: "master" with "ui",
// "music" and "game" below it (8, 8, 8 and 64 voices), the limiter on the
// master, the whole tree muted when `mute`. Then points the music player,
// the interface sounds and the game's sound functions at their submixes.
// Call before the mixer is connected to the output: the audio thread must
// find it complete.
void SetUpSubmixTree(Engine& e, bool mute);

// The software renderer compiles a pipeline's shaders at its first drawing,
// tens of milliseconds each. Draws into the current pass, for a screen of
// `size`, one empty sprite (its corners on one point: no pixel, no texel
// read) with each pipeline a screen draws with over a cleared pass (each
// fill of the sprites, the texts), so that the first screen's frame does not
// wait for the compiling.
void WarmUpPipelines(Engine& e, Vector2 size);
