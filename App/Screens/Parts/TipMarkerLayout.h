#pragma once

#include "App/Screens/Parts/WorldScale.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace kelo {

class TipMarker;

// "Tip Marker": a small dot on the table under the arm's tip and a thin drop line up to it. Flat
// ink without shadows, so it costs two small meshes a frame.
class TipMarkerLayout {
public:
    static constexpr float kDotRadius = 4; // millimetres
    static constexpr float kDotThickness = 0.6f;
    static constexpr float kLineRadius = 0.5f;
    // The dot lies this far above the table's top, over the brick loader's unloading place too.
    static constexpr float kLift = 1.5f;

    // `tableTop` in millimetres.
    static TipMarker& Build(engine::World& world, engine::GameObject& tip, float tableTop, WorldScale scale);
};

} // namespace kelo
