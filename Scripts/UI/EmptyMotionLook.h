#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <optional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Graphic;
} // namespace engine

namespace kelo {

class EventTimelineController;

// A motion without scenes says how to record one, and the buttons that need a scene (Play,
// Clear) are dimmed and do nothing until there is one; looks again when the timeline changes.
class EmptyMotionLook : public engine::Component {
public:
    engine::Ref<EventTimelineController> editor;
    engine::Ref<engine::GameObject> hint;
    std::vector<engine::Ref<engine::Button>> needScenes;
    // Multiplies the alpha of such a button's face and caption while it does nothing.
    float dimming = 0.35f;

protected:
    void Start() override;

private:
    void Refresh();
    void Show(bool hasScenes);

    struct Shade {
        engine::Ref<engine::Graphic> graphic;
        engine::Vec4 color;
    };

    std::optional<bool> _hasScenes;
    std::vector<Shade> _shades;
    engine::Connection _timelineChanged;
};

} // namespace kelo
