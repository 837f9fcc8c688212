#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A reusable object tree ("prefab"): a name for the root and a builder that fills it with
// components and children. World::Instantiate makes a copy.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

} // namespace engine
