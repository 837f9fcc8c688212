#pragma once

#include "App/UiFactory.h"
#include "Engine/Core/Ref.h"

namespace engine {
class GameObject;
} // namespace engine

namespace kelo {

class ControlShortcuts;
class QuarnDeviceController;

// The link monitor: a small "Link Indicator" beside the robot link's buttons, whose dot says
// whether a robot is connected and whether the last write went wrong, opens the "Link Panel"
// with the link's own figures, its "Packet Rate Graph" (packets per second over the last
// minute) and the last packets written. The panel covers the screen on a canvas of its own
// until its "Link Close Button" or Escape closes it.
class LinkPanel {
public:
    // The help's line about it, for every screen with the link's buttons.
    static const char* const kHelp;

    // The indicator on `canvas` just left of the link's buttons placed at `linkArea` (anchored
    // at the top right), and the panel, hidden until the indicator is tapped. `device` holds the
    // pending packets the panel lists; may be absent. `shortcuts`, when given, close it on
    // Escape with the screen's other modal panels.
    static engine::GameObject& Build(engine::GameObject& canvas, const UiFactory::Box& linkArea,
        engine::Ref<QuarnDeviceController> device = {}, engine::Ref<ControlShortcuts> shortcuts = {});
};

} // namespace kelo
