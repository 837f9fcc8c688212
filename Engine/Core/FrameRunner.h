#pragma once

namespace engine {

class World;

// Runs frames of a world in the one fixed order of the app. Each phase has a name and a
// place; what runs inside a phase never depends on the order things were created or
// subscribed in across phases. The phases of a frame:
//   1. Bluetooth pump: the world's Bluetooth subsystem delivers the reports that arrived
//   2. input: platform events, pointer and keys queued for the UI (InputPhase hooks)
//   3. UI dispatch: the event systems hand input to widgets (UIDispatchPhase hooks)
//   4. Start of components that have not started
//   5. fixed steps, as many as the accumulated time needs, each of them:
//        FixedUpdate, then physics (the physics subsystem simulates one step), then
//        trigger delivery (the enters and exits that step caused)
//   6. Update
//   7. routines whose wait is over
//   8. audio: the audio subsystem's frame work
//   9. end-of-frame work (RunAtEndOfFrame, then the EndOfFramePhase hooks: pending saves)
//  10. destruction and loads: pending destructions, then a requested screen load
//  11. render (RenderPhase hooks)
// A subsystem slot left empty skips its phase. Every callback is guarded: a failure is
// logged once and the frame goes on.
class FrameRunner {
public:
    explicit FrameRunner(World& world) : _world(world) {}

    // One frame that lasted `frameSeconds` of real time.
    void Step(double frameSeconds);
    // Headless: `count` frames of a fixed length.
    void RunFrames(int count, double frameSeconds);

private:
    void AdvanceClock(double frameSeconds);
    void PumpBluetooth();
    void RunFixedSteps();
    void SimulatePhysics(float seconds);
    void DeliverTriggers();
    void UpdateAudio();

    World& _world;
};

} // namespace engine
