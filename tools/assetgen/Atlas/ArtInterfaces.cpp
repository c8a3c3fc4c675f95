// The interface: the other menu pictures and their buttons, cursors, icons,
// badges, backdrops, the campaign map picture and a few props.
#include "Atlas/ArtMotifs.h"
#include "Atlas/ArtParts.h"
#include "Atlas/Draw.h"

#include <algorithm>
#include <cmath>

namespace AssetGen::Atlas {

namespace {

// Draws the interface pictures of the atlas (menu buttons, cursors, icons, badges, headquarters
// board slides, the campaign map and a few props) from a table of named pictures. DrawInterface is
// the entry point. It answers the ui group with a plain white square, turns away tileset and fx
// entries, and looks up every other entry by picture name in UiPictures. DrawUi then makes a
// canvas of the row's size, seeds its randomness from the entry's name, and passes control to one
// drawing routine by kind. The entry's frame selects the variant, such as a hovered button, lit
// keys, a rank or a digit. Board slides are the exception: they take their size from
// BoardPictureSize by frame and are seeded by frame alone.
enum class Ui { Button, Padding, Title, Cursor, Icon, Digit, Badge, Map, MapScenery, Bar, Board, BoardPicture, Curtain,
                Pickup, Post, Turret, Raft, Plain, Keyboard, Mouse, Floppy, Carpet };

// One row of UiPictures: the picture name matched against entry.picture, the drawing kind, the
// canvas size in pixels, the text used by Button, Title and Pickup kinds, and a base color that
// DrawUi passes through Hex.
struct UiArt {
    const char* picture;
    Ui kind;
    int w, h;
    const char* label;
    uint32_t color;
};

// clang-format off
const UiArt UiPictures[] = {
    {"map", Ui::Map, 800, 600, "", 0x6a8a48},
    {"map_stuff", Ui::MapScenery, 256, 128, "", 0x3f6a2a},
    {"intro_logo", Ui::Title, 480, 160, "MORLICET", 0xd8b040},
    {"mainmenu02_start", Ui::Button, 256, 48, "START", 0x4a6a2a},
    {"mainmenu02_load", Ui::Button, 256, 48, "LOAD", 0x4a6a2a},
    {"mainmenu02_options", Ui::Button, 256, 48, "OPTIONS", 0x4a6a2a},
    {"playmenu_save", Ui::Button, 256, 48, "SAVE", 0x4a6a2a},
    {"playmenu_options", Ui::Button, 256, 48, "OPTIONS", 0x4a6a2a},
    {"playmenu_mainmenu", Ui::Button, 256, 48, "MAIN MENU", 0x4a6a2a},
    {"options_back", Ui::Button, 256, 48, "BACK", 0x4a6a2a},
    {"options_fullscreen_on", Ui::Button, 256, 48, "FULLSCREEN ON", 0x4a6a2a},
    {"options_fullscreen_off", Ui::Button, 256, 48, "FULLSCREEN OFF", 0x4a6a2a},
    {"options_music_on", Ui::Button, 256, 48, "MUSIC ON", 0x4a6a2a},
    {"options_music_off", Ui::Button, 256, 48, "MUSIC OFF", 0x4a6a2a},
    {"options_sound_on", Ui::Button, 256, 48, "SOUND ON", 0x4a6a2a},
    {"options_sound_off", Ui::Button, 256, 48, "SOUND OFF", 0x4a6a2a},
    {"options_padding_left", Ui::Padding, 48, 48, "", 0x3a4a2a},
    {"options_padding_right", Ui::Padding, 48, 48, "", 0x3a4a2a},
    {"save_yes", Ui::Button, 128, 48, "YES", 0x4a6a2a},
    {"save_no", Ui::Button, 128, 48, "NO", 0x6a2a2a},
    {"load_button", Ui::Button, 256, 48, "LOAD", 0x4a6a2a},
    {"loadingbar", Ui::Bar, 400, 24, "", 0x60a040},
    {"list_cursor", Ui::Cursor, 24, 24, "", 0xf0d040},
    {"cursor", Ui::Cursor, 32, 32, "", 0xffffff},
    {"cutscene_curtain_top", Ui::Curtain, 800, 64, "", 0x000000},
    {"cutscene_curtain_bottom", Ui::Curtain, 800, 64, "", 0x000000},
    {"grenade_numbers", Ui::Digit, 24, 32, "", 0xffffff},
    {"ranks", Ui::Badge, 28, 28, "", 0xd8b040},
    {"mouse_icon", Ui::Mouse, 32, 40, "", 0xe0e0e0},
    {"keyboard", Ui::Keyboard, 64, 32, "", 0xd0d0d0},
    {"floppy", Ui::Floppy, 32, 32, "", 0x3050a0},
    {"recording_icon", Ui::Icon, 24, 24, "", 0xe02020},
    {"rounded_corners", Ui::Icon, 16, 16, "", 0x000000},
    {"icon_grenade", Ui::Icon, 32, 32, "", 0x4d5a2a},
    {"icon_grenade_fly", Ui::Icon, 24, 24, "", 0x4d5a2a},
    {"board", Ui::Board, 406, 104, "", 0x8a6038},
    {"board_pictures", Ui::BoardPicture, 96, 82, "", 0xe8e0c8},
    {"money", Ui::Pickup, 64, 34, "$", 0x40a040},
    {"hint", Ui::Pickup, 68, 44, "?", 0x3080e0},
    {"rank_boost", Ui::Pickup, 46, 52, "*", 0xd8b040},
    {"pills", Ui::Pickup, 48, 34, "+", 0xe04040},
    {"mine_indicator", Ui::Icon, 30, 20, "", 0xff3020},
    {"laser_turret", Ui::Turret, 160, 60, "", 0x7a8088},
    {"bulb", Ui::Post, 84, 60, "", 0xf0e060},
    {"raft", Ui::Raft, 110, 64, "", 0x9a7040},
    {"road_line", Ui::Plain, 160, 12, "", 0xf0f0f0},
    {"road_line_vertical", Ui::Plain, 10, 128, "", 0xf0f0f0},
    {"airfield_line", Ui::Plain, 256, 16, "", 0xf0d040},
    {"carpet", Ui::Carpet, 128, 192, "", 0xa02020},
};
// clang-format on

const UiArt* FindUi(const SliceEntry& entry) {
    // Linear search in table order; the first row whose name matches wins, so a later row with the
    // same name would never be reached.
    for (const UiArt& ui : UiPictures)
        if (entry.picture == ui.picture) return &ui;
    // No row for this picture; DrawInterface then reports that it drew nothing.
    return nullptr;
}

// One tree of the campaign map's forests.
void MapTree(cairo_t* cr, double x, double y) { Ball(cr, x, y, 8, 7, Hex(0x3f6a2a), 0.8); }

// Scenery the game lays over the campaign map at (585, 189): a wood and a
// range of hills in the map's own hand, on nothing, so that the map shows
// through. They keep to the two gaps that the paths of both campaigns and
// their markers leave there: the paths run down at x 40 and 170 (picture
// units), and along y 60 with a marker at (138, 62); past x 205 lies the
// map's edge.
void MapScenery(cairo_t* cr, uint32_t seed) {
    // Three hills. For i = 0, 1, 2 they sit at x 74, 91, 108 with feet at y 38, 32, 38 and
    // half-widths 11, 9, 11, so the middle one is smaller and set back.
    for (int i = 0; i < 3; ++i) {  // hills, upper gap
        const double x = 74 + i * 17, y = 38 - (i % 2) * 6, r = 11 - (i % 2) * 2;
        cairo_move_to(cr, x - r, y);
        // The curve runs from the left foot to the right foot with both control points 1.3 r above
        // the foot line; closing the path gives each hill a flat base.
        cairo_curve_to(cr, x - r * 0.5, y - r * 1.3, x + r * 0.5, y - r * 1.3, x + r, y);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0x9a8a5a), x, y - r, x, y, 1.2);
    }
    // Ten trees scatter over x 76 to 142 and y 86 to 114. The x and y draws use indexes i and i +
    // 20, so they never reuse the same random value.
    for (int i = 0; i < 10; ++i)  // a wood, lower gap
        MapTree(cr, 76 + Rand01(seed, i) * 66, 86 + Rand01(seed, i + 20) * 28);
}

// The campaign map: land with rivers, forests and hills, drawn to fill 800 x 600.
void Map(cairo_t* cr, int w, int h, uint32_t seed) {
    // Every pixel is coloured from noise sampled in a 256-unit square scaled to the canvas, so the
    // pattern does not depend on picture size. At 800 x 600, pixel (400, 300) samples (128, 128).
    PaintPixels(cairo_get_target(cr), [&](int x, int y, double& r, double& g, double& b, double& a) {
        const double n = TileFbm(x * 256.0 / w, y * 256.0 / h, seed);
        // Three bands by noise value. Below 0.35 is water, blended between two blues by n / 0.35.
        // From 0.35 to 0.4 is a sandy shore. Above that, land shades from green to hill brown by
        // (n - 0.4) / 0.6, so n = 0.7 gives an even mix.
        Rgb c = n < 0.35 ? Mix(Hex(0x3d6fa0), Hex(0x5a8fc0), n / 0.35)
                         : n < 0.4 ? Hex(0xd8c890) : Mix(Hex(0x6a9a48), Hex(0x9a8a5a), (n - 0.4) / 0.6);
        // Every colour is pulled a quarter of the way toward parchment, which keeps water and land
        // in one muted hand.
        c = Mix(c, Hex(0xe8dcb8), 0.25);  // old paper
        r = c.r, g = c.g, b = c.b, a = 1;
    });
    // Forty trees placed over the whole map. Indexes i and i + 100 keep the x and y draws apart.
    for (int i = 0; i < 40; ++i)  // forests
        MapTree(cr, Rand01(seed, i) * w, Rand01(seed, i + 100) * h);
    // The frame path lies 4 px inside the edge. A 6 px stroke centred on it covers from 1 px to 7
    // px in, so it stays wholly on the canvas.
    RoundRect(cr, 4, 4, w - 8, h - 8, 6);
    SetColor(cr, Hex(0x5a4028));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// The label is drawn twice: first a black copy one pixel down and right as a shadow, then the
// light text over it. At the 48 px button height the text size is 21.6.
void Button(cairo_t* cr, int w, int h, const char* label, Rgb c, bool hot) {
    // hot comes from frame 1 in DrawUi and lightens the button by a factor of 1.35.
    const Rgb base = hot ? Shade(c, 1.35) : c;
    RoundRect(cr, 2, 2, w - 4, h - 4, 8);
    FillShaded(cr, base, 0, 0, 0, h, 2);
    Text(cr, label, w / 2.0 + 1, h / 2.0 + 1, h * 0.45, Hex(0), 0.5);
    Text(cr, label, w / 2.0, h / 2.0, h * 0.45, hot ? Hex(0xfff0a0) : Hex(0xf0f0e0));
}

// A painted line, lying or standing: the levels lay it in pieces, end to
// end and over each other's ends, to make one long line, so the paint is
// the same all along it and reaches both ends; only its long edges are
// worn a little darker.
void PaintedLine(cairo_t* cr, int w, int h, Rgb c) {
    // A square picture counts as lying.
    const bool lying = w >= h;
    const double length = lying ? w : h, across = lying ? h : w;
    cairo_save(cr);
    // For a standing picture the code draws in lying coordinates. Translating by w and then
    // turning a quarter turn maps (x', y') to (w - y', x'). For road_line_vertical (10 x 128) the
    // length of 128 runs down the picture and the 10 px across span x.
    if (!lying) {  // draw it lying: along x, across y
        cairo_translate(cr, w, 0);
        cairo_rotate(cr, Pi / 2);
    }
    // The gradient runs across the line, from light at one long edge to dark at the other, and
    // does not change along its length.
    cairo_pattern_t* paint = cairo_pattern_create_linear(0, 1, 0, across - 1);
    const Rgb light = Shade(c, 1.1), dark = Shade(c, 0.85);
    cairo_pattern_add_color_stop_rgb(paint, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(paint, 1, dark.r, dark.g, dark.b);
    // The fill spans the full length, so overlapping pieces meet without a seam. One pixel stays
    // clear along each long edge.
    cairo_rectangle(cr, 0, 1, length, across - 2);
    cairo_set_source(cr, paint);
    cairo_fill(cr);
    cairo_pattern_destroy(paint);
    // Both edge lines sit on half-pixel rows (1.5 and across - 1.5), so each 1 px stroke covers
    // exactly one pixel row inside the fill.
    for (const double edge : {1.5, across - 1.5}) {
        cairo_move_to(cr, 0, edge);
        cairo_line_to(cr, length, edge);
    }
    SetColor(cr, Shade(c, 0.5), 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Restoring drops the quarter turn and the translation, so the caller's context is left as it
    // was.
    cairo_restore(cr);
}

// The frame number is the digit shown. The character is built as '0' + digit, drawn at 0.8 of the
// height with a half-transparent black shadow under it.
void Digit(cairo_t* cr, int w, int h, int digit) {
    // A two-character buffer: the digit and the terminator Text needs.
    const char text[2] = {static_cast<char>('0' + digit), 0};
    Text(cr, text, w / 2.0 + 1, h / 2.0 + 1, h * 0.8, Hex(0), 0.6);
    Text(cr, text, w / 2.0, h / 2.0, h * 0.8, Hex(0xffffff));
}

// The rank sets the number of chevrons as rank % 4 + 1, and ranks from 4 up add a gold ball at the
// top. Rank 0 gives one chevron, rank 3 gives four, and rank 5 gives two chevrons plus the ball.
void Badge(cairo_t* cr, int w, int h, int rank, Rgb c) {
    RoundRect(cr, 2, 2, w - 4, h - 4, 4);
    FillShaded(cr, Hex(0x3a4a2a), 0, 0, 0, h, 1);
    SetColor(cr, c);
    cairo_set_line_width(cr, 2.5);
    const int chevrons = rank % 4 + 1;
    for (int i = 0; i < chevrons; ++i) {
        // Chevrons stack upward 5 px apart, each with its apex 5 px above its arms. At h = 28 the
        // arms sit at y 22, 17, 12 and 7.
        const double y = h - 6 - i * 5;
        cairo_move_to(cr, 6, y);
        cairo_line_to(cr, w / 2.0, y - 5);
        cairo_line_to(cr, w - 6, y);
    }
    // One stroke draws every chevron path built in the loop.
    cairo_stroke(cr);
    if (rank >= 4) Ball(cr, w / 2.0, 7, 3, 3, Hex(0xffe060), 0.5);
}

// --- The headquarters board and its slides ---

// The board stands centred on its anchor; its cork face leaves the middle
// free for the slide pinned there.
void Board(cairo_t* cr, int w, int h, uint32_t seed) {
    // Two legs, 40 px in from each side, fill the bottom 14 px. The board body stops 10 px above
    // the bottom, so the legs show beneath it.
    for (double legX : {40.0, w - 40.0}) {
        cairo_rectangle(cr, legX - 4, h - 14, 8, 14);
        FillShaded(cr, Hex(0x4a3422), legX - 4, 0, legX + 4, 0, 1);
    }
    RoundRect(cr, 2, 2, w - 4, h - 12, 6);
    FillShaded(cr, Hex(0x5a3e26), 0, 0, 0, h, 2);
    // The cork face is inset 9 px and ends at h - 17, inside the wooden frame.
    cairo_rectangle(cr, 9, 9, w - 18, h - 26);
    FillShaded(cr, Hex(0xc49a62), 0, 9, 0, h - 17, 1);
    // 260 small dark dots over the cork. Indexes i and i + 300 keep the x and y draws apart.
    for (int i = 0; i < 260; ++i) {  // cork grain
        Ellipse(cr, 10 + Rand01(seed, i) * (w - 20), 10 + Rand01(seed, i + 300) * (h - 28), 0.8, 0.8);
        SetColor(cr, Hex(0x7a5a34), 0.5);
        cairo_fill(cr);
    }
    // Draws one tilted paper sheet: a shadow offset 2 px at 25% black, then the paper. It returns
    // with the context still saved and the origin moved to the sheet's top-left corner, so the
    // caller draws its content in sheet coordinates and must call cairo_restore afterwards.
    const auto sheet = [&](double x, double y, double sw, double sh, double tilt) {
        cairo_save(cr);
        cairo_translate(cr, x + sw / 2, y + sh / 2);
        cairo_rotate(cr, tilt);
        cairo_rectangle(cr, -sw / 2 + 2, -sh / 2 + 2, sw, sh);
        SetColor(cr, Hex(0), 0.25);
        cairo_fill(cr);
        cairo_rectangle(cr, -sw / 2, -sh / 2, sw, sh);
        SetColor(cr, Hex(0xf4efe2));
        cairo_fill(cr);
        cairo_translate(cr, -sw / 2, -sh / 2);
    };
    // Left: the map of the front with the squad's route.
    sheet(20, 14, 112, 66, -0.03);
    // Hills along the sheet, drawn in sheet coordinates with a fixed seed of 7, so they do not
    // change with the entry's name.
    Hills(cr, 4, 108, 40, 10, 62, Hex(0x8cb070), 7);
    cairo_move_to(cr, 4, 26);
    cairo_curve_to(cr, 30, 40, 60, 14, 108, 30);
    SetColor(cr, Hex(0x6aa0d0));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, 12, 54);
    cairo_curve_to(cr, 40, 44, 60, 56, 92, 18);
    SetColor(cr, Hex(0xc02820));
    cairo_set_line_width(cr, 1.5);
    const double dash[] = {4, 3};
    // Dashes of 4 px on and 3 px off for the route. The dash is cleared right after the stroke so
    // later strokes are solid.
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    Text(cr, "X", 94, 16, 12, Hex(0xc02820));
    // Ends the left sheet's saved state. The pin after it is drawn in board coordinates and is not
    // tilted.
    cairo_restore(cr);
    Ball(cr, 76, 16, 3, 3, Hex(0xd83020), 0.5);
    // Right: a chart of saucers shot down and a typed order.
    sheet(278, 14, 108, 66, 0.04);
    for (int bar = 0; bar < 5; ++bar) {
        // Bars rise from left to right: bar 0 is 8 to 12 px tall and bar 4 is 36 to 40 px, all
        // standing on the baseline at y 50.
        const double bh = 8 + bar * 7 + 4 * Rand01(seed, bar);
        cairo_rectangle(cr, 10 + bar * 13, 50 - bh, 9, bh);
        SetColor(cr, Hex(0x3a7a3a));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 8, 50.5);
    cairo_line_to(cr, 76, 50.5);
    SetColor(cr, Hex(0x303030));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int line = 0; line < 5; ++line) {
        cairo_move_to(cr, 80, 12 + line * 9);
        cairo_line_to(cr, 80 + 20 * (0.5 + 0.5 * Rand01(seed, 40 + line)), 12 + line * 9);
    }
    SetColor(cr, Hex(0x505050));
    cairo_stroke(cr);
    // Ends the right sheet's saved state, paired with the save inside sheet.
    cairo_restore(cr);
    Ball(cr, 332, 15, 3, 3, Hex(0x3050c0), 0.5);
}

// Each slide is centred on the board's anchor.
constexpr int BoardPictureCount = 11;
// Width and height of each slide, indexed by frame. BoardPictureCount must match the number of
// rows here.
constexpr int BoardPictureSize[BoardPictureCount][2] = {{86, 72}, {80, 72}, {76, 68}, {64, 64}, {64, 62}, {76, 72},
                                                        {96, 78}, {102, 74}, {96, 66}, {96, 82}, {50, 74}};

// A zigzag bolt with its top at (x, y) and its lowest tip at y + s; every point scales with s.
void Lightning(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - s * 0.35, y + s * 0.55);
    cairo_line_to(cr, x - s * 0.05, y + s * 0.5);
    cairo_line_to(cr, x - s * 0.3, y + s);
    cairo_line_to(cr, x + s * 0.3, y + s * 0.35);
    cairo_line_to(cr, x + s * 0.02, y + s * 0.4);
    cairo_line_to(cr, x + s * 0.22, y);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xffe040), x, y, x, y + s, 0.8);
}

void Snowflake(cairo_t* cr, double x, double y, double r) {
    // Three strokes through the centre at 0, 60 and 120 degrees give six arms. The line width is
    // 0.3 of the radius but never less than 1.
    for (int arm = 0; arm < 3; ++arm) {
        const double a = arm * Pi / 3;
        cairo_move_to(cr, x - r * std::cos(a), y - r * std::sin(a));
        cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    SetColor(cr, Hex(0xffffff));
    cairo_set_line_width(cr, std::max(1.0, r * 0.3));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void Crosshair(cairo_t* cr, double x, double y, double r, double width) {
    SetColor(cr, Hex(0xe02818));
    cairo_set_line_width(cr, width);
    // Two rings, at the full radius and at 0.55 of it, each stroked on its own.
    for (double k : {1.0, 0.55}) {
        Ellipse(cr, x, y, r * k, r * k);
        cairo_stroke(cr);
    }
    for (int q = 0; q < 4; ++q) {
        // q picks the direction of one tick: 0 right, 1 left, 2 down, 3 up. Each tick runs from
        // 0.35 r to 1.25 r, so it crosses both rings and reaches past the outer one.
        const double dx = q == 0 ? 1 : q == 1 ? -1 : 0, dy = q == 2 ? 1 : q == 3 ? -1 : 0;
        cairo_move_to(cr, x + dx * r * 0.35, y + dy * r * 0.35);
        cairo_line_to(cr, x + dx * r * 1.25, y + dy * r * 1.25);
    }
    cairo_stroke(cr);
}

// What each slide shows, inside its white margin (iw x ih): the enemy, its
// soldiers, what they are after, the order to shoot, the grenade, the plan;
// the three kinds of weather the aliens bring; the mothership; the money.
void SlideContent(cairo_t* cr, int frame, double iw, double ih, uint32_t seed) {
    // All drawing is relative to the inner area, which BoardPicture has already clipped. Shapes
    // that run past its edges, such as the alien busts placed below the bottom, are cut off
    // cleanly.
    switch (frame) {
    case 0:  // a saucer beaming up a sheep
        SkyGradient(cr, 0, 0, iw, ih, Hex(0x5a8ed0), Hex(0xc8e0f0));
        Hills(cr, 0, iw, ih * 0.8, ih * 0.12, ih, Hex(0x5a9a3a), seed);
        Saucer(cr, iw * 0.5, ih * 0.3, iw * 0.34, ih * 0.9);
        Sheep(cr, iw * 0.47, ih * 0.7, iw * 0.22);
        break;
    case 1:  // the little green alien, as on a wanted poster
        SkyGradient(cr, 0, 0, iw, ih, Hex(0xe8dcb0), Hex(0xc8b888));
        // The bust is anchored 1 px below the inner bottom, so it rises out of the frame like a
        // portrait.
        AlienBust(cr, iw * 0.5, ih + 1, ih * 0.52);
        break;
    case 2:  // a sheep on its meadow
        SkyGradient(cr, 0, 0, iw, ih, Hex(0x80b8e8), Hex(0xd8ecf8));
        Hills(cr, 0, iw, ih * 0.62, ih * 0.1, ih, Hex(0x6aaa3a), seed);
        Cloud(cr, iw * 0.25, ih * 0.2, iw * 0.3, Hex(0xffffff), 0.9);
        Sheep(cr, iw * 0.45, ih * 0.9, iw * 0.62);
        break;
    case 3:  // an alien in the crosshairs
        SkyGradient(cr, 0, 0, iw, ih, Hex(0x2a3a2a), Hex(0x1a241a));
        AlienBust(cr, iw * 0.5, ih + 2, ih * 0.42);
        Crosshair(cr, iw * 0.5, ih * 0.5, iw * 0.3, 2);
        break;
    case 4: {  // a grenade, pin and lever
        SkyGradient(cr, 0, 0, iw, ih, Hex(0xd8cfa8), Hex(0xb0a478));
        const double cx = iw * 0.48, cy = ih * 0.58, r = ih * 0.3;
        Ball(cr, cx, cy, r * 0.85, r, Hex(0x556b2f), 1.2);
        // Three ridge lines across the grenade body at -0.45 r, 0 and +0.45 r from its centre.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, cx - r * 0.8, cy + k * r * 0.45);
            cairo_line_to(cr, cx + r * 0.8, cy + k * r * 0.45);
        }
        SetColor(cr, Hex(0x2e3a1a), 0.7);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_rectangle(cr, cx - r * 0.3, cy - r * 1.25, r * 0.6, r * 0.35);
        FillShaded(cr, Hex(0x9a9a92), cx - r * 0.3, 0, cx + r * 0.3, 0, 0.8);
        cairo_move_to(cr, cx + r * 0.25, cy - r * 1.15);
        // The lever curves from the cap down the right side to about the body's middle.
        cairo_curve_to(cr, cx + r * 0.9, cy - r * 1.2, cx + r * 1.0, cy - r * 0.6, cx + r * 0.95, cy - r * 0.1);
        SetColor(cr, Hex(0x8a8a82));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        Ellipse(cr, cx - r * 0.55, cy - r * 1.1, r * 0.28, r * 0.28);
        SetColor(cr, Hex(0xc0c0b8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        break;
    }
    case 5: {  // the plan: a route over the map to the saucer's cross
        SkyGradient(cr, 0, 0, iw, ih, Hex(0xe4dcc0), Hex(0xd4c8a4));
        for (int i = 0; i < 5; ++i) {
            // Five pale patches of land. Separate indexes for x, y, width and height keep each
            // draw apart.
            Ellipse(cr, Rand01(seed, i) * iw, Rand01(seed, i + 9) * ih, 8 + Rand01(seed, i + 20) * 8, 6 + Rand01(seed, i + 30) * 6);
            SetColor(cr, Hex(0x8ab070), 0.8);
            cairo_fill(cr);
        }
        cairo_move_to(cr, 0, ih * 0.35);
        cairo_curve_to(cr, iw * 0.3, ih * 0.5, iw * 0.6, ih * 0.2, iw, ih * 0.45);
        SetColor(cr, Hex(0x5a90c8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, iw * 0.12, ih * 0.85);
        cairo_curve_to(cr, iw * 0.35, ih * 0.6, iw * 0.55, ih * 0.9, iw * 0.78, ih * 0.28);
        const double dash[] = {3, 2.5};
        cairo_set_dash(cr, dash, 2, 0);
        SetColor(cr, Hex(0xc02820));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        Text(cr, "X", iw * 0.8, ih * 0.22, ih * 0.22, Hex(0xc02820));
        Ellipse(cr, iw * 0.16, ih * 0.2, ih * 0.13, ih * 0.13);
        SetColor(cr, Hex(0x304080));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        Text(cr, "9", iw * 0.16, ih * 0.2, ih * 0.17, Hex(0x304080));
        break;
    }
    case 6:  // storm: lightning and rain
        SkyGradient(cr, 0, 0, iw, ih, Hex(0x3a4050), Hex(0x6a7080));
        for (int i = 0; i < 22; ++i) {
            // Twenty-two rain streaks in the lower part of the slide (y from 0.35 to 0.95 of ih),
            // each slanting 3 px left over 8 px down. They are drawn before the cloud so the cloud
            // covers their tops.
            const double x = Rand01(seed, i) * iw, y = ih * 0.35 + Rand01(seed, i + 40) * ih * 0.6;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - 3, y + 8);
        }
        SetColor(cr, Hex(0xa8c0e0), 0.8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        Cloud(cr, iw * 0.5, ih * 0.22, iw * 0.55, Hex(0x50586a), 1);
        // The bolt comes after the cloud so it lies over it.
        Lightning(cr, iw * 0.55, ih * 0.36, ih * 0.58);
        break;
    case 7:  // snow over a little fir
        SkyGradient(cr, 0, 0, iw, ih, Hex(0x8aa0b8), Hex(0xd8e4ee));
        Hills(cr, 0, iw, ih * 0.82, ih * 0.1, ih, Hex(0xf4f8fc), seed);
        Fir(cr, iw * 0.7, ih * 0.85, ih * 0.42, Hex(0x2e5a3a));
        Cloud(cr, iw * 0.42, ih * 0.22, iw * 0.45, Hex(0xc8d0dc), 1);
        // Nine flakes with radii of 2 to 4 px, kept 6 px from the sides.
        for (int i = 0; i < 9; ++i)
            Snowflake(cr, 6 + Rand01(seed, i) * (iw - 12), ih * 0.4 + Rand01(seed, i + 30) * ih * 0.4, 2 + Rand01(seed, i + 60) * 2);
        break;
    case 8:  // fog: firs fading into white
        SkyGradient(cr, 0, 0, iw, ih, Hex(0xb8c0c4), Hex(0xe0e4e4));
        // Three rows of firs from back to front. Each row is mixed toward the fog colour by 0.75,
        // 0.45 and then 0.15, so nearer rows are darker. After each row a 45% white band washes
        // over the rows drawn so far.
        for (int row = 0; row < 3; ++row) {
            // Each row shifts 0.3 of a tree spacing to the right, so trunks do not line up from
            // row to row.
            for (int i = 0; i < 6; ++i)
                Fir(cr, (i + 0.3 * row + 0.2) * iw / 5.5, ih * (0.55 + row * 0.18), ih * (0.3 + row * 0.12),
                    Mix(Hex(0x3a5040), Hex(0xd0d6d6), 0.75 - row * 0.3));
            cairo_rectangle(cr, 0, ih * (0.4 + row * 0.18), iw, ih * 0.1);
            SetColor(cr, Hex(0xf0f2f2), 0.45);
            cairo_fill(cr);
        }
        break;
    case 9:  // the mothership, marked for destruction
        SkyGradient(cr, 0, 0, iw, ih, Hex(0x0a1028), Hex(0x283058));
        Stars(cr, iw, ih, 30, seed);
        Saucer(cr, iw * 0.5, ih * 0.5, iw * 0.44);
        Crosshair(cr, iw * 0.5, ih * 0.46, ih * 0.34, 1.6);
        break;
    case 10: {  // the money bag, nearly empty
        SkyGradient(cr, 0, 0, iw, ih, Hex(0xe0e8d0), Hex(0xb8c8a0));
        // The bag's outline runs from the left of its neck, round the belly to the base at 0.88 of
        // ih, and back up to the right of the neck.
        const double cx = iw * 0.5, base = ih * 0.88;
        cairo_move_to(cr, cx - iw * 0.12, ih * 0.36);
        cairo_curve_to(cr, cx - iw * 0.5, ih * 0.5, cx - iw * 0.48, base, cx, base);
        cairo_curve_to(cr, cx + iw * 0.48, base, cx + iw * 0.5, ih * 0.5, cx + iw * 0.12, ih * 0.36);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0xa07a48), cx - iw * 0.4, ih * 0.3, cx + iw * 0.4, base, 1.2);
        cairo_move_to(cr, cx - iw * 0.12, ih * 0.36);
        cairo_line_to(cr, cx - iw * 0.22, ih * 0.18);
        cairo_line_to(cr, cx + iw * 0.22, ih * 0.18);
        cairo_line_to(cr, cx + iw * 0.12, ih * 0.36);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0xa07a48), 0, ih * 0.18, 0, ih * 0.36, 1.2);
        cairo_rectangle(cr, cx - iw * 0.15, ih * 0.33, iw * 0.3, ih * 0.05);
        SetColor(cr, Hex(0x6a3a20));
        cairo_fill(cr);
        Text(cr, "$", cx, ih * 0.64, ih * 0.3, Hex(0x3a5a20));
        // A single coin beside the bag.
        Ball(cr, iw * 0.8, ih * 0.92, iw * 0.1, iw * 0.05, Hex(0xe0b840), 0.8);
        break;
    }
    // A frame with no case draws nothing over the paper that BoardPicture has already laid down.
    default: break;
    }
}

// The frame must index BoardPictureSize; DrawUi keeps it in range with frame % BoardPictureCount.
// The seed Hash(frame + 17) depends only on the frame, so a slide looks the same whatever entry
// asks for it.
Image BoardPicture(int frame) {
    const int w = BoardPictureSize[frame][0], h = BoardPictureSize[frame][1];
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_rectangle(cr, 0, 0, w, h);
    SetColor(cr, Hex(0xf6f2e8));
    cairo_fill(cr);
    constexpr double margin = 3;
    // Content is drawn in a saved state that is moved 3 px in and clipped to the inner area. For
    // frame 0 (86 x 72) that gives an 80 x 66 area. Restoring lets the border and pin draw over
    // the whole canvas.
    cairo_save(cr);
    cairo_translate(cr, margin, margin);
    cairo_rectangle(cr, 0, 0, w - 2 * margin, h - 2 * margin);
    cairo_clip(cr);
    SlideContent(cr, frame, w - 2 * margin, h - 2 * margin, Hash(frame + 17));
    cairo_restore(cr);
    // The border path lies on half-pixel coordinates so the 1 px stroke fills exactly the
    // outermost pixel ring.
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    SetColor(cr, Hex(0x8a8478));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Ball(cr, w / 2.0, 3.5, 2.5, 2.5, Hex(0xd83020), 0.5);  // the pin
    return canvas.finish();
}

// --- Icons of the controls and of saving ---

// A keyboard from above; frame 1 lights the keys that walk (W, A, S, D and
// the arrows).
void Keyboard(cairo_t* cr, int w, int h, bool lit) {
    SoftEllipse(cr, w / 2.0 + 2, h - 3, w * 0.48, 4, Hex(0), 0.35);
    RoundRect(cr, 2, 3, w - 4, h - 7, 4);
    FillShaded(cr, Hex(0x454a52), 0, 3, 0, h - 4, 1);
    // Keys are 3.6 px square with a pitch of 4.5 px.
    constexpr double key = 3.6, gap = 0.9;
    const auto keyAt = [&](double x, double y, double kw, bool on) {
        RoundRect(cr, x, y, kw, key, 0.8);
        FillShaded(cr, on ? Hex(0xffd040) : Hex(0xd8dadc), 0, y, 0, y + key, 0.4);
    };
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 12; ++col) {
            // Each row is staggered 1.2 px to the right, and keys that would pass w - 5 are
            // skipped. At w = 64 only row 0 keeps all twelve keys: its last key ends at 58.1,
            // while in rows 1 to 3 the twelfth key would end past 59.
            const double x = 5 + row * 1.2 + col * (key + gap), y = 6 + row * (key + gap);
            if (x + key > w - 5) continue;
            // In this grid W is row 1, column 1, and A, S and D are row 2, columns 0 to 2.
            const bool wasd = (row == 1 && col == 1) || (row == 2 && col >= 0 && col <= 2);
            keyAt(x, y, key, lit && wasd);
        }
    // The space bar lies in a fifth row at y 24, 24 px wide.
    keyAt(16, 6 + 4 * (key + gap), 24, false);  // the space bar
    // The arrow block sits at the right of row 3: one key above the middle of a row of three.
    const double ax = w - 5 - 3 * (key + gap), ay = 6 + 3 * (key + gap);  // the arrows
    keyAt(ax + key + gap, ay, key, lit);
    for (int k = 0; k < 3; ++k) keyAt(ax + k * (key + gap), ay + key + gap, key, lit);
}

// A mouse, its cable up; frame 1 lights the left button, frame 2 the right.
void Mouse(cairo_t* cr, int w, int h, int frame) {
    cairo_move_to(cr, w / 2.0, 8);
    cairo_curve_to(cr, w / 2.0, 3, w / 2.0 + 5, 4, w / 2.0 + 4, 0);
    SetColor(cr, Hex(0x505458));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The corner radius is half the body's width, which rounds both ends fully.
    RoundRect(cr, 5, 7, w - 10, h - 9, (w - 10) / 2.0);
    FillShaded(cr, Hex(0xe4e6e8), 5, 7, w - 5, h, 1.2);
    // The buttons take the top 42% of the body. At h = 40 that is 7 + 31 × 0.42, about 20.
    const double split = 7 + (h - 9) * 0.42;
    for (int side = 0; side < 2; ++side) {
        // Side 0 (left) is lit only on frame 1 and side 1 (right) only on frame 2. Any other frame
        // lights neither.
        if (frame != side + 1) continue;
        cairo_save(cr);
        RoundRect(cr, 5, 7, w - 10, h - 9, (w - 10) / 2.0);
        // Clipping to the body makes the lit half follow the mouse's rounded top instead of a
        // square corner.
        cairo_clip(cr);
        cairo_rectangle(cr, side ? w / 2.0 : 0, 0, w / 2.0, split);
        SetColor(cr, Hex(0xffc830));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_move_to(cr, w / 2.0, 7);
    cairo_line_to(cr, w / 2.0, split);
    cairo_move_to(cr, 5.5, split);
    cairo_curve_to(cr, 10, split + 2, w - 10, split + 2, w - 5.5, split);
    SetColor(cr, Hex(0x6a6e72));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// A diskette; frame 1 glows, for the hovered save slot.
void Floppy(cairo_t* cr, int w, int h, bool lit) {
    // The glow is drawn first so the diskette covers its middle.
    if (lit) SoftEllipse(cr, w / 2.0, h / 2.0, w * 0.55, h * 0.55, Hex(0xffe070), 0.8);
    // The outline has its top-right corner cut off diagonally by 4 px.
    cairo_move_to(cr, 3, 3);
    cairo_line_to(cr, w - 7, 3);
    cairo_line_to(cr, w - 3, 7);
    cairo_line_to(cr, w - 3, h - 3);
    cairo_line_to(cr, 3, h - 3);
    cairo_close_path(cr);
    FillShaded(cr, lit ? Hex(0x4a70d0) : Hex(0x3050a0), 3, 3, w - 3, h - 3, 1);
    // The metal shutter at the top, with a dark slot cut into it.
    cairo_rectangle(cr, 9, 3, 13, 10);
    FillShaded(cr, Hex(0xc8ccd0), 9, 3, 22, 13, 0.6);
    cairo_rectangle(cr, 16, 5, 3.5, 6.5);
    SetColor(cr, Hex(0x30343a));
    cairo_fill(cr);
    cairo_rectangle(cr, 7, 16, w - 14, h - 19);
    SetColor(cr, Hex(0xf4f2ea));
    cairo_fill(cr);
    // Three writing lines on the label, each 3 px shorter than the one above.
    for (int line = 0; line < 3; ++line) {
        cairo_move_to(cr, 9, 19.5 + line * 3);
        cairo_line_to(cr, w - 9 - line * 3, 19.5 + line * 3);
    }
    SetColor(cr, Hex(0x8090b0));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// --- Props ---

// The red carpet the aliens roll out under a landed saucer, flat on the
// ground: a patterned border, a medallion and fringes at both ends.
void Carpet(cairo_t* cr, int w, int h) {
    constexpr double fringe = 7;
    cairo_set_line_width(cr, 1.2);
    // Fringe threads every 3.5 px, each 7 px long, at the top and bottom ends of the carpet.
    for (double x = 8; x < w - 6; x += 3.5) {
        cairo_move_to(cr, x, 0.5);
        cairo_line_to(cr, x, fringe + 1);
        cairo_move_to(cr, x, h - fringe - 1);
        cairo_line_to(cr, x, h - 0.5);
    }
    SetColor(cr, Hex(0xe8dcc0));
    cairo_stroke(cr);
    // The carpet's body lies between the two fringes, inset 4 px from the sides.
    const double x0 = 4, y0 = fringe, cw = w - 8, ch = h - 2 * fringe;
    cairo_rectangle(cr, x0, y0, cw, ch);
    SetColor(cr, Hex(0x1e2a55));
    cairo_fill(cr);
    cairo_rectangle(cr, x0 + 12, y0 + 12, cw - 24, ch - 24);
    SetColor(cr, Hex(0xa01c1c));
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.5);  // the zigzag running round the border
    SetColor(cr, Hex(0xd8a840));
    // Draws a zigzag from point a to point b, swinging ±3 px along the unit normal, with one tooth
    // per whole 6 px of length. On the 128 x 192 carpet the top side is 108 px long and gets 18
    // teeth. A side shorter than 6 px would get none and draw nothing.
    const auto zigzag = [&](double ax, double ay, double bx, double by) {
        const double len = std::hypot(bx - ax, by - ay);
        const int teeth = static_cast<int>(len / 6);
        const double nx = -(by - ay) / len, ny = (bx - ax) / len;
        cairo_move_to(cr, ax, ay);
        for (int i = 1; i <= teeth; ++i) {
            const double t = static_cast<double>(i) / teeth, o = (i % 2 ? 3 : -3);
            cairo_line_to(cr, ax + (bx - ax) * t + nx * o, ay + (by - ay) * t + ny * o);
        }
        cairo_stroke(cr);
    };
    zigzag(x0 + 6, y0 + 6, x0 + cw - 6, y0 + 6);
    zigzag(x0 + 6, y0 + ch - 6, x0 + cw - 6, y0 + ch - 6);
    zigzag(x0 + 6, y0 + 6, x0 + 6, y0 + ch - 6);
    zigzag(x0 + cw - 6, y0 + 6, x0 + cw - 6, y0 + ch - 6);
    cairo_rectangle(cr, x0 + 12, y0 + 12, cw - 24, ch - 24);
    SetColor(cr, Hex(0xd8a840));
    cairo_stroke(cr);
    const double cx = w / 2.0, cy = h / 2.0;
    cairo_set_line_width(cr, 1);  // a faint lattice over the field
    SetColor(cr, Hex(0x7a1010), 0.8);
    for (double d = -ch; d < ch; d += 14) {
        cairo_move_to(cr, x0 + 13, cy + d);
        cairo_line_to(cr, x0 + cw - 13, cy + d + (cw - 26) * 0.7);
        cairo_move_to(cr, x0 + 13, cy + d);
        cairo_line_to(cr, x0 + cw - 13, cy + d - (cw - 26) * 0.7);
    }
    cairo_save(cr);
    cairo_rectangle(cr, x0 + 13, y0 + 13, cw - 26, ch - 26);
    cairo_clip(cr);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    // Three nested diamonds, 64 x 92 px at full size and scaled to 0.7 and 0.4: gold, then dark
    // blue, then light gold.
    for (double k : {1.0, 0.7, 0.4}) {  // the medallion
        cairo_move_to(cr, cx, cy - 46 * k);
        cairo_line_to(cr, cx + 32 * k, cy);
        cairo_line_to(cr, cx, cy + 46 * k);
        cairo_line_to(cr, cx - 32 * k, cy);
        cairo_close_path(cr);
        SetColor(cr, k == 1.0 ? Hex(0xd8a840) : k > 0.5 ? Hex(0x1e2a55) : Hex(0xe8c860));
        cairo_fill(cr);
    }
    for (int corner = 0; corner < 4; ++corner) {
        // Odd corners sit on the right and corners 2 and 3 sit at the bottom, each 24 px in from
        // the body's edge.
        const double ex = corner % 2 ? x0 + cw - 24 : x0 + 24, ey = corner < 2 ? y0 + 24 : y0 + ch - 24;
        Ellipse(cr, ex, ey, 6, 6);
        SetColor(cr, Hex(0xd8a840));
        cairo_fill(cr);
    }
}

// A laser fence post: a steel column on a base plate, its emitter where the
// fences start (18 pixels below the top). Frame 1: the burst ruin.
void LaserTurret(cairo_t* cr, int frame, uint32_t seed) {
    // The column stands at the middle of the 160 px canvas.
    constexpr double cx = 80;
    if (frame == 0) {
        // The emitter is centred at y 18, where the fence starts.
        constexpr double head = 18;
        SoftEllipse(cr, cx + 10, 52, 34, 8, Hex(0), 0.35);
        RoundRect(cr, cx - 22, 40, 44, 14, 5);
        FillShaded(cr, Hex(0x4a5058), 0, 40, 0, 54, 1);
        Ellipse(cr, cx, 43, 19, 5);
        SetColor(cr, Hex(0x6a727a));
        cairo_fill(cr);
        cairo_rectangle(cr, cx - 7, head, 14, 26);
        FillShaded(cr, Hex(0x7a8088), cx - 7, 0, cx + 7, 0, 1);
        // Three dark diagonal stripes, each clipped to the 5 px band, followed by a 55% yellow
        // wash over the whole band.
        for (int stripe = 0; stripe < 3; ++stripe) {  // hazard band
            cairo_save(cr);
            cairo_rectangle(cr, cx - 7, 33, 14, 5);
            cairo_clip(cr);
            cairo_move_to(cr, cx - 7 + stripe * 6, 38);
            cairo_line_to(cr, cx - 2 + stripe * 6, 33);
            cairo_line_to(cr, cx + 1 + stripe * 6, 33);
            cairo_line_to(cr, cx - 4 + stripe * 6, 38);
            cairo_close_path(cr);
            SetColor(cr, Hex(0x202020));
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_rectangle(cr, cx - 7, 33, 14, 5);
        SetColor(cr, Hex(0xf0c020), 0.55);
        cairo_fill(cr);
        // A soft red glow behind the emitter, then its metal head, then a copper coil ring, the
        // red lens and a small white highlight.
        SoftEllipse(cr, cx, head, 17, 15, Hex(0xff5030), 0.45);
        Ball(cr, cx, head, 10, 9, Hex(0x8a929c), 1);
        Ellipse(cr, cx, head, 15, 4);  // the coil round the emitter
        SetColor(cr, Hex(0xc8783a));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        Ball(cr, cx, head + 1, 4.5, 4.5, Hex(0xff4030), 0.6);
        Ellipse(cr, cx - 1.5, head - 0.5, 1.5, 1.2);
        SetColor(cr, Hex(0xffffff), 0.9);
        cairo_fill(cr);
        return;
    }
    // Every frame other than 0 draws the ruin.
    SoftEllipse(cr, cx, 42, 42, 14, Hex(0x201810), 0.55);  // scorched ground
    RoundRect(cr, cx - 22, 40, 44, 12, 5);
    FillShaded(cr, Hex(0x3a3e44), 0, 40, 0, 52, 1);
    cairo_move_to(cr, cx - 7, 44);  // the snapped column
    cairo_line_to(cr, cx - 7, 26);
    cairo_line_to(cr, cx - 3, 30);
    cairo_line_to(cr, cx + 1, 22);
    cairo_line_to(cr, cx + 4, 29);
    cairo_line_to(cr, cx + 7, 25);
    cairo_line_to(cr, cx + 7, 44);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x5a6068), cx - 7, 0, cx + 7, 0, 1);
    for (int i = 0; i < 6; ++i) {  // scattered bits of the head and coil
        // Six pieces of wreckage fall at 20 to 42 px from (80, 44) on a flattened ellipse:
        // stretched 1.4 times across and squashed to 0.35 in depth, so they lie on the ground.
        // Pieces 0 and 3 are copper, the rest steel.
        const double a = Rand01(seed, i) * 2 * Pi, d = 20 + Rand01(seed, i + 10) * 22;
        const double bx = cx + std::cos(a) * d * 1.4, by = 44 + std::sin(a) * d * 0.35;
        RoundRect(cr, bx - 3, by - 2, 4 + Rand01(seed, i + 20) * 5, 3 + Rand01(seed, i + 30) * 2, 1);
        SetColor(cr, i % 3 ? Hex(0x5a6068) : Hex(0x9a5a2a));
        cairo_fill(cr);
    }
    SoftEllipse(cr, cx + 1, 24, 6, 4, Hex(0xff8030), 0.5);  // embers
}

Image DrawUi(const UiArt& ui, const SliceEntry& entry) {
    // Slides leave here with their own canvas and size. The frame is taken modulo the slide count,
    // so frame 11 shows slide 0.
    if (ui.kind == Ui::BoardPicture) return BoardPicture(entry.frame % BoardPictureCount);
    Canvas canvas(ui.w, ui.h);
    cairo_t* cr = canvas.cr();
    const Rgb c = Hex(ui.color);
    // The seed comes from the entry's name, so the same name always yields the same picture.
    const uint32_t seed = HashString(entry.name);
    const int w = ui.w, h = ui.h;
    switch (ui.kind) {
    case Ui::Map: Map(cr, w, h, seed); break;
    case Ui::MapScenery: MapScenery(cr, seed); break;
    case Ui::Button: Button(cr, w, h, ui.label, c, entry.frame == 1); break;
    case Ui::Padding:
        // A strip that leaves 4 px clear at the top and bottom.
        cairo_rectangle(cr, 0, 4, w, h - 8);
        FillShaded(cr, c, 0, 0, 0, h, 0);
        break;
    case Ui::Title:
        Text(cr, ui.label, w / 2.0 + 3, h / 2.0 + 3, h * 0.5, Hex(0), 0.6);
        Text(cr, ui.label, w / 2.0, h / 2.0, h * 0.5, c);
        break;
    case Ui::Cursor:
        // An arrow with its tip at (2, 2). Frame 1 turns it yellow.
        cairo_move_to(cr, 2, 2);
        cairo_line_to(cr, w - 4, h * 0.55);
        cairo_line_to(cr, w * 0.5, h * 0.6);
        cairo_line_to(cr, w * 0.35, h - 3);
        cairo_close_path(cr);
        FillShaded(cr, entry.frame == 1 ? Hex(0xffe060) : c, 0, 0, w, h, 1.5);
        break;
    case Ui::Icon:
        // The square minus a circle of radius w centred on one of its corners, using the even-odd
        // rule, leaves only the corner opposite that centre. Frame 0 centres the circle at (w, h)
        // and keeps the top-left corner; frame 1 keeps the top-right, frame 2 the bottom-left, and
        // frame 3 the bottom-right.
        if (entry.picture == "rounded_corners") {
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_arc_negative(cr, (entry.frame % 2 ? 0 : w), (entry.frame < 2 ? h : 0), w, 0, 2 * Pi);
            SetColor(cr, c);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_fill(cr);
        } else {
            Ball(cr, w / 2.0, h / 2.0, w * 0.42, h * 0.42, Shade(c, entry.frame == 1 ? 1.3 : 1.0), 1.2);
        }
        break;
    case Ui::Digit: Digit(cr, w, h, entry.frame); break;
    case Ui::Badge: Badge(cr, w, h, entry.frame, c); break;
    case Ui::Bar:
        RoundRect(cr, 1, 1, w - 2, h - 2, h / 2.0);
        // Frame 0 is the empty dark track; any other frame is the filled bar.
        FillShaded(cr, entry.frame == 0 ? Hex(0x303030) : c, 0, 0, 0, h, 1.2);
        break;
    case Ui::Board: Board(cr, w, h, seed); break;
    case Ui::BoardPicture: break;  // drawn above at its own size
    case Ui::Keyboard: Keyboard(cr, w, h, entry.frame == 1); break;
    case Ui::Mouse: Mouse(cr, w, h, entry.frame); break;
    case Ui::Floppy: Floppy(cr, w, h, entry.frame == 1); break;
    case Ui::Carpet: Carpet(cr, w, h); break;
    case Ui::Turret: LaserTurret(cr, entry.frame, seed); break;
    case Ui::Curtain:
        // Paints the whole canvas with the current source; this case sets no colour of its own.
        cairo_paint(cr);
        break;
    case Ui::Pickup:
        // A shadow under a rounded body 70% as wide as the canvas, with the row's symbol in white.
        SoftEllipse(cr, w / 2.0, h * 0.8, w * 0.45, h * 0.2, Hex(0), 0.4);
        RoundRect(cr, w * 0.15, 2, w * 0.7, h * 0.7, 6);
        FillShaded(cr, c, 0, 0, 0, h, 1.5);
        Text(cr, ui.label, w / 2.0, h * 0.37, h * 0.45, Hex(0xffffff));
        break;
    case Ui::Post:
        SoftEllipse(cr, w / 2.0, h * 0.75, 20, 8, Hex(0), 0.4);
        RoundRect(cr, w / 2.0 - 10, 6, 20, h * 0.7, 4);
        FillShaded(cr, c, w / 2.0 - 10, 0, w / 2.0 + 10, 0, 1.2);
        // Frame 1 turns the lamp red.
        Ball(cr, w / 2.0, 10, 9, 8, entry.frame == 1 ? Hex(0xff6040) : Shade(c, 1.3), 1);
        break;
    case Ui::Raft:
        // Five logs, 10 px each, from y 6 down to 56, alternating between shade 0.9 and 1.05.
        for (int log = 0; log < 5; ++log) {
            RoundRect(cr, 4, 6 + log * 10, w - 8, 10, 5);
            FillShaded(cr, Shade(c, 0.9 + (log % 2) * 0.15), 0, 6 + log * 10, 0, 16 + log * 10, 1);
        }
        break;
    case Ui::Plain: PaintedLine(cr, w, h, c); break;
    }
    return canvas.finish();
}

}  // namespace

bool DrawInterface(const SliceEntry& entry, Image& out) {
    // The ui group always gets a 16 x 16 opaque white square, whatever the picture name.
    if (entry.group == Group::ui) {  // white16: an opaque white square
        Canvas canvas(16, 16);
        SetColor(canvas.cr(), Hex(0xffffff));
        cairo_paint(canvas.cr());
        out = canvas.finish();
        return true;
    }
    // Tileset and fx entries are turned away before the name lookup, so a row with the same name
    // is never drawn for them.
    if (entry.group == Group::tileset || entry.group == Group::fx) return false;
    const UiArt* ui = FindUi(entry);
    // A false return means this file drew nothing and out is left untouched.
    if (!ui) return false;
    out = DrawUi(*ui, entry);
    return true;
}

}  // namespace AssetGen::Atlas
