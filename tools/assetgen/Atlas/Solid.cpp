/*
 * Builds a depth-sorted scene of shaded solids for one picture, projected with ground flat on the
 * screen and height rising up it. Each shape call projects its geometry at once and queues a
 * drawing closure with the depth of one point; nothing reaches Cairo until render, which sorts the
 * queue back to front, runs it and empties it. Lighting turns a box face's world normal into a
 * shade factor.
 */
#include "Atlas/Solid.h"

#include <algorithm>
#include <cmath>

namespace AssetGen::Atlas {

namespace {

// Toward the viewer: a step along it keeps a point's place on the screen.
constexpr Vec3 TowardViewer{0, HeightRise, 1};

double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 Normalised(Vec3 v) {
    const double length = std::sqrt(Dot(v, v));
    // A zero vector is returned unchanged instead of being divided by zero.
    return length > 0 ? v * (1 / length) : v;
}

}  // namespace

double Lighting(Vec3 normal) {
    static const Vec3 light = Normalised({-0.5, 0.25, 0.85});  // from the upper left, a little in front
    // The normal is normalised on each call, so box normals scaled by half sizes shade correctly;
    // a face turned from the light keeps 0.55.
    return 0.55 + 0.6 * std::max(0.0, Dot(Normalised(normal), light));
}

Solids::Solids(Point2 ground, double scale, double facing)
    : ground_(ground), scale_(scale), sinA_(std::sin(facing)), cosA_(std::cos(facing)) {}

Vec3 Solids::world(Vec3 l) const {
    // right = (cos, sin, 0), forward = (sin, -cos, 0)
    return {cosA_ * l.x + sinA_ * l.y, sinA_ * l.x - cosA_ * l.y, l.z};
}

Point2 Solids::project(Vec3 local) const {
    const Vec3 w = world(local);
    // With facing 0, ground (64, 96) and scale 10, local (0, 1, 2) becomes world (0, -1, 2) and
    // lands at (64, 96 + 10 * (-1 - 1.4)) = (64, 72).
    return {ground_.x + scale_ * w.x, ground_.y + scale_ * (w.y - HeightRise * w.z)};
}

// Larger for points lower on the screen or higher up, so drawing in ascending order goes back to
// front.
double Solids::depthOf(Vec3 local) const { return Dot(world(local), TowardViewer); }

void Solids::tiltedEllipsoid(Vec3 centre, Vec3 radii, double pitch, Rgb color, double outline) {
    const double cp = std::cos(pitch), sp = std::sin(pitch);
    // Forward and up are turned by pitch about the right axis before the facing, each scaled by
    // its radius.
    const Vec3 axes[3] = {world({radii.x, 0, 0}), world(Vec3{0, cp, -sp} * radii.y),
                          world(Vec3{0, sp, cp} * radii.z)};
    // The outline of an ellipsoid under this projection is the ellipse whose
    // shape matrix sums the projected axes' outer products.
    double a = 0, b = 0, c = 0;
    // Example: facing and pitch 0, radii (2, 1, 1), scale 10: the axes project to (20, 0), (0,
    // -10), (0, -7), so a = 400, b = 0, c = 149.
    for (const Vec3& axis : axes) {
        const double px = axis.x * scale_, py = (axis.y - HeightRise * axis.z) * scale_;
        a += px * px;
        b += px * py;
        c += py * py;
    }
    const Point2 at = project(centre);
    // Captured by value, so the closure keeps its own copies; the whole ellipsoid sorts by the
    // depth of its centre.
    items_.push_back({depthOf(centre), [=](cairo_t* cr) {
                          // The eigenvalues mean ± spread of [[a, b], [b, c]] are the squared half
                          // axes, and the angle is the major one's; the example gives 20 by about
                          // 12.2 at angle 0.
                          const double mean = (a + c) / 2, spread = std::sqrt((a - c) * (a - c) / 4 + b * b);
                          const double major = std::sqrt(std::max(mean + spread, 0.0));
                          const double minor = std::sqrt(std::max(mean - spread, 0.0));
                          const double angle = 0.5 * std::atan2(2 * b, a - c);
                          cairo_save(cr);
                          cairo_translate(cr, at.x, at.y);
                          cairo_rotate(cr, angle);
                          cairo_scale(cr, std::max(major, 0.01), std::max(minor, 0.01));
                          cairo_new_sub_path(cr);
                          cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
                          cairo_restore(cr);
                          // sqrt(a) and sqrt(c) are the outline's half extents along screen x and
                          // y; they place the highlight and size the gradient to cover it.
                          const double ex = std::sqrt(a), ey = std::sqrt(c), reach = std::max(ex, ey);
                          cairo_pattern_t* gradient = cairo_pattern_create_radial(
                              at.x - ex * 0.35, at.y - ey * 0.4, 0, at.x, at.y, reach * 1.05);
                          const Rgb light = Shade(color, 1.3), dark = Shade(color, 0.6);
                          cairo_pattern_add_color_stop_rgb(gradient, 0, light.r, light.g, light.b);
                          cairo_pattern_add_color_stop_rgb(gradient, 0.5, color.r, color.g, color.b);
                          cairo_pattern_add_color_stop_rgb(gradient, 1, dark.r, dark.g, dark.b);
                          cairo_set_source(cr, gradient);
                          if (outline > 0) {
                              cairo_fill_preserve(cr);
                              SetColor(cr, Shade(color, 0.35));
                              cairo_set_line_width(cr, outline);
                              cairo_stroke(cr);
                          } else {
                              cairo_fill(cr);
                          }
                          cairo_pattern_destroy(gradient);
                      }});
}

void Solids::ellipsoid(Vec3 centre, Vec3 radii, Rgb color, double outline) {
    tiltedEllipsoid(centre, radii, 0, color, outline);
}

void Solids::box(Vec3 centre, Vec3 half, Rgb color, double yaw, double outline) {
    const double cy = std::cos(yaw), sy = std::sin(yaw);
    const Vec3 right{cy * half.x, sy * half.x, 0}, forward{-sy * half.y, cy * half.y, 0}, up{0, 0, half.z};
    const auto corner = [&](int i, int j, int k) { return project(centre + right * i + forward * j + up * k); };
    struct Face {
        Vec3 normal;
        Point2 p[4];
    };
    std::vector<Face> faces;
    const auto face = [&](Vec3 normal, Point2 a, Point2 b, Point2 c, Point2 d) {
        // Only faces turned toward the viewer are kept, at most one of each opposite pair; for
        // positive half.z the top always stays and the bottom never does.
        if (Dot(world(normal), TowardViewer) > 1e-6) faces.push_back({world(normal), {a, b, c, d}});
    };
    face(up, corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1));
    face(up * -1, corner(-1, -1, -1), corner(1, -1, -1), corner(1, 1, -1), corner(-1, 1, -1));
    face(right, corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1));
    face(right * -1, corner(-1, -1, -1), corner(-1, 1, -1), corner(-1, 1, 1), corner(-1, -1, 1));
    face(forward, corner(-1, 1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(-1, 1, 1));
    face(forward * -1, corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1));
    // Each kept face is filled with the colour shaded by Lighting of its normal, then outlined.
    items_.push_back({depthOf(centre), [=](cairo_t* cr) {
                          cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                          for (const Face& f : faces) {
                              cairo_move_to(cr, f.p[0].x, f.p[0].y);
                              for (int i = 1; i < 4; ++i) cairo_line_to(cr, f.p[i].x, f.p[i].y);
                              cairo_close_path(cr);
                              SetColor(cr, Shade(color, Lighting(f.normal)));
                              if (outline > 0) {
                                  cairo_fill_preserve(cr);
                                  SetColor(cr, Shade(color, 0.4));
                                  cairo_set_line_width(cr, outline);
                                  cairo_stroke(cr);
                              } else {
                                  cairo_fill(cr);
                              }
                          }
                      }});
}

void Solids::limb(Vec3 a, Vec3 b, double radius, Rgb color) {
    const Point2 pa = project(a), pb = project(b);
    const double w = 2 * radius * scale_;
    // Depth at the midpoint, so a limb sorts as one piece.
    items_.push_back({depthOf((a + b) * 0.5), [=](cairo_t* cr) {
                          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                          const auto stroke = [&](double width, Rgb c, double dx, double dy) {
                              cairo_move_to(cr, pa.x + dx, pa.y + dy);
                              cairo_line_to(cr, pb.x + dx, pb.y + dy);
                              SetColor(cr, c);
                              cairo_set_line_width(cr, width);
                              cairo_stroke(cr);
                          };
                          // A dark rim 1.2 pixels wider, then the body, then a highlight 40% as
                          // wide shifted up and left.
                          stroke(w + 1.2, Shade(color, 0.4), 0, 0);
                          stroke(w, color, 0, 0);
                          stroke(w * 0.4, Shade(color, 1.25), -w * 0.12, -w * 0.15);
                      }});
}

void Solids::custom(Vec3 at, std::function<void(cairo_t*)> draw) { items_.push_back({depthOf(at), std::move(draw)}); }

// At -1e9 ground drawings sort before every solid, and among themselves stay in the order added.
void Solids::ground(std::function<void(cairo_t*)> draw) { items_.push_back({-1e9, std::move(draw)}); }

void Solids::render(cairo_t* cr) {
    // Stable, so equal depths draw in insertion order; the queue is then cleared, so each render
    // draws only what was added since the last.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.depth < b.depth; });
    for (const Item& item : items_) item.draw(cr);
    items_.clear();
}

}  // namespace AssetGen::Atlas
