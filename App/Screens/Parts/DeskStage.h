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

    // The desk's top at `topHeight` millimetres.
    static void Build(engine::World& world, WorldScale scale, float topHeight);
};

} // namespace kelo
