#pragma once

#include "Motions/AbstractMotionController.h"

#include <memory>

namespace kelo::cli {

// Holds the motion the serializer reads and writes while the tool stores one.
class MotionHolder : public AbstractMotionController {
public:
    std::shared_ptr<kelo::MotionInfo> MotionInfo() const override { return _motion; }
    void SetMotionInfo(std::shared_ptr<kelo::MotionInfo> motionInfo) override { _motion = std::move(motionInfo); }

private:
    std::shared_ptr<kelo::MotionInfo> _motion;
};

} // namespace kelo::cli
