#include "util/gm_device_info.h"

#include <algorithm>
#include <cmath>

namespace zorvek {

namespace {

// Linear interpolation with t clamped to [0, 1], as the canvas scaler's match slider is.
float Lerp(float a, float b, float t) {
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * clamped;
}

}  // namespace

GMDeviceInfo::GMDeviceInfo(engine::Vector2 screenSize, engine::Vector2 referenceResolution, float match)
    : mScreen(screenSize),
      mReference(referenceResolution),
      mAspectRatioScale(
          Lerp(referenceResolution.x / screenSize.x, referenceResolution.y / screenSize.y, match)),
      mScreenSize(screenSize * mAspectRatioScale) {}

GMDeviceInfo::WorldSpaceCanvas GMDeviceInfo::WorldSpace(float adapterMatch) const {
    const float logWidth = std::log2(mScreen.x / mReference.x);
    const float logHeight = std::log2(mScreen.y / mReference.y);
    const float factor = std::exp2(Lerp(logWidth, logHeight, adapterMatch));
    WorldSpaceCanvas canvas;
    canvas.CanvasSize = {mScreen.x / factor, mScreen.y / factor};
    // A screen wider than the reference aspect fits the canvas by height, otherwise by width.
    const bool wider = mReference.x * mScreen.y < mReference.y * mScreen.x;
    canvas.Scale = wider ? mReference.y / canvas.CanvasSize.y : mReference.x / canvas.CanvasSize.x;
    canvas.ScreenSize = mScreen * (canvas.Scale * mAspectRatioScale);
    return canvas;
}

}  // namespace zorvek
