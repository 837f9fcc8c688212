#pragma once

namespace engine {

class World;

// Runs frames of a world in the one fixed order of the app:
//   1. platform events and the Bluetooth pump (PlatformEventsPhase)
//   2. UI event dispatch (UIDispatchPhase)
//   3. Start of components that have not started
//   4. fixed steps, as many as the accumulated time needs: FixedUpdate, then the physics
//      step with its trigger callbacks (PhysicsStepPhase)
//   5. Update
//   6. routines whose wait is over
//   7. end-of-frame work (pending saves), then EndOfFramePhase
//   8. destruction, then a requested screen load
//   9. render (RenderPhase)
class FrameRunner {
public:
    explicit FrameRunner(World& world) : _world(world) {}

    // One frame that lasted `frameSeconds` of real time.
    void Step(double frameSeconds);
    // Headless: `count` frames of a fixed length.
    void RunFrames(int count, double frameSeconds);

private:
    void AdvanceClock(double frameSeconds);
    void RunFixedSteps();

    World& _world;
};

} // namespace engine
