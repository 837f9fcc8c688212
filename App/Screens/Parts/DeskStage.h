#pragma once

#include "App/Screens/Parts/WorldScale.h"

namespace engine {
class World;
}

namespace kelo {

// The light and the round desk the robot stands on.
class DeskStage {
public:
    static constexpr float kDeskRadius = 230;
    static constexpr float kDeskThickness = 2;
    // The camera orbits the world origin down to elevation 0, and the orthographic view looks
    // from the camera at the robot's middle: with the desk this far below the origin that look
    // still points down, so even the lowest view sees the desk's top and not its edge.
    static constexpr float kDeskTop = -82;
    static constexpr float kSolidTopThickness = 20;

    // The desk's top at `topHeight` millimetres.
    static void Build(engine::World& world, WorldScale scale, float topHeight);
    // The desk made solid for physics: a box ("Desk Surface"), since small boxes rest exactly on
    // boxes. A brick dropped from higher up needs a thicker one, or it passes through it in one
    // physics step.
    static void BuildSolidTop(
        engine::World& world, WorldScale scale, float topHeight, float thickness = kSolidTopThickness);
};

} // namespace kelo
