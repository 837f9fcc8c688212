#pragma once

#include <string_view>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace kelo {

// Finds an object by name, or by a path of names ("Shoulder Gauge/Value") whose first name is
// looked up anywhere in the world and the rest below it. A first name ending in #N takes the
// N-th object of that name in that order and the rest below it ("Scene Card#2/Duration Text":
// the second card's text); a plain first name takes the first object the rest is found below.
class ObjectPath {
public:
    enum class Include { ActiveOnly, Inactive };

    // The first match depth first from the roots; null when none.
    static engine::GameObject* Resolve(const engine::World& world, std::string_view path, Include include);

private:
    // The match found after `skip` others, counting them down.
    static engine::GameObject* Search(
        engine::GameObject& node, std::string_view head, std::string_view tail, Include include, int& skip);
};

} // namespace kelo
