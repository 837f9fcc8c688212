#pragma once

#include "DataModel/Motions/MotionInfo.h"
#include "Engine/Core/Component.h"

#include <memory>

namespace kelo {

// Base of the components that hold a screen's motion; the serializer reaches the motion only
// through these two operations.
class AbstractMotionController : public engine::Component {
public:
    // The motion being held; the base holds none.
    virtual std::shared_ptr<kelo::MotionInfo> MotionInfo() const { return nullptr; }
    // Replaces the motion being held; the base ignores it.
    virtual void SetMotionInfo(std::shared_ptr<kelo::MotionInfo> /*motionInfo*/) { }
};

} // namespace kelo
