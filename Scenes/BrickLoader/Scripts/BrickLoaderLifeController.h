#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Template.h"

#include <vector>

namespace kelo {

// The row of life icons: the icons are this object's children. Every game starts with five;
// only as many as the player has lives left are drawn full, the rest as empty outlines.
class BrickLoaderLifeController : public engine::Component {
public:
    static constexpr int kIcons = 5;
    // The icon's child that draws it full; without it an icon is the empty outline.
    static constexpr const char* kFullPart = "Full";

    // Required by Initialize: one icon.
    engine::Template lifeIconFactory;

    // Replaces every icon by five fresh ones.
    void Initialize();
    // The number of icons.
    int LifeRemain() const;
    // Takes the first icon away, if there is one.
    void RemoveLife();
    // Draws the first `lives` icons full and the others as outlines.
    void ShowFull(int lives);

private:
    // The icons in order, without those taken away this frame.
    std::vector<engine::GameObject*> Icons() const;
};

} // namespace kelo
