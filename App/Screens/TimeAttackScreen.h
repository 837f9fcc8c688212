#pragma once

namespace engine {
class World;
}

namespace kelo {

// The time attack: the physics robot on its desk, driven during a run as on the Control
// screen, and the game's four screens over it. A run places a ticking bomb on the desk and
// counts down; "Done" before the end shows the time left as the record, else the bomb explodes
// and the camera shakes. The picture is softened behind the intro and the record. The world is
// in metres.
class TimeAttackScreen {
public:
    static constexpr const char* kName = "TimeAttack";
    // Where the bomb lies, in millimetres: on the desk, to the robot's front left.
    static constexpr float kBombX = -120;
    static constexpr float kBombZ = -60;

    static void Build(engine::World& world);
};

} // namespace kelo
