/*
 * Implements the mutating operations of Affine2, each returning *this so that calls chain. The
 * setTo forms overwrite all six entries, mul and preMul go through setToProduct, and the
 * incremental forms update only the entries their step touches. Whenever a new entry needs old
 * values that the same call also overwrites, the values are first built in locals or a temporary
 * Affine2.
 */
#include "Common/Affine2.h"

#include <cmath>

// Affine2{} takes the default member initializers, which form the identity.
Affine2& Affine2::idt() {
    *this = Affine2{};
    return *this;
}

Affine2& Affine2::set(const Affine2& other) {
    *this = other;
    return *this;
}

Affine2& Affine2::setToTranslation(float x, float y) {
    *this = {1.0f, 0.0f, x, 0.0f, 1.0f, y};
    return *this;
}

Affine2& Affine2::setToScaling(float sx, float sy) {
    *this = {sx, 0.0f, 0.0f, 0.0f, sy, 0.0f};
    return *this;
}

// Counterclockwise rotation [c -s; s c]: for a quarter turn, (1, 0) maps to (0, 1), up to float
// rounding of cos.
Affine2& Affine2::setToRotationRad(float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    *this = {c, -s, 0.0f, s, c, 0.0f};
    return *this;
}

Affine2& Affine2::setToShearing(float hx, float hy) {
    *this = {1.0f, hx, 0.0f, hy, 1.0f, 0.0f};
    return *this;
}

Affine2& Affine2::setToTrnRotScl(float x, float y, float radians, float sx, float sy) {
    // A zero angle skips cos and sin and yields the same matrix as setToTrnScl.
    if (radians == 0.0f) {
        return setToTrnScl(x, y, sx, sy);
    }
    const float c = std::cos(radians);
    // The columns of R are scaled by sx and sy, and the translation stays (x, y) because T is
    // applied last.
    const float s = std::sin(radians);
    *this = {c * sx, -s * sy, x, s * sx, c * sy, y};
    return *this;
}

Affine2& Affine2::setToTrnScl(float x, float y, float sx, float sy) {
    *this = {sx, 0.0f, x, 0.0f, sy, y};
    return *this;
}

Affine2& Affine2::setToProduct(const Affine2& a, const Affine2& b) {
    // Built in a temporary before assignment because mul and preMul pass *this as a or b, and
    // writing entries in place would feed changed values into later ones.
    const Affine2 r = {
        a.m00 * b.m00 + a.m01 * b.m10,
        a.m00 * b.m01 + a.m01 * b.m11,
        a.m00 * b.m02 + a.m01 * b.m12 + a.m02,
        a.m10 * b.m00 + a.m11 * b.m10,
        a.m10 * b.m01 + a.m11 * b.m11,
        a.m10 * b.m02 + a.m11 * b.m12 + a.m12,
    };
    *this = r;
    return *this;
}

Affine2& Affine2::mul(const Affine2& other) { return setToProduct(*this, other); }

Affine2& Affine2::preMul(const Affine2& other) { return setToProduct(other, *this); }

// Post-translation moves the origin by the linear part applied to (x, y): after scale(2),
// translate(1, 0) adds 2 to m02.
Affine2& Affine2::translate(float x, float y) {
    m02 += m00 * x + m01 * y;
    m12 += m10 * x + m11 * y;
    return *this;
}

// Pre-translation works in parent coordinates, so only the translation column changes.
Affine2& Affine2::preTranslate(float x, float y) {
    m02 += x;
    m12 += y;
    return *this;
}

// Post-scaling multiplies columns, which leaves the translation untouched. preScale below
// multiplies rows instead, so the translation scales too.
Affine2& Affine2::scale(float sx, float sy) {
    m00 *= sx;
    m10 *= sx;
    m01 *= sy;
    m11 *= sy;
    return *this;
}

Affine2& Affine2::preScale(float sx, float sy) {
    m00 *= sx;
    m01 *= sx;
    m02 *= sx;
    m10 *= sy;
    m11 *= sy;
    m12 *= sy;
    return *this;
}

// M x R: each row of the linear part is rotated, and the translation stays unchanged.
Affine2& Affine2::rotateRad(float radians) {
    if (radians == 0.0f) {
        return *this;
    }
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float a00 = m00 * c + m01 * s;
    const float a01 = m01 * c - m00 * s;
    const float a10 = m10 * c + m11 * s;
    const float a11 = m11 * c - m10 * s;
    m00 = a00;
    m01 = a01;
    m10 = a10;
    m11 = a11;
    return *this;
}

// R x M rotates whole rows, including the translation column.
Affine2& Affine2::preRotateRad(float radians) {
    if (radians == 0.0f) {
        return *this;
    }
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Affine2 r = {
        c * m00 - s * m10, c * m01 - s * m11, c * m02 - s * m12,
        s * m00 + c * m10, s * m01 + c * m11, s * m02 + c * m12,
    };
    *this = r;
    return *this;
}

// M x [1 hx; hy 1]: for example, a00 = m00 + m01 hy.
Affine2& Affine2::shear(float hx, float hy) {
    const float a00 = m00 + m01 * hy;
    const float a01 = m00 * hx + m01;
    const float a10 = m10 + m11 * hy;
    const float a11 = m10 * hx + m11;
    m00 = a00;
    m01 = a01;
    m10 = a10;
    m11 = a11;
    return *this;
}

Affine2& Affine2::preShear(float hx, float hy) {
    const Affine2 r = {
        m00 + hx * m10, m01 + hx * m11, m02 + hx * m12,
        hy * m00 + m10, hy * m01 + m11, hy * m02 + m12,
    };
    *this = r;
    return *this;
}

// With a zero determinant every entry divides by zero. The new translation is minus the inverse
// linear part applied to the old one: for a pure translation (3, 4) it becomes (-3, -4).
Affine2& Affine2::inv() {
    const float d = det();
    const Affine2 r = {
        m11 / d, -m01 / d, (m01 * m12 - m11 * m02) / d,
        -m10 / d, m00 / d, (m10 * m02 - m00 * m12) / d,
    };
    *this = r;
    return *this;
}
