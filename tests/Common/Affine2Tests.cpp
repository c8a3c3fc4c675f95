#include "Common/Affine2.h"
#include "Common/Angle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

void ExpectMatrixNear(const Affine2& a, const Affine2& b) {
    EXPECT_NEAR(a.m00, b.m00, 1e-4f);
    EXPECT_NEAR(a.m01, b.m01, 1e-4f);
    EXPECT_NEAR(a.m02, b.m02, 1e-4f);
    EXPECT_NEAR(a.m10, b.m10, 1e-4f);
    EXPECT_NEAR(a.m11, b.m11, 1e-4f);
    EXPECT_NEAR(a.m12, b.m12, 1e-4f);
}

// A transform with every entry different, so a swapped index shows.
Affine2 General() { return {1.5f, -0.5f, 7.0f, 0.25f, 2.0f, -3.0f}; }

} // namespace

TEST(Affine2, DefaultIsIdentityAndApplyMapsPoints) {
    const Affine2 identity;
    EXPECT_TRUE(identity.isIdentity());
    const Affine2 m = General();
    ExpectNear(m.apply({2.0f, 4.0f}), {1.5f * 2 - 0.5f * 4 + 7, 0.25f * 2 + 2.0f * 4 - 3});
    ExpectNear(m.apply(), m.apply({1.0f, 1.0f}));
    EXPECT_FLOAT_EQ(m.det(), 1.5f * 2.0f + 0.5f * 0.25f);
    EXPECT_EQ(m.getTranslation(), (Vector2{7.0f, -3.0f}));
    EXPECT_EQ(m.getScale(), (Vector2{1.5f, 2.0f}));
}

TEST(Affine2, TranslationAndIdentityChecksAreExact) {
    Affine2 m;
    m.setToTranslation(3.0f, 4.0f);
    EXPECT_TRUE(m.isTranslation());
    EXPECT_FALSE(m.isIdentity());
    m.setToTranslation(0.0f, 0.0f);
    EXPECT_TRUE(m.isIdentity());
    m.m01 = 1e-30f;
    EXPECT_FALSE(m.isTranslation());
}

// The new step of translated/scaled/rotatedRad acts first, in local coordinates;
// the pre- forms act last, in parent coordinates.
TEST(Affine2, PostStepsActFirstAndPreStepsLast) {
    const Affine2 scaled2 = Affine2().scaled(2.0f);
    ExpectNear(scaled2.translated(10.0f, 0.0f).apply({1.0f, 1.0f}), {22.0f, 2.0f});
    ExpectNear(scaled2.preTranslated(10.0f, 0.0f).apply({1.0f, 1.0f}), {12.0f, 2.0f});
    ExpectNear(scaled2.translated(Vector2{0.0f, 5.0f}).apply({0.0f, 0.0f}), {0.0f, 10.0f});

    Affine2 moved;
    moved.setToTranslation(5.0f, 0.0f);
    ExpectNear(moved.rotatedRad(Pi / 2).apply({1.0f, 0.0f}), {5.0f, 1.0f});
    ExpectNear(Affine2(moved).preRotateRad(Pi / 2).apply({1.0f, 0.0f}), {0.0f, 6.0f});
    ExpectNear(moved.scaled(3.0f, 2.0f).apply({1.0f, 1.0f}), {8.0f, 2.0f});
    ExpectNear(Affine2(moved).preScale(3.0f, 2.0f).apply({1.0f, 1.0f}), {18.0f, 2.0f});
}

// Each in-place operation must equal multiplying by its elementary matrix on
// the correct side.
TEST(Affine2, OperationsMatchElementaryProducts) {
    auto translation = [] { Affine2 t; return t.setToTranslation(3.0f, -2.0f); };
    auto scaling = [] { Affine2 t; return t.setToScaling(2.0f, -0.5f); };
    auto rotation = [] { Affine2 t; return t.setToRotationRad(0.7f); };
    auto shearing = [] { Affine2 t; return t.setToShearing(0.3f, -1.2f); };
    struct Case {
        std::string name;
        std::function<void(Affine2&)> op;
        Affine2 elementary;
        bool pre;
    };
    const std::vector<Case> cases = {
        {"translate", [](Affine2& m) { m.translate(3.0f, -2.0f); }, translation(), false},
        {"preTranslate", [](Affine2& m) { m.preTranslate(3.0f, -2.0f); }, translation(), true},
        {"scale", [](Affine2& m) { m.scale(2.0f, -0.5f); }, scaling(), false},
        {"preScale", [](Affine2& m) { m.preScale(2.0f, -0.5f); }, scaling(), true},
        {"rotateRad", [](Affine2& m) { m.rotateRad(0.7f); }, rotation(), false},
        {"preRotateRad", [](Affine2& m) { m.preRotateRad(0.7f); }, rotation(), true},
        {"shear", [](Affine2& m) { m.shear(0.3f, -1.2f); }, shearing(), false},
        {"preShear", [](Affine2& m) { m.preShear(0.3f, -1.2f); }, shearing(), true},
        {"mul", [](Affine2& m) { m.mul({0.5f, 1.0f, 2.0f, -1.0f, 3.0f, 4.0f}); },
         Affine2{0.5f, 1.0f, 2.0f, -1.0f, 3.0f, 4.0f}, false},
        {"preMul", [](Affine2& m) { m.preMul({0.5f, 1.0f, 2.0f, -1.0f, 3.0f, 4.0f}); },
         Affine2{0.5f, 1.0f, 2.0f, -1.0f, 3.0f, 4.0f}, true},
    };
    const Vector2 p = {1.25f, -0.75f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Affine2 m = General();
        c.op(m);
        const Vector2 expected = c.pre ? c.elementary.apply(General().apply(p))
                                       : General().apply(c.elementary.apply(p));
        ExpectNear(m.apply(p), expected);
    }
}

TEST(Affine2, ZeroRotationLeavesMatrixBitForBit) {
    Affine2 m = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    const Affine2 before = m;
    m.rotateRad(0.0f);
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
    m.preRotateRad(0.0f);
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
    const Affine2 copy = before.rotatedRad(0.0f);
    EXPECT_EQ(std::memcmp(&copy, &before, sizeof m), 0);

    ExpectNear(Affine2().rotateRad(Pi / 2).apply({1.0f, 0.0f}), {0.0f, 1.0f});
}

TEST(Affine2, SetToTrnRotSclIsTranslateRotateScale) {
    Affine2 m;
    m.setToTrnRotScl(4.0f, 5.0f, 0.0f, 2.0f, 3.0f);
    EXPECT_EQ(m, (Affine2{2.0f, 0.0f, 4.0f, 0.0f, 3.0f, 5.0f}));
    Affine2 trnScl;
    EXPECT_EQ(trnScl.setToTrnScl(4.0f, 5.0f, 2.0f, 3.0f), m);

    Affine2 expected;
    expected.setToTranslation(4.0f, 5.0f).rotateRad(0.9f).scale(2.0f, 3.0f);
    ExpectMatrixNear(m.setToTrnRotScl(4.0f, 5.0f, 0.9f, 2.0f, 3.0f), expected);
}

TEST(Affine2, InverseUndoesTransform) {
    Affine2 m = General();
    m.rotateRad(0.4f);
    Affine2 inverse = m;
    inverse.inv();
    const Vector2 p = {-3.0f, 8.5f};
    ExpectNear(inverse.apply(m.apply(p)), p);
    Affine2 product;
    ExpectMatrixNear(product.setToProduct(m, inverse), Affine2{});
}

TEST(Affine2, InverseOfSingularMatrixIsNotFinite) {
    Affine2 m;
    m.setToScaling(0.0f, 1.0f);
    m.inv();
    EXPECT_FALSE(std::isfinite(m.m00));
}

TEST(Affine2, ShearAndSetters) {
    Affine2 m;
    ExpectNear(m.setToShearing(0.5f, 0.0f).apply({0.0f, 2.0f}), {1.0f, 2.0f});
    ExpectNear(Affine2().sheared(0.0f, 1.0f).apply({3.0f, 0.0f}), {3.0f, 3.0f});
    Affine2 other;
    other.set(General());
    EXPECT_EQ(other, General());
    EXPECT_TRUE(other.idt().isIdentity());
}
