#pragma once

#include <string>

namespace engine {
class World;
}

namespace kelo {

// A plain screen with its name and a button back to the title, for screens not built yet.
class PlaceholderScreen {
public:
    static void Build(engine::World& world, const std::string& title);
};

} // namespace kelo
