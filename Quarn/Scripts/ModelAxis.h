#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

namespace kelo {

// One joint object of the kinematic model, turned about one of its own axes.
class ModelAxis {
public:
    static constexpr int X = 0;
    static constexpr int Y = 1;
    static constexpr int Z = 2;

    ModelAxis() = default;
    ModelAxis(engine::Ref<engine::GameObject> gameObject, float position, int axis, bool invert);

    // Turns the joint by the change since the angle applied last.
    void SetPosition(float position);

private:
    engine::Ref<engine::GameObject> _gameObject;
    int _axis = X;
    bool _invert = false;
    float _prevPosition = 0;
};

} // namespace kelo
