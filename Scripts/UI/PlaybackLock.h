#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <functional>
#include <utility>
#include <vector>

namespace engine {
class Graphic;
class Selectable;
} // namespace engine

namespace kelo {

class MotionController;

// While a motion plays the player alone drives the robot: the controls that would move it too,
// or change the motion under the player, are dimmed and do nothing, and the panels they opened
// are closed as playing starts. Everything comes back as it was when the motion stops.
class PlaybackLock : public engine::Component {
public:
    engine::Ref<MotionController> motionController;
    std::vector<engine::Ref<engine::Selectable>> lockedControls;
    // Each closes a panel that drives the robot or edits the motion.
    std::vector<std::function<void()>> closePanels;
    // Multiplies the alpha of a locked control's face and caption.
    float dimming = 0.4f;

    bool IsLocked() const { return _locked; }

protected:
    // Built after the strip, so it sees a play started by a click or a key in the same frame.
    void Update() override;

private:
    void Lock();
    void Unlock();

    struct Dimmed {
        engine::Ref<engine::Graphic> graphic;
        engine::Vec4 color;
    };

    bool _locked = false;
    std::vector<Dimmed> _dimmed;
    // Each locked control's usability before the lock, which the unlock gives back.
    std::vector<std::pair<engine::Ref<engine::Selectable>, bool>> _usable;
};

} // namespace kelo
