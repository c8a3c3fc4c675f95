// A 2D affine transform: a row-major 2 x 3 matrix whose third column is the
// translation. A point (x, y) maps to (m00 x + m01 y + m02, m10 x + m11 y + m12).
//
// Post-multiplying operations (translate, scale, rotateRad, shear, mul and the
// copies translated, scaled, ...) compute M x X: the new step is applied first,
// in the transform's own coordinates. The pre- forms compute X x M: the new
// step is applied last, in the parent coordinates.
#pragma once

#include "Common/Vector2.h"

struct Affine2 {
    float m00 = 1.0f;
    float m01 = 0.0f;
    float m02 = 0.0f;
    float m10 = 0.0f;
    float m11 = 1.0f;
    float m12 = 0.0f;

    Affine2& idt();
    Affine2& set(const Affine2& other);
    Affine2& setToTranslation(float x, float y);
    Affine2& setToScaling(float sx, float sy);
    Affine2& setToRotationRad(float radians);
    Affine2& setToShearing(float hx, float hy);
    // T(x, y) x R(radians) x S(sx, sy).
    Affine2& setToTrnRotScl(float x, float y, float radians, float sx, float sy);
    Affine2& setToTrnScl(float x, float y, float sx, float sy);
    // a x b.
    Affine2& setToProduct(const Affine2& a, const Affine2& b);

    Affine2& mul(const Affine2& other);    // M x other
    Affine2& preMul(const Affine2& other); // other x M

    Affine2& translate(float x, float y);
    Affine2& translate(Vector2 v) { return translate(v.x, v.y); }
    Affine2& preTranslate(float x, float y);
    Affine2& preTranslate(Vector2 v) { return preTranslate(v.x, v.y); }
    Affine2& scale(float s) { return scale(s, s); }
    Affine2& scale(float sx, float sy);
    Affine2& preScale(float s) { return preScale(s, s); }
    Affine2& preScale(float sx, float sy);
    Affine2& rotateRad(float radians);
    Affine2& preRotateRad(float radians);
    Affine2& shear(float hx, float hy);
    Affine2& preShear(float hx, float hy);

    Affine2 translated(float x, float y) const { return Affine2(*this).translate(x, y); }
    Affine2 translated(Vector2 v) const { return translated(v.x, v.y); }
    Affine2 preTranslated(float x, float y) const { return Affine2(*this).preTranslate(x, y); }
    Affine2 preTranslated(Vector2 v) const { return preTranslated(v.x, v.y); }
    Affine2 scaled(float s) const { return scaled(s, s); }
    Affine2 scaled(float sx, float sy) const { return Affine2(*this).scale(sx, sy); }
    Affine2 rotatedRad(float radians) const { return Affine2(*this).rotateRad(radians); }
    Affine2 sheared(float hx, float hy) const { return Affine2(*this).shear(hx, hy); }

    // Inverts in place. A singular matrix gives non-finite entries.
    Affine2& inv();
    float det() const { return m00 * m11 - m01 * m10; }

    Vector2 getTranslation() const { return {m02, m12}; }
    // The diagonal: the scale only when there is no rotation or shear.
    Vector2 getScale() const { return {m00, m11}; }
    bool isTranslation() const { return m00 == 1.0f && m11 == 1.0f && m01 == 0.0f && m10 == 0.0f; }
    bool isIdentity() const { return isTranslation() && m02 == 0.0f && m12 == 0.0f; }

    Vector2 apply(Vector2 p) const { return {m00 * p.x + m01 * p.y + m02, m10 * p.x + m11 * p.y + m12}; }
    // The image of the point (1, 1).
    Vector2 apply() const { return {m00 + m01 + m02, m10 + m11 + m12}; }

    bool operator==(const Affine2&) const = default;
};
