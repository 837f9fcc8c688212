#pragma once

#include "App/Screens/ScreenOptions.h"
#include "Engine/Core/Math.h"

namespace engine {
class World;
}

namespace kelo {

// The brick loader: the robot on its table, driven as on the Control screen, with a brick
// dropped near it to put on the unloading place before the time runs out; an intro, the play
// screen with level, score, best score, time bar and life icons, a game-over screen, music.
// The world is in metres.
class BrickLoaderScreen {
public:
    static constexpr const char* kName = "BrickLoader";

    // The unloading place: a disc on the table where the turntable turned this far points,
    // this far from the base, well inside the arm's reach.
    static constexpr float kPlaceTurntableAngle = 120;
    static constexpr float kPlaceDistance = 0.09f;
    static constexpr float kPlaceDiameter = 0.06f;
    // Its trigger volume rises this high above the table: a thin one would flicker as a
    // resting brick jitters at its edge.
    static constexpr float kPlaceTriggerHeight = 0.03f;
    // The brick: a cube with a skin the finger pads must both reach to grab it.
    static constexpr float kBrickSide = 0.02f;
    static constexpr float kBrickSkin = 0.002f;
    static constexpr float kBrickMass = 0.01f;

    // The height of the table's top.
    static float TableTop();
    // The place's centre on the table.
    static engine::Vec3 PlaceCentre();

    static void Build(engine::World& world, const ScreenOptions& options);
};

} // namespace kelo
