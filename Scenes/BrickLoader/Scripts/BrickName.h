#pragma once

#include "Engine/Core/GameObject.h"

#include <string_view>

namespace kelo {

// Bricks are recognised everywhere by their object name.
inline constexpr std::string_view kBrickName = "brick";

inline bool IsBrick(const engine::GameObject& object)
{
    return object.Name() == kBrickName;
}

} // namespace kelo
