// The game's renderer: the catalogue of atlas pictures the game draws with
// and the engine objects it draws through. It holds, so far, what the comic
// speech bubbles and caption boxes need; the level's pictures (shadows,
// debris, effects, variants) join the catalogue with the level renderer.
#pragma once

#include "Data/Slice.h"

struct SpriteRenderer;
struct TextureFont;

struct Renderer {
    // Set by start-up once the engine has made them; nothing is drawn
    // through a renderer that lacks them.
    SpriteRenderer* sprites = nullptr;  // the engine's main sprite renderer
    TextureFont* comicFont = nullptr;   // bubbles, captions and screen texts

    // A plain white square (flashes, black backdrops when tinted).
    const Slice* white16 = nullptr;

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

    // Fills the catalogue from the atlas slices. Called once at start-up.
    void load();
};

extern Renderer renderer;
