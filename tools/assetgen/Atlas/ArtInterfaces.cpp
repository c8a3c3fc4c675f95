// The interface: the other menu pictures and their buttons, cursors, icons,
// badges, backdrops, the campaign map picture and a few props.
#include "Atlas/ArtParts.h"
#include "Atlas/Draw.h"

namespace AssetGen::Atlas {

namespace {

enum class Ui { Backdrop, Button, Padding, Title, Cursor, Icon, Digit, Badge, Map, Bar, Board, Curtain,
                Pickup, Post, Raft, Plain };

struct UiArt {
    const char* picture;
    Ui kind;
    int w, h;
    const char* label;
    uint32_t color;
};

// clang-format off
const UiArt UiPictures[] = {
    {"intro_background", Ui::Backdrop, 800, 600, "", 0x2a3a28},
    {"load_background", Ui::Backdrop, 800, 600, "", 0x283848},
    {"credits", Ui::Backdrop, 640, 480, "", 0x202838},
    {"results_end", Ui::Backdrop, 512, 384, "", 0x30402a},
    {"map", Ui::Map, 800, 600, "", 0x6a8a48},
    {"map_stuff", Ui::Map, 256, 128, "", 0x8a6a40},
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
    {"mouse_icon", Ui::Icon, 32, 40, "", 0xe0e0e0},
    {"keyboard", Ui::Icon, 64, 32, "", 0xd0d0d0},
    {"floppy", Ui::Icon, 32, 32, "", 0x3050a0},
    {"recording_icon", Ui::Icon, 24, 24, "", 0xe02020},
    {"rounded_corners", Ui::Icon, 16, 16, "", 0x000000},
    {"icon_grenade", Ui::Icon, 32, 32, "", 0x4d5a2a},
    {"icon_grenade_fly", Ui::Icon, 24, 24, "", 0x4d5a2a},
    {"board", Ui::Board, 406, 104, "", 0x8a6038},
    {"board_pictures", Ui::Plain, 96, 80, "", 0xe8e0c8},
    {"money", Ui::Pickup, 64, 34, "$", 0x40a040},
    {"hint", Ui::Pickup, 68, 44, "?", 0x3080e0},
    {"rank_boost", Ui::Pickup, 46, 52, "*", 0xd8b040},
    {"pills", Ui::Pickup, 48, 34, "+", 0xe04040},
    {"mine_indicator", Ui::Icon, 30, 20, "", 0xff3020},
    {"laser_turret", Ui::Post, 160, 60, "", 0x7a8088},
    {"bulb", Ui::Post, 84, 60, "", 0xf0e060},
    {"raft", Ui::Raft, 110, 64, "", 0x9a7040},
    {"road_line", Ui::Plain, 160, 12, "", 0xf0f0f0},
    {"road_line_vertical", Ui::Plain, 10, 128, "", 0xf0f0f0},
    {"airfield_line", Ui::Plain, 256, 16, "", 0xf0d040},
    {"carpet", Ui::Plain, 128, 192, "", 0xa02020},
};
// clang-format on

const UiArt* FindUi(const SliceEntry& entry) {
    for (const UiArt& ui : UiPictures)
        if (entry.picture == ui.picture) return &ui;
    return nullptr;
}

void Backdrop(cairo_t* cr, int w, int h, Rgb c, uint32_t seed) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    const Rgb top = Shade(c, 1.3), bottom = Shade(c, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (int i = 0; i < 30; ++i)
        SoftEllipse(cr, Rand01(seed, i) * w, Rand01(seed, i + 50) * h, 40 + Rand01(seed, i + 99) * 80, 30 + Rand01(seed, i + 7) * 50,
                    Shade(c, 1.2), 0.2);
    RoundRect(cr, 8, 8, w - 16, h - 16, 12);
    SetColor(cr, Shade(c, 1.6), 0.6);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The campaign map: land with rivers, forests and hills, drawn to fill 800 x 600.
void Map(cairo_t* cr, int w, int h, uint32_t seed) {
    PaintPixels(cairo_get_target(cr), [&](int x, int y, double& r, double& g, double& b, double& a) {
        const double n = TileFbm(x * 256.0 / w, y * 256.0 / h, seed);
        Rgb c = n < 0.35 ? Mix(Hex(0x3d6fa0), Hex(0x5a8fc0), n / 0.35)
                         : n < 0.4 ? Hex(0xd8c890) : Mix(Hex(0x6a9a48), Hex(0x9a8a5a), (n - 0.4) / 0.6);
        c = Mix(c, Hex(0xe8dcb8), 0.25);  // old paper
        r = c.r, g = c.g, b = c.b, a = 1;
    });
    for (int i = 0; i < 40; ++i) {  // forests
        const double x = Rand01(seed, i) * w, y = Rand01(seed, i + 100) * h;
        Ball(cr, x, y, 8, 7, Hex(0x3f6a2a), 0.8);
    }
    RoundRect(cr, 4, 4, w - 8, h - 8, 6);
    SetColor(cr, Hex(0x5a4028));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

void Button(cairo_t* cr, int w, int h, const char* label, Rgb c, bool hot) {
    const Rgb base = hot ? Shade(c, 1.35) : c;
    RoundRect(cr, 2, 2, w - 4, h - 4, 8);
    FillShaded(cr, base, 0, 0, 0, h, 2);
    Text(cr, label, w / 2.0 + 1, h / 2.0 + 1, h * 0.45, Hex(0), 0.5);
    Text(cr, label, w / 2.0, h / 2.0, h * 0.45, hot ? Hex(0xfff0a0) : Hex(0xf0f0e0));
}

void Digit(cairo_t* cr, int w, int h, int digit) {
    const char text[2] = {static_cast<char>('0' + digit), 0};
    Text(cr, text, w / 2.0 + 1, h / 2.0 + 1, h * 0.8, Hex(0), 0.6);
    Text(cr, text, w / 2.0, h / 2.0, h * 0.8, Hex(0xffffff));
}

void Badge(cairo_t* cr, int w, int h, int rank, Rgb c) {
    RoundRect(cr, 2, 2, w - 4, h - 4, 4);
    FillShaded(cr, Hex(0x3a4a2a), 0, 0, 0, h, 1);
    SetColor(cr, c);
    cairo_set_line_width(cr, 2.5);
    const int chevrons = rank % 4 + 1;
    for (int i = 0; i < chevrons; ++i) {
        const double y = h - 6 - i * 5;
        cairo_move_to(cr, 6, y);
        cairo_line_to(cr, w / 2.0, y - 5);
        cairo_line_to(cr, w - 6, y);
    }
    cairo_stroke(cr);
    if (rank >= 4) Ball(cr, w / 2.0, 7, 3, 3, Hex(0xffe060), 0.5);
}

Image DrawUi(const UiArt& ui, const SliceEntry& entry) {
    Canvas canvas(ui.w, ui.h);
    cairo_t* cr = canvas.cr();
    const Rgb c = Hex(ui.color);
    const uint32_t seed = HashString(entry.name);
    const int w = ui.w, h = ui.h;
    switch (ui.kind) {
    case Ui::Backdrop: Backdrop(cr, w, h, c, seed); break;
    case Ui::Map: Map(cr, w, h, seed); break;
    case Ui::Button: Button(cr, w, h, ui.label, c, entry.frame == 1); break;
    case Ui::Padding:
        cairo_rectangle(cr, 0, 4, w, h - 8);
        FillShaded(cr, c, 0, 0, 0, h, 0);
        break;
    case Ui::Title:
        Text(cr, ui.label, w / 2.0 + 3, h / 2.0 + 3, h * 0.5, Hex(0), 0.6);
        Text(cr, ui.label, w / 2.0, h / 2.0, h * 0.5, c);
        break;
    case Ui::Cursor:
        cairo_move_to(cr, 2, 2);
        cairo_line_to(cr, w - 4, h * 0.55);
        cairo_line_to(cr, w * 0.5, h * 0.6);
        cairo_line_to(cr, w * 0.35, h - 3);
        cairo_close_path(cr);
        FillShaded(cr, entry.frame == 1 ? Hex(0xffe060) : c, 0, 0, w, h, 1.5);
        break;
    case Ui::Icon:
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
        FillShaded(cr, entry.frame == 0 ? Hex(0x303030) : c, 0, 0, 0, h, 1.2);
        break;
    case Ui::Board:
        cairo_rectangle(cr, w / 2.0 - 4, h * 0.6, 8, h * 0.4);
        SetColor(cr, Hex(0x5a3a22));
        cairo_fill(cr);
        RoundRect(cr, 4, 4, w - 8, h * 0.65, 6);
        FillShaded(cr, c, 0, 0, 0, h, 2);
        break;
    case Ui::Curtain:
        cairo_paint(cr);
        break;
    case Ui::Pickup:
        SoftEllipse(cr, w / 2.0, h * 0.8, w * 0.45, h * 0.2, Hex(0), 0.4);
        RoundRect(cr, w * 0.15, 2, w * 0.7, h * 0.7, 6);
        FillShaded(cr, c, 0, 0, 0, h, 1.5);
        Text(cr, ui.label, w / 2.0, h * 0.37, h * 0.45, Hex(0xffffff));
        break;
    case Ui::Post:
        SoftEllipse(cr, w / 2.0, h * 0.75, 20, 8, Hex(0), 0.4);
        RoundRect(cr, w / 2.0 - 10, 6, 20, h * 0.7, 4);
        FillShaded(cr, c, w / 2.0 - 10, 0, w / 2.0 + 10, 0, 1.2);
        Ball(cr, w / 2.0, 10, 9, 8, entry.frame == 1 ? Hex(0xff6040) : Shade(c, 1.3), 1);
        break;
    case Ui::Raft:
        for (int log = 0; log < 5; ++log) {
            RoundRect(cr, 4, 6 + log * 10, w - 8, 10, 5);
            FillShaded(cr, Shade(c, 0.9 + (log % 2) * 0.15), 0, 6 + log * 10, 0, 16 + log * 10, 1);
        }
        break;
    case Ui::Plain:
        RoundRect(cr, 1, 1, w - 2, h - 2, 2);
        FillShaded(cr, c, 0, 0, w, h, 0.8);
        if (entry.picture == "board_pictures") Text(cr, std::to_string(entry.frame + 1).c_str(), w / 2.0, h / 2.0, 30, Hex(0x303030));
        break;
    }
    return canvas.finish();
}

}  // namespace

bool DrawInterface(const SliceEntry& entry, Image& out) {
    if (entry.group == Group::ui) {  // white16: an opaque white square
        Canvas canvas(16, 16);
        SetColor(canvas.cr(), Hex(0xffffff));
        cairo_paint(canvas.cr());
        out = canvas.finish();
        return true;
    }
    if (entry.group == Group::tileset || entry.group == Group::fx) return false;
    const UiArt* ui = FindUi(entry);
    if (!ui) return false;
    out = DrawUi(*ui, entry);
    return true;
}

}  // namespace AssetGen::Atlas
