#pragma once

#include "Engine/Core/Component.h"

#include <functional>
#include <string>

namespace kelo {

// Writes what its source says into the text label on its own object, every frame.
class LiveText : public engine::Component {
public:
    std::function<std::string()> source;

protected:
    void Update() override;
};

} // namespace kelo
