#pragma once

#include "Engine/Core/Component.h"

namespace kelo {

// The trigger volume of the table's surface: a brick landing on it plays the audio source of
// this object (when it has one).
class BrickLoaderPlane : public engine::Component {
public:
    void OnTriggerEnter(engine::GameObject& other) override;
};

} // namespace kelo
