#pragma once

#include <optional>

namespace engine {

class World;

// Runs frames of a world in the one fixed order of the app. Each phase has a name and a
// place; what runs inside a phase never depends on the order things were created or
// subscribed in across phases. The phases of a frame:
//   1. connection pump: the world's Bluetooth subsystem delivers the reports that arrived,
//      then every connection the world listens on (FrameSchedule::Listen) is pumped
//   2. input: platform events, pointer and keys queued for the UI (InputPhase hooks)
//   3. UI dispatch: the event systems hand input to widgets (UIDispatchPhase hooks)
//   4. Start of components that have not started
//   5. fixed steps, as many as the accumulated time needs, each of them:
//        FixedUpdate, then physics (the physics subsystem simulates one step), then
//        trigger delivery (the enters and exits that step caused)
//   6. Update
//   7. routines whose wait is over
//   8. audio: the audio subsystem's frame work
//   9. end-of-frame work (RunAtEndOfFrame, then the EndOfFramePhase hooks: pending saves,
//      the canvases' layout of what changed)
//  10. destruction and loads: pending destructions, then a requested screen load
//  11. render (RenderPhase hooks), left out of a frame that is not drawn (a hidden window)
// A subsystem slot left empty skips its phase. Every callback is guarded: a failure is
// logged once and the frame goes on.
//
// At rest no frame runs: a loop that sleeps asks FrameWanted and NextDue before it sleeps,
// and at each wake-up calls PumpConnections, which runs phase 1 alone between frames (a
// report delivered then requests a frame). What may change the picture asks for a frame
// through the world's FrameSchedule; new, enabled, disabled and destroyed components do so
// by themselves.
class FrameRunner {
public:
    explicit FrameRunner(World& world)
        : _world(world)
    {
    }

    // One frame that lasted `frameSeconds` of real time; `draw` false leaves out the render.
    void Step(double frameSeconds, bool draw = true);
    // Headless: `count` frames of a fixed length.
    void RunFrames(int count, double frameSeconds);
    // A rest of `seconds` before the next frame, in which nothing moved: the clocks go on, but
    // no step is taken for it and no frame's DeltaTime holds it (a key pressed after a rest
    // turns the robot for the time it is held, not for the rest).
    void Rest(double seconds);

    // Phase 1 between frames; true when a connection delivered something (a frame is then
    // requested).
    bool PumpConnections();
    // Whether a frame is wanted now: requested, at a requested time, or a routine's wait is over.
    bool FrameWanted() const;
    // The frame-clock time of the earliest work ahead: a requested frame time, the end of a
    // routine's wait, or a connection's own next work (a simulated delivery).
    std::optional<double> NextDue() const;

private:
    void AdvanceClock(double frameSeconds);
    bool PumpAll();
    std::optional<double> NextRoutineTime() const;
    void RunFixedSteps();
    void SimulatePhysics(float seconds);
    void DeliverTriggers();
    void UpdateAudio();

    World& _world;
};

} // namespace engine
