#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"

namespace kelo {

// The dot on the link indicator: its colour says at a glance whether a robot is connected and
// whether the last write to it went wrong (failed, or lost with its connection).
class LinkIndicator : public engine::Component {
public:
    enum class State { NoRobot, Connected, LastWriteFailed };

    engine::Ref<engine::Image> dot;
    engine::Vec4 noRobotColor {0.5f, 0.5f, 0.5f, 1};
    engine::Vec4 connectedColor {0.3f, 0.75f, 0.35f, 1};
    engine::Vec4 failedColor {0.94f, 0.36f, 0.27f, 1};

    State Current() const;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vec4 ColorOf(State state) const;
};

} // namespace kelo
