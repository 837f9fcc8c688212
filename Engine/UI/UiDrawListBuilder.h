#pragma once

#include "Engine/UI/RectF.h"

#include <optional>

namespace engine {

class GameObject;
class UiDrawList;
class World;

// Fills a draw list from every live canvas (lowest sorting order first), each walked depth
// first in hierarchy order so later siblings land on top; a mask clips what is below it.
// Below a mask, an object whose rectangle lies wholly outside the clip is left out with
// everything below it (the rows of a long list keep their parts inside them), so a list's
// unseen rows cost neither vertices nor textures.
class UiDrawListBuilder {
public:
    static void Build(const World& world, UiDrawList& list);

private:
    static void AddObject(const GameObject& object, UiDrawList& list, std::optional<RectF> clip);
};

} // namespace engine
