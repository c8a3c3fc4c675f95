// The front-end screens whose layout is built around their pictures' sizes:
// the main menu's title, rows and lower block, the campaign map's markers,
// path dots and close button, and the briefing backdrop.
#include "Atlas/ArtMotifs.h"
#include "Atlas/ArtParts.h"
#include "Atlas/Draw.h"
#include "Data/BriefingLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace AssetGen::Atlas {

namespace {

// Each kind selects one branch in DrawFront. Hover states and other frame variants come from
// entry.frame, not from the kind.
enum class Front { Title, Veil, Strip, Button, Marker, Flow, Close, Briefing, Intro, Camp, Squad, Victory };

// w and h are the frame-0 size. Only Title and Button draw the label; the other rows carry an
// empty string.
struct FrontArt {
    const char* picture;
    Front kind;
    int w, h;  // frame 0; see FrameSize for the frames that differ
    const char* label;
};

// The menu scales its rows from these sizes: a row is 59 units high, the
// strips are 4 pixels wide and stretched across, the buttons 38 high.
// clang-format off
const FrontArt FrontPictures[] = {
    {"mainmenu02_title", Front::Title, 512, 91, "MORLICET"},
    {"mainmenu02_padding", Front::Veil, 16, 16, ""},
    {"mainmenu02_padding_left", Front::Strip, 4, 59, ""},
    {"mainmenu02_padding_right", Front::Strip, 4, 59, ""},
    {"playmenu_padding_left", Front::Strip, 4, 59, ""},
    {"playmenu_padding_right", Front::Strip, 4, 59, ""},
    {"playmenu_play", Front::Button, 162, 38, "PLAY"},
    {"mainmenu02_credits", Front::Button, 126, 38, "CREDITS"},
    {"mainmenu02_quit", Front::Button, 126, 38, "QUIT"},
    {"map_level", Front::Marker, 86, 93, ""},
    {"map_flow", Front::Flow, 9, 8, ""},
    {"map_close", Front::Close, 16, 21, ""},
    {"mission_objectives_background", Front::Briefing, 800, 600, ""},
    {"intro_background", Front::Intro, 800, 600, ""},
    {"load_background", Front::Camp, 800, 600, ""},
    {"credits", Front::Squad, 640, 480, ""},
    {"results_end", Front::Victory, 512, 384, ""},
};
// clang-format on

// Where each campaign marker frame stands on its map point, in the picture.
constexpr double MarkerAnchor[4][2] = {{36, 54}, {35, 52}, {40, 59}, {13, 60}};
// The finished-level frame. DrawFront also clamps marker frames to it, which keeps every index
// inside MarkerAnchor's four rows.
constexpr int FinishedMarker = 3;

struct Size {
    int w, h;
};

// For example, a hovered strip is 4 by 57 instead of 4 by 59, and the finished marker is 71 by 70
// instead of 86 by 93. Every other frame keeps the table size.
Size FrameSize(const FrontArt& art, int frame) {
    if (art.kind == Front::Strip && frame == 1) return {art.w, art.h - 2};  // the hovered strips are shorter
    if (art.kind == Front::Marker && frame == FinishedMarker) return {71, 70};
    return {art.w, art.h};
}

// Names must match exactly; there is no prefix matching here. The returned pointer refers to the
// static array.
const FrontArt* FindFront(const SliceEntry& entry) {
    for (const FrontArt& art : FrontPictures)
        if (entry.picture == art.picture) return &art;
    return nullptr;
}

// The colour of a menu row at the fraction t of its height. Strips and
// buttons share it, so a row reads as one band whatever each piece's scale;
// it is opaque because the strips overlap the button by a unit.
void RowColor(double t, bool hot, double& r, double& g, double& b, double& a) {
    // The hovered row uses a brighter green base.
    const Rgb base = hot ? Hex(0x6b8a34) : Hex(0x36462a);
    // The top 3% is a highlight at 1.6 and the bottom 3% a shadow at 0.45. In between, the shade
    // falls linearly from 1.15 to 0.8, so t = 0.5 gives 0.975.
    const Rgb c = t < 0.03 ? Shade(base, 1.6) : t > 0.97 ? Shade(base, 0.45) : Shade(base, 1.15 - 0.35 * t);
    r = c.r, g = c.g, b = c.b, a = 1;
}

// Each pixel row averages the colour at eight points spread through it, which smooths the edges of
// the highlight and shadow bands. The x coordinate is ignored, so the colour varies only down the
// picture. With h = 59, row 1 samples y from 1.0625 to 1.9375. The highlight ends at 0.03 × 59 =
// 1.77, so six samples are highlight and two are gradient.
void PaintRow(cairo_t* cr, int h, bool hot) {
    constexpr int Samples = 8;
    PaintPixels(cairo_get_target(cr), [&](int, int y, double& r, double& g, double& b, double& a) {
        // The outputs are built up as sums over the samples, so they must start at zero.
        r = g = b = a = 0;
        for (int s = 0; s < Samples; ++s) {
            double sr, sg, sb, sa;
            RowColor((y + (s + 0.5) / Samples) / h, hot, sr, sg, sb, sa);
            r += sr / Samples, g += sg / Samples, b += sb / Samples, a += sa / Samples;
        }
    });
}

// Text with a dark rim, readable over the live level behind the menu.
void OutlinedText(cairo_t* cr, const char* text, double cx, double cy, double size, Rgb fill, double rim) {
    // The save and restore keep the line width, join and colour from leaking into the caller's
    // drawing.
    cairo_save(cr);
    MoveToCentredText(cr, text, cx, cy, size);
    cairo_text_path(cr, text);
    SetColor(cr, Hex(0x1a1408));
    cairo_set_line_width(cr, rim);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The stroke keeps its path for the fill. The fill then covers the inner half of the stroke,
    // so only rim/2 shows outside the letters: 2.5 units for a rim of 5.
    cairo_stroke_preserve(cr);
    SetColor(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Title(cairo_t* cr, int w, int h, const char* label) {
    // The text is 0.62 of the height, about 56 units for the 91-high title. A half-opaque black
    // copy offset by 4 units acts as a drop shadow beneath the outlined gold text.
    Text(cr, label, w / 2.0 + 4, h / 2.0 + 4, h * 0.62, Hex(0), 0.5);
    OutlinedText(cr, label, w / 2.0, h / 2.0, h * 0.62, Hex(0xe8c040), 5);
}

void MenuButton(cairo_t* cr, int w, int h, const char* label, bool hot) {
    // The full row band is painted first, so the button's margins continue the strips beside it.
    // The rounded plate is inset 8 units at the sides and 5 at the top and bottom, so a 162 by 38
    // button gets a 146 by 28 plate.
    PaintRow(cr, h, hot);
    RoundRect(cr, 8, 5, w - 16, h - 10, 6);
    FillShaded(cr, hot ? Hex(0x9cbc4c) : Hex(0x5a7a30), 0, 5, 0, h - 5, 1.5);
    // A black copy one unit down and right gives the label a shadow.
    Text(cr, label, w / 2.0 + 1, h / 2.0 + 1, h * 0.42, Hex(0), 0.5);
    Text(cr, label, w / 2.0, h / 2.0, h * 0.42, hot ? Hex(0xfff0a0) : Hex(0xf0f0e0));
}

// Frames 0 to 2: a pin stuck into the map, grey while waiting, red with a
// pulsing ring for the next level. Frame 3: a planted flag for a finished one.
void Marker(cairo_t* cr, int frame) {
    // The caller must pass a frame from 0 to 3, because this indexes MarkerAnchor.
    const double x = MarkerAnchor[frame][0], y = MarkerAnchor[frame][1];
    SoftEllipse(cr, x + 5, y + 2, 20, 7, Hex(0), 0.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The finished flag hangs from the pole and spans x + 1 to x + 55 and y - 58 to y - 22. With
    // the anchor (13, 60), that is x 14 to 68 and y 2 to 38, inside the 71 by 70 frame. The pole
    // is stroked last, so it sits over the flag's edge.
    if (frame == FinishedMarker) {
        Ellipse(cr, x, y, 10, 4.5);
        SetColor(cr, Hex(0x2a5a20), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_move_to(cr, x + 1, y - 52);
        cairo_curve_to(cr, x + 18, y - 58, x + 32, y - 46, x + 55, y - 52);
        cairo_line_to(cr, x + 55, y - 28);
        cairo_curve_to(cr, x + 32, y - 22, x + 18, y - 34, x + 1, y - 28);
        cairo_close_path(cr);
        FillShaded(cr, Hex(0x3a9a3a), x, y - 58, x + 55, y - 22, 1.5);
        cairo_move_to(cr, x + 17, y - 41);
        cairo_line_to(cr, x + 25, y - 34);
        cairo_line_to(cr, x + 39, y - 48);
        SetColor(cr, Hex(0xffffff));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x, y - 56);
        SetColor(cr, Hex(0x5a4028));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        return;
    }
    // Frames 1 and 2 get a gold ring and a red head; frame 0 gets a grey ring and head.
    const bool next = frame != 0;
    // The ring's half-width is 18, 25 or 32 by frame and is squashed to 0.42 of that vertically.
    // Frame 2's outer halo at 35 reaches from x 5 to 75 around its anchor x of 40, inside the
    // 86-wide picture.
    const double ring = frame == 2 ? 32 : frame == 1 ? 25 : 18;
    if (frame == 2) {
        Ellipse(cr, x, y, ring + 3, (ring + 3) * 0.42);
        SetColor(cr, Hex(0xffe070), 0.35);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    Ellipse(cr, x, y, ring, ring * 0.42);
    SetColor(cr, next ? Hex(0xffd040) : Hex(0xd8d8d0), next ? 0.95 : 0.7);
    cairo_set_line_width(cr, next ? 3 : 2);
    cairo_stroke(cr);
    // Frame 2's pole is 44 tall, and the others are 38.
    const double head = y - (frame == 2 ? 44 : 38);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, head);
    SetColor(cr, Hex(0x404040));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Ball(cr, x, head, 9, 9, next ? Hex(0xe83020) : Hex(0xb0b0a8), 1.2);
}

void CloseButton(cairo_t* cr, int w, int h, bool hot) {
    RoundRect(cr, 1, 1, w - 2, h - 2, 3);
    FillShaded(cr, hot ? Hex(0xe04a30) : Hex(0xa03020), 0, 0, 0, h, 1.2);
    // The game squeezes the button to 0.8 of its height: the cross is drawn
    // taller so that it shows square.
    cairo_move_to(cr, 4.5, 5.5);
    cairo_line_to(cr, w - 4.5, h - 5.5);
    cairo_move_to(cr, w - 4.5, 5.5);
    cairo_line_to(cr, 4.5, h - 5.5);
    SetColor(cr, hot ? Hex(0xfff0a0) : Hex(0xffffff));
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A desk with a briefing sheet: the briefing's lines are written in black
// from the layout's first line down, so the sheet lies under them, ruled
// on their baselines; a photograph and a stamp fill the left side.
void Briefing(cairo_t* cr, int w, int h, uint32_t seed) {
    // A vertical brown gradient fills the whole canvas as the desk top.
    cairo_pattern_t* desk = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb top = Hex(0x4e3c28), bottom = Hex(0x241a10);
    cairo_pattern_add_color_stop_rgb(desk, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(desk, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, desk);
    cairo_paint(cr);
    cairo_pattern_destroy(desk);
    // Forty grain lines cross the full width at random heights. Each one bows by at most 3 units
    // and has its own opacity and width.
    for (int i = 0; i < 40; ++i) {  // wood grain
        const double y = Rand01(seed, i) * h;
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, w * 0.3, y + 6 * (Rand01(seed, i + 40) - 0.5), w * 0.7, y - 6 * (Rand01(seed, i + 80) - 0.5), w, y);
        SetColor(cr, Hex(0x1a1008), 0.15 + 0.15 * Rand01(seed, i + 120));
        cairo_set_line_width(cr, 1 + 2 * Rand01(seed, i + 160));
        cairo_stroke(cr);
    }
    // This and the other coordinates in the briefing are fixed, so they match only the 800 by 600
    // canvas listed in the table.
    OutlinedText(cr, "MISSION BRIEFING", 535, 52, 30, Hex(0xf0e4c0), 4);

    // The sheet covers x 300 to 770 and y 88 to 532. A 40% black copy offset by 8 units, filled
    // first, gives it a shadow.
    const double px = 300, py = 88, pw = 470, ph = 444;
    cairo_rectangle(cr, px + 8, py + 8, pw, ph);
    SetColor(cr, Hex(0), 0.4);
    cairo_fill(cr);
    cairo_rectangle(cr, px, py, pw, ph);
    SetColor(cr, Hex(0xf2ead2));
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    // Ruling stops at the first baseline at or below 526, six units above the sheet's bottom edge.
    for (int i = 0; BriefingLayout::Baseline(i) < py + ph - 6; ++i) {
        // A 1-unit line centred on a half coordinate fills exactly one pixel row. Baseline 120.3,
        // for example, gives 120.5, which covers row 120.
        const double y = std::floor(BriefingLayout::Baseline(i)) + 0.5;  // the pixel row just under the letters
        cairo_move_to(cr, px + 8, y);
        cairo_line_to(cr, px + pw - 8, y);
    }
    // All the rules are collected into one path and stroked once.
    SetColor(cr, Hex(0xa8bcd8));
    cairo_stroke(cr);
    const double margin = BriefingLayout::TextX - 6.5;  // the red margin line, left of the text
    cairo_move_to(cr, margin, py);
    cairo_line_to(cr, margin, py + ph);
    SetColor(cr, Hex(0xd08080));
    cairo_stroke(cr);

    // The transform makes (160, 190) the photograph's origin and tilts it by -0.06 rad. The white
    // border is 8 units wide around the 200 by 132 print.
    cairo_save(cr);  // the photograph: a saucer over the hills at dusk
    cairo_translate(cr, 160, 190);
    cairo_rotate(cr, -0.06);
    cairo_rectangle(cr, -108, -82, 216, 164);
    SetColor(cr, Hex(0xf4f0e6));
    cairo_fill(cr);
    cairo_rectangle(cr, -100, -74, 200, 132);
    // The gradient runs from y -74 to 58 in the tilted frame, which is exactly the print's height.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, -74, 0, 58);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.25, 0.22, 0.35);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.75, 0.5, 0.35);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    cairo_move_to(cr, -100, 58);
    cairo_curve_to(cr, -60, 10, -20, 40, 20, 20);
    cairo_curve_to(cr, 60, 0, 80, 30, 100, 20);
    cairo_line_to(cr, 100, 58);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x2a3020));
    cairo_fill(cr);
    // A dome, then a wider body over it, then five lights 18 units apart, from x -36 to 36.
    Ball(cr, 0, -30, 18, 12, Hex(0x9ab0c0), 1);
    Ball(cr, 0, -18, 52, 12, Hex(0x8a9098), 1.2);
    for (int i = -2; i <= 2; ++i) Ball(cr, i * 18, -16, 3, 2, Hex(0xffe070), 0);
    // Restoring undoes the photograph's translate and rotate before the stamp applies its own.
    cairo_restore(cr);

    // The stamp is centred at (160, 340), below the photograph, and tilted -0.2 rad.
    cairo_save(cr);  // the stamp
    cairo_translate(cr, 160, 340);
    cairo_rotate(cr, -0.2);
    RoundRect(cr, -92, -24, 184, 48, 6);
    SetColor(cr, Hex(0xc02820), 0.8);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Text(cr, "TOP SECRET", 0, 0, 24, Hex(0xc02820), 0.8);
    cairo_restore(cr);
}

// --- Story backdrops ---

void Barn(cairo_t* cr, double x, double y, double s) {
    // (x, y) is the middle of the barn's base, and s is its width. The walls rise s/2. The roof
    // starts just under the top of the walls and overhangs 0.1 s on each side.
    cairo_rectangle(cr, x - s * 0.5, y - s * 0.5, s, s * 0.5);
    FillShaded(cr, Hex(0xa83a2a), x - s * 0.5, 0, x + s * 0.5, 0, s * 0.02);
    cairo_move_to(cr, x - s * 0.6, y - s * 0.48);
    cairo_line_to(cr, x, y - s * 0.85);
    cairo_line_to(cr, x + s * 0.6, y - s * 0.48);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x6a4a3a), 0, y - s * 0.85, 0, y - s * 0.48, s * 0.02);
    cairo_rectangle(cr, x - s * 0.14, y - s * 0.32, s * 0.28, s * 0.32);
    SetColor(cr, Hex(0xf0e8d8));
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
}

void Fence(cairo_t* cr, double x0, double x1, double y, double h, Rgb c) {
    SetColor(cr, c);
    // Posts stand every 1.6 h and are 0.12 h wide. Two rails at 0.35 h and 0.75 h are stroked
    // together. With h = 26, posts fall every 41.6 units, and the rails are 2.6 thick.
    for (double x = x0; x <= x1; x += h * 1.6) {
        cairo_rectangle(cr, x - h * 0.06, y - h, h * 0.12, h);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, h * 0.1);
    for (double k : {0.35, 0.75}) {
        cairo_move_to(cr, x0, y - h * k);
        cairo_line_to(cr, x1, y - h * k);
    }
    cairo_stroke(cr);
}

void Tent(cairo_t* cr, double x, double y, double s, bool lit) {
    // The tent is 1.2 s wide at the base and 0.6 s tall. A lit tent gets an orange doorway and a
    // faint glow, and an unlit one a near-black doorway.
    cairo_move_to(cr, x - s * 0.6, y);
    cairo_line_to(cr, x, y - s * 0.6);
    cairo_line_to(cr, x + s * 0.6, y);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0x3a4028), x - s * 0.6, 0, x + s * 0.6, 0, s * 0.02);
    cairo_move_to(cr, x - s * 0.14, y);
    cairo_line_to(cr, x, y - s * 0.38);
    cairo_line_to(cr, x + s * 0.14, y);
    cairo_close_path(cr);
    SetColor(cr, lit ? Hex(0xffb050) : Hex(0x141810));
    cairo_fill(cr);
    if (lit) SoftEllipse(cr, x, y - s * 0.1, s * 0.5, s * 0.25, Hex(0xffa040), 0.25);
}

void Smoke(cairo_t* cr, double x, double y, double dx, double dy, int puffs, double size, Rgb c) {
    // The farthest puff is painted first, so the puffs near (x, y) end up on top. With 8 puffs,
    // the last one has t = 0.875, so it is 1.375 times the size at about 0.26 opacity.
    for (int i = puffs - 1; i >= 0; --i) {
        const double t = static_cast<double>(i) / puffs;
        SoftEllipse(cr, x + dx * t, y + dy * t, size * (0.5 + t), size * (0.45 + t * 0.9), c, 0.55 * (1 - t * 0.6));
    }
}

void Firework(cairo_t* cr, double x, double y, double r, Rgb c) {
    SoftEllipse(cr, x, y, r * 0.7, r * 0.7, c, 0.25);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Sixteen rays, one every 22.5 degrees, run from 0.3 r to r and are stroked in one call. A
    // brighter dot follows just past each ray's tip, at 1.08 r.
    for (int ray = 0; ray < 16; ++ray) {
        const double a = ray * Pi / 8;
        cairo_move_to(cr, x + std::cos(a) * r * 0.3, y + std::sin(a) * r * 0.3);
        cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
    }
    SetColor(cr, c);
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
    for (int ray = 0; ray < 16; ++ray) {
        const double a = ray * Pi / 8;
        Ellipse(cr, x + std::cos(a) * r * 1.08, y + std::sin(a) * r * 1.08, r * 0.04, r * 0.04);
        SetColor(cr, Shade(c, 1.4));
        cairo_fill(cr);
    }
}

// The game's opening: a summer's day on the farm, and a saucer lifting one
// of the sheep off the meadow.
void IntroScene(cairo_t* cr, int w, int h, uint32_t seed) {
    // The layers are painted back to front, so each later call covers the earlier ones: sky, sun,
    // clouds, three bands of hills with the barn, firs and fence between them, then the saucer and
    // sheep, and the grass tufts last.
    SkyGradient(cr, 0, 0, w, h, Hex(0x3f7cc8), Hex(0xd8ecf6));
    SoftEllipse(cr, w * 0.16, h * 0.16, 110, 110, Hex(0xfff4c0), 0.6);
    Ball(cr, w * 0.16, h * 0.16, 38, 38, Hex(0xfff0a0), 0);
    Cloud(cr, w * 0.36, h * 0.12, 150, Hex(0xffffff), 0.9);
    Cloud(cr, w * 0.9, h * 0.3, 120, Hex(0xffffff), 0.8);
    Cloud(cr, w * 0.08, h * 0.4, 90, Hex(0xffffff), 0.7);
    // Each Hills call gets a different seed: seed, seed + 1 and seed + 2.
    Hills(cr, 0, w, h * 0.56, h * 0.1, h, Hex(0x86ad78), seed);
    Barn(cr, w * 0.8, h * 0.555, 60);
    for (int i = 0; i < 7; ++i) Fir(cr, w * (0.05 + i * 0.05), h * 0.56, 40 + 12 * Rand01(seed, i), Hex(0x4a7a52));
    Hills(cr, 0, w, h * 0.7, h * 0.08, h, Hex(0x62a040), seed + 1);
    Fence(cr, 0, w * 0.55, h * 0.72, 26, Hex(0x8a6a48));
    Hills(cr, 0, w, h * 0.88, h * 0.06, h, Hex(0x4f8a2c), seed + 2);
    Saucer(cr, w * 0.66, h * 0.2, 130, h * 0.78);
    Sheep(cr, w * 0.655, h * 0.52, 46);  // on its way up
    // Each row is an x fraction, a y fraction and a size. Odd-indexed sheep pass true as the extra
    // argument.
    const double flock[][3] = {{0.12, 0.78, 44}, {0.26, 0.8, 52}, {0.4, 0.76, 38}, {0.86, 0.86, 60},
                               {0.2, 0.95, 84}, {0.6, 0.74, 34}};
    for (int i = 0; i < 6; ++i) Sheep(cr, w * flock[i][0], h * flock[i][1], flock[i][2], i % 2 == 1);
    // Forty tufts in the bottom tenth of the picture. Each has five blades that spread from 2
    // units apart at the base to 4 at the tips.
    for (int i = 0; i < 40; ++i) {  // tufts in the foreground
        const double x = Rand01(seed, i + 100) * w, y = h * 0.9 + Rand01(seed, i + 200) * h * 0.1;
        for (int k = -2; k <= 2; ++k) {
            cairo_move_to(cr, x + k * 2, y);
            cairo_line_to(cr, x + k * 4, y - 10 - 4 * Rand01(seed, i + k + 300));
        }
        SetColor(cr, Hex(0x3a6e22));
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

// While a level loads: the squad's camp at night, saucers over the hills.
void CampScene(cairo_t* cr, int w, int h, uint32_t seed) {
    SkyGradient(cr, 0, 0, w, h, Hex(0x080e26), Hex(0x34426e));
    Stars(cr, w, h * 0.6, 160, seed);
    SoftEllipse(cr, w * 0.8, h * 0.16, 70, 70, Hex(0xd8e4ff), 0.35);
    Ball(cr, w * 0.8, h * 0.16, 30, 30, Hex(0xe8eef8), 0);
    Hills(cr, 0, w, h * 0.6, h * 0.16, h, Hex(0x1e2840), seed);
    // The three saucers shrink from size 24 to 14 and sit lower from left to right, each with its
    // own green glow.
    for (int i = 0; i < 3; ++i) {
        const double x = w * (0.2 + i * 0.17), y = h * (0.3 + 0.06 * i);
        SoftEllipse(cr, x, y, 30 - i * 6, 14 - i * 3, Hex(0xa0ffb0), 0.35);
        Saucer(cr, x, y, 24 - i * 5);
    }
    Hills(cr, 0, w, h * 0.74, h * 0.06, h, Hex(0x1a2a1e), seed + 1);
    for (int i = 0; i < 9; ++i) Fir(cr, w * (0.55 + i * 0.05), h * 0.73, 50 + 20 * Rand01(seed, i), Hex(0x0e1a12));
    Tent(cr, w * 0.18, h * 0.8, 120, true);
    Tent(cr, w * 0.38, h * 0.78, 100, false);
    Tent(cr, w * 0.82, h * 0.82, 130, true);
    FlagOnPole(cr, w * 0.5, h * 0.8, 170, Hex(0x3a6a2a));
    const double fx = w * 0.6, fy = h * 0.9;  // the camp fire
    SoftEllipse(cr, fx, fy - 10, 150, 70, Hex(0xff9030), 0.35);
    // Five flame tongues, 9 units apart, alternate yellow and orange. Each rises 38 to 48 units.
    for (int i = 0; i < 5; ++i) {
        const double x = fx + (i - 2) * 9;
        cairo_move_to(cr, x - 9, fy);
        cairo_curve_to(cr, x - 8, fy - 20, x + 2, fy - 25, x, fy - 38 - 10 * Rand01(seed, i + 50));
        cairo_curve_to(cr, x + 6, fy - 22, x + 10, fy - 12, x + 9, fy);
        cairo_close_path(cr);
        SetColor(cr, i % 2 ? Hex(0xffd050) : Hex(0xff7a20), 0.9);
        cairo_fill(cr);
    }
    Soldier(cr, fx - 70, fy + 6, 70, Hex(0x101410));
    Soldier(cr, fx + 72, fy + 8, 66, Hex(0x101410));
    Sheep(cr, fx + 130, fy + 10, 50, true);
    // The dark ground is painted last and covers everything below fy + 8 across the full width.
    cairo_rectangle(cr, 0, fy + 8, w, h - fy - 8);
    SetColor(cr, Hex(0x0e140e));
    cairo_fill(cr);
}

// The credits: the squad on a hill at sunset beside a downed saucer
// (frame 1: the same hill after dark).
void SquadScene(cairo_t* cr, int w, int h, uint32_t seed, bool night) {
    // The three stops sit at 0, 0.5 and 1 over the top 70% of the height. Below that, cairo's
    // default pad extend repeats the last colour. The night flag swaps all three stops.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h * 0.7);
    const Rgb stops[3] = {night ? Hex(0x0c1028) : Hex(0x2a2a5e), night ? Hex(0x2a2a50) : Hex(0xd8704a),
                          night ? Hex(0x50406a) : Hex(0xffd480)};
    for (int i = 0; i < 3; ++i) cairo_pattern_add_color_stop_rgb(sky, i / 2.0, stops[i].r, stops[i].g, stops[i].b);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    if (night) Stars(cr, w, h * 0.5, 90, seed);
    else SoftEllipse(cr, w * 0.62, h * 0.62, 120, 120, Hex(0xfff0b0), 0.8);
    Hills(cr, 0, w, h * 0.66, h * 0.1, h, night ? Hex(0x20203a) : Hex(0x6a4a6a), seed);
    Hills(cr, 0, w, h * 0.76, h * 0.08, h, night ? Hex(0x18182a) : Hex(0x4a3450), seed + 1);
    Smoke(cr, w * 0.2, h * 0.66, 60, -h * 0.55, 8, 26, night ? Hex(0x505060) : Hex(0x6a5a60));
    cairo_save(cr);  // the downed saucer, nose in the ground
    cairo_translate(cr, w * 0.2, h * 0.7);
    cairo_rotate(cr, 0.35);
    Saucer(cr, 0, 0, 70);
    cairo_restore(cr);
    cairo_move_to(cr, 0, h);  // the squad's hill
    cairo_curve_to(cr, w * 0.3, h * 0.86, w * 0.5, h * 0.74, w * 0.7, h * 0.76);
    cairo_curve_to(cr, w * 0.85, h * 0.78, w * 0.95, h * 0.86, w, h * 0.88);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x14101c));
    cairo_fill(cr);
    const Rgb figure = Hex(0x14101c);
    FlagOnPole(cr, w * 0.73, h * 0.77, 130, Hex(0x3a6a2a));
    Soldier(cr, w * 0.54, h * 0.78, 64, figure, true);
    Soldier(cr, w * 0.61, h * 0.765, 66, figure);
    Soldier(cr, w * 0.67, h * 0.77, 62, figure);
    Soldier(cr, w * 0.8, h * 0.79, 60, figure, true);
    // The sheep is drawn into a temporary group. Its alpha then masks a fill in the figure colour,
    // which gives a flat silhouette.
    cairo_push_group(cr);  // the sheep as a silhouette too
    Sheep(cr, w * 0.88, h * 0.83, 46);
    cairo_pattern_t* sheep = cairo_pop_group(cr);
    SetColor(cr, figure);
    cairo_mask(cr, sheep);
    cairo_pattern_destroy(sheep);
}

// The end of the campaign: the mothership going down in flames over the
// hills, fireworks, and the squad cheering round its flag.
void VictoryScene(cairo_t* cr, int w, int h, uint32_t seed) {
    // Painted back to front: the sky and stars, the fireworks, a smoke trail behind a tilted
    // saucer with flames on it, the hills and foreground, and then the squad, the ribbon and the
    // text.
    SkyGradient(cr, 0, 0, w, h, Hex(0x141a40), Hex(0x8a5a70));
    Stars(cr, w, h * 0.5, 60, seed);
    Firework(cr, w * 0.15, h * 0.18, 40, Hex(0xffd040));
    Firework(cr, w * 0.42, h * 0.1, 28, Hex(0x70e0ff));
    Firework(cr, w * 0.88, h * 0.14, 34, Hex(0xff6080));
    // The smoke starts at the saucer and drifts right by 0.3 w and up by 0.3 h.
    Smoke(cr, w * 0.64, h * 0.36, w * 0.3, -h * 0.3, 9, 14, Hex(0x403840));
    SoftEllipse(cr, w * 0.64, h * 0.38, 70, 45, Hex(0xff8030), 0.6);
    cairo_save(cr);
    cairo_translate(cr, w * 0.64, h * 0.38);
    cairo_rotate(cr, -0.45);
    Saucer(cr, 0, 0, 80);
    cairo_restore(cr);
    // The flames are scattered over a 50 by 30 patch just left of and above the saucer's centre.
    for (int i = 0; i < 6; ++i) {  // flames licking off its rim
        const double x = w * 0.6 + Rand01(seed, i) * 50, y = h * 0.36 + Rand01(seed, i + 10) * 30;
        SoftEllipse(cr, x, y, 10 + Rand01(seed, i + 20) * 10, 8, i % 2 ? Hex(0xffd040) : Hex(0xff6020), 0.9);
    }
    Hills(cr, 0, w, h * 0.72, h * 0.08, h, Hex(0x2a2440), seed + 1);
    cairo_move_to(cr, 0, h);
    cairo_curve_to(cr, w * 0.2, h * 0.84, w * 0.4, h * 0.78, w * 0.55, h * 0.8);
    cairo_curve_to(cr, w * 0.75, h * 0.82, w * 0.9, h * 0.9, w, h * 0.92);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    SetColor(cr, Hex(0x18142a));
    cairo_fill(cr);
    const Rgb figure = Hex(0x18142a);
    FlagOnPole(cr, w * 0.4, h * 0.8, 110, Hex(0x3a6a2a));
    Soldier(cr, w * 0.28, h * 0.84, 50, figure, true);
    Soldier(cr, w * 0.48, h * 0.8, 52, figure, true);
    Soldier(cr, w * 0.56, h * 0.81, 48, figure, true);
    Sheep(cr, w * 0.67, h * 0.84, 36);
    // The ribbon spans the middle 40% of the width near the bottom. The text is centred in it at
    // 6% of the height.
    RoundRect(cr, w * 0.3, h * 0.9, w * 0.4, h * 0.08, 6);  // the ribbon
    FillShaded(cr, Hex(0xb02a20), 0, h * 0.9, 0, h * 0.98, 1.5);
    OutlinedText(cr, "VICTORY!", w * 0.5, h * 0.94, h * 0.06, Hex(0xffe070), 3);
}

Image DrawFront(const FrontArt& art, const SliceEntry& entry) {
    const Size size = FrameSize(art, entry.frame);
    Canvas canvas(size.w, size.h);
    cairo_t* cr = canvas.cr();
    // Frame 1 is the hovered state for Strip, Button and Close.
    const bool hot = entry.frame == 1;
    switch (art.kind) {
    case Front::Title: Title(cr, size.w, size.h, art.label); break;
    case Front::Veil:
        SetColor(cr, Hex(0x1e2616), 0.6);
        cairo_paint(cr);
        break;
    case Front::Strip: PaintRow(cr, size.h, hot); break;
    case Front::Button: MenuButton(cr, size.w, size.h, art.label, hot); break;
    // The clamp keeps frames above 3 on the finished marker and below 0 on frame 0, which keeps
    // the index valid for MarkerAnchor.
    case Front::Marker: Marker(cr, std::clamp(entry.frame, 0, FinishedMarker)); break;
    // A small fixed dot in the 9 by 8 picture, not scaled to the size.
    case Front::Flow: Ball(cr, 4.5, 4, 3.8, 3.3, Hex(0xd83020), 0.8); break;
    case Front::Close: CloseButton(cr, size.w, size.h, hot); break;
    case Front::Briefing: Briefing(cr, size.w, size.h, HashString(entry.name)); break;
    case Front::Intro: IntroScene(cr, size.w, size.h, HashString(entry.name)); break;
    case Front::Camp: CampScene(cr, size.w, size.h, HashString(entry.name)); break;
    // The seed comes from the picture, which must be "credits" to get here, so both frames get the
    // same seed. The other scenes are seeded from entry.name.
    case Front::Squad: SquadScene(cr, size.w, size.h, HashString(entry.picture), entry.frame == 1); break;
    case Front::Victory: VictoryScene(cr, size.w, size.h, HashString(entry.name)); break;
    }
    return canvas.finish();
}

}  // namespace

bool DrawFrontEnd(const SliceEntry& entry, Image& out) {
    // Only the legacy group is drawn here. Any other group, or a name not in the table, returns
    // false and leaves out untouched.
    if (entry.group != Group::legacy) return false;
    const FrontArt* art = FindFront(entry);
    if (!art) return false;
    out = DrawFront(*art, entry);
    return true;
}

}  // namespace AssetGen::Atlas
