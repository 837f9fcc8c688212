#pragma once

namespace engine {

// How often the frame loop may run frames, in frames per second; 0 lifts a cap.
struct FramePacing {
    // Where vertical sync does not pace the drawing (refused, or a display that reports no
    // refresh rate), or as asked with --max-fps.
    double maxFps = 60;
    // While the window has no focus.
    double unfocusedFps = 15;
    // While it is hidden or minimised: frames are not drawn, but the link, a playing motion
    // and physics go on at this pace.
    double hiddenFps = 15;
};

} // namespace engine
