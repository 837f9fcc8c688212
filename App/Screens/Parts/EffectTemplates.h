#pragma once

#include "Engine/Core/Template.h"

namespace kelo {

// The games' effects. Each is a burst whose native size is given in metres per unit of local
// scale: instantiated with local scale s it is (native size × s) metres across.
class EffectTemplates {
public:
    // Fire and sparks for a brick whose time ran out: 10 m per unit (10 cm at 0.01).
    static constexpr float kBrickExplosionSize = 10;
    // A bomb's bigger fireball: 3 m per unit (30 cm at 0.1).
    static constexpr float kBombExplosionSize = 3;
    // A grey puff where a brick was taken away: 30 m per unit (3 cm at 0.001).
    static constexpr float kPuffSize = 30;

    static engine::Template BrickExplosion();
    static engine::Template BombExplosion();
    static engine::Template Puff();
};

} // namespace kelo
