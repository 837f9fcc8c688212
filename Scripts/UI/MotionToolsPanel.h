#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class InputField;
class Text;
} // namespace engine

namespace kelo {

class EventTimelineController;
class MotionController;

// The strip's motion tools, in a small panel: mirror the motion to the robot's other side,
// reverse the order of its scenes, retime its play times by a factor. Each acts on the selected
// card, or on every scene when none is selected (reverse, which has nothing to turn on one
// card, takes the whole motion then too), and is one undo step. The status line says what was
// done and which scenes a limit held back.
class MotionToolsPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::InputField> retimeField;
    engine::Ref<engine::Text> statusText;
    engine::Ref<EventTimelineController> editor;
    engine::Ref<MotionController> motion;

    void Toggle();
    bool IsShown() const;
    void Mirror();
    void Reverse();
    // Multiplies the play times by the factor typed in the retime field (0.25 to 4).
    void Retime();

protected:
    void Start() override;

private:
    // False, with the reason shown, when the strip cannot be edited now.
    bool CanEdit();
    void Say(const std::string& done, const std::vector<int>& clamped, const std::string& limit);
    std::string Scenes() const;
};

} // namespace kelo
