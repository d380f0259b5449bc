// A spawn description of the shared template's map data; nothing in this game creates or reads one.
#pragma once

#include "engine/math_types.h"

namespace zorvek {

struct GMMapInfo {
    int Direction = 0;
    float Length = 0.0f;
    float X = 0.0f;
    float Y = 0.0f;
    float mTime = 0.0f;
    int mTargetId = 0;
    float mDelay = 0.0f;
    int mId = 0;
    int mWave = 0;
    int GId = 0;
    engine::Vector3 mPos;
    engine::Quaternion mRotation;
    engine::Vector3 mVelocity;
    int mSameGroup = 0;
    int mTtotalCount = 0;
    float mTargetHeight = 0.0f;
};

}  // namespace zorvek
