// 2D affine transform (rotation, scale, shear, translation) used to place nodes on the screen.
#pragma once

#include "engine/math_types.h"

namespace engine {

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    static Affine2D Translation(Vector2 offset) { return {1.0f, 0.0f, 0.0f, 1.0f, offset.x, offset.y}; }
    static Affine2D Scale(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
    static Affine2D Rotation(float degrees);
    // A node's local space in its parent's: pivot position, then z rotation, then scale (as
    // Node::TransformPoint does it).
    static Affine2D NodeLocal(Vector2 position, float degrees, Vector2 scale);

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // (this * other)(p) = this(other(p)).
    friend Affine2D operator*(const Affine2D& m, const Affine2D& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b,          m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
};

}  // namespace engine
