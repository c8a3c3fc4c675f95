// The motifs of the story pictures: skies, hills, saucers, sheep, aliens
// and the squad, shared by the front-end backdrops and the board pictures.
// Sizes are in pixels of the picture being drawn; (x, y) is where the thing
// stands or hangs.
#pragma once

#include "Atlas/Draw.h"

namespace AssetGen::Atlas {

// Fills the rectangle with a vertical gradient from `top` to `bottom`.
void SkyGradient(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
// A smooth ridge of hills from x0 to x1 around `base` and everything below
// it down to `floor`, in one colour shaded downwards.
void Hills(cairo_t* cr, double x0, double x1, double base, double height, double floor, Rgb c, uint32_t seed);
void Cloud(cairo_t* cr, double x, double y, double size, Rgb c, double alpha);
void Stars(cairo_t* cr, double w, double h, int count, uint32_t seed);
// A saucer seen from the side, `r` its half width; lit windows and lights
// along its rim; with a beam, a pale cone down to `beamTo`.
void Saucer(cairo_t* cr, double x, double y, double r, double beamTo = 0);
// A sheep facing right (or left when `left`), `s` its body length.
void Sheep(cairo_t* cr, double x, double y, double s, bool left = false);
// A little green alien from the waist up, `s` its head width.
void AlienBust(cairo_t* cr, double x, double y, double s);
// A recruit in helmet with a rifle, standing, `h` tall, as a flat colour.
void Soldier(cairo_t* cr, double x, double y, double h, Rgb c, bool armUp = false);
// A fir tree `h` tall, flat colour.
void Fir(cairo_t* cr, double x, double y, double h, Rgb c);
// A flagpole `h` tall with its flag blowing right.
void FlagOnPole(cairo_t* cr, double x, double y, double h, Rgb flag);

}  // namespace AssetGen::Atlas
