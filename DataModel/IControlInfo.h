#pragma once

#include <memory>

namespace kelo {

// A command snapshot: everything the robot is told at one moment.
class IControlInfo {
public:
    virtual ~IControlInfo() = default;
    // A new snapshot with the same values that shares nothing with this one.
    virtual std::shared_ptr<IControlInfo> Duplicate() const = 0;
};

} // namespace kelo
