#pragma once

namespace engine {
class World;
}

namespace kelo {

// A small lit scene with a label, shown until the title screen exists.
class DemoScreen {
public:
    static constexpr const char* kName = "Demo";

    static void Register(engine::World& world);
    static void Build(engine::World& world);
};

} // namespace kelo
