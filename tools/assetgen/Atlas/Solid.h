// The world's one view: seen from above and in front, the ground plane
// lying flat on the screen and every height rising straight up it. Units
// and vehicles are built from a few solids in their own frame (x to the
// right, y forward, z up), turned to their facing and drawn back to front.
#pragma once

#include "Atlas/Draw.h"

#include <functional>
#include <vector>

namespace AssetGen::Atlas {

// How far up the screen one unit of height rises.
constexpr double HeightRise = 0.7;

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }

struct Point2 {
    double x = 0;
    double y = 0;
};

// A scene of solids placed on one picture: `ground` is where the frame's
// origin (a point on the ground) lands in the picture, `scale` pixels per
// unit, `facing` radians clockwise from up the screen.
class Solids {
public:
    Solids(Point2 ground, double scale, double facing);

    // The world point of a point given in the unit's own frame.
    Vec3 world(Vec3 local) const;
    Point2 project(Vec3 local) const;

    // A shaded ellipsoid with half axes along the unit's right, forward and up.
    void ellipsoid(Vec3 centre, Vec3 radii, Rgb color, double outline = 1.0);
    // A ball tilted about the unit's right axis (radians, nose down positive).
    void tiltedEllipsoid(Vec3 centre, Vec3 radii, double pitch, Rgb color, double outline = 1.0);
    // A box with half sizes along right, forward and up; `yaw` turns it
    // further about its own centre.
    void box(Vec3 centre, Vec3 half, Rgb color, double yaw = 0, double outline = 1.0);
    // A rounded limb from a to b.
    void limb(Vec3 a, Vec3 b, double radius, Rgb color);
    // Anything else, drawn at the depth of a local point.
    void custom(Vec3 at, std::function<void(cairo_t*)> draw);
    // Flat on the ground, under everything.
    void ground(std::function<void(cairo_t*)> draw);

    // Draws the solids back to front.
    void render(cairo_t* cr);

    double scale() const { return scale_; }

private:
    struct Item {
        double depth;
        std::function<void(cairo_t*)> draw;
    };
    double depthOf(Vec3 local) const;

    Point2 ground_;
    double scale_;
    double sinA_, cosA_;
    std::vector<Item> items_;
};

// Light falling on a face with this world normal: 0.55 in shade to 1.15 lit.
double Lighting(Vec3 normal);

}  // namespace AssetGen::Atlas
