// The screen the game is shown on, as the native layer measures it: its size in pixels and where
// canvas points land on it.
#pragma once

#include "engine/math_types.h"

namespace engine {

// Screen points here have their origin at the bottom-left corner, y up, in pixels. Without a
// window the screen is the reference canvas itself; the window backend keeps it current.
class Screen {
  public:
    Screen() = delete;

    static Vector2 Size() { return s_Size; }
    static Vector2 CanvasToScreen(Vector2 canvasPoint) {
        return {s_Origin.x + canvasPoint.x * s_Scale, s_Origin.y + canvasPoint.y * s_Scale};
    }
    // The canvas fills `size` from `origin` at `scale` pixels per canvas unit.
    static void Set(Vector2 size, Vector2 origin, float scale) {
        s_Size = size;
        s_Origin = origin;
        s_Scale = scale;
    }
    // Back to the screen of a run without a window: the 1080 x 1920 canvas.
    static void Reset() { Set(kCanvas, {}, 1.0f); }

  private:
    static constexpr Vector2 kCanvas{1080.0f, 1920.0f};
    static inline Vector2 s_Size = kCanvas;
    static inline Vector2 s_Origin{};
    static inline float s_Scale = 1.0f;
};

}  // namespace engine
