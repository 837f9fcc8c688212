#pragma once

namespace engine {
class World;
} // namespace engine

namespace kelo {

// The notice of a motion that a later start of the app handed over ("Hand Over Notice", with
// "Hand Over Open Button" and "Hand Over Close Button"), over the top of any screen.
class HandOverNotice {
public:
    static void Build(engine::World& world);
};

} // namespace kelo
