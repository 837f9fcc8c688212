#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

namespace engine {

// A directional light shining along its object's forward axis.
class Light : public Component {
public:
    enum class Type { Directional };

    Type type = Type::Directional;
    Vec3 color {1, 0.96f, 0.9f};
    float intensity = 1;
    bool shadows = true;
    float shadowStrength = 0.6f; // 0: shadows invisible, 1: only ambient light in shadow
    Vec3 ambient {0.32f, 0.34f, 0.38f};

    Vec3 Direction() const;
};

} // namespace engine
