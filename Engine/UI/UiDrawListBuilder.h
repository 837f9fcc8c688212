#pragma once

namespace engine {

class GameObject;
class UiDrawList;
class World;

// Fills a draw list from every live canvas (lowest sorting order first), each walked depth
// first in hierarchy order so later siblings land on top; a mask clips what is below it.
class UiDrawListBuilder {
public:
    static void Build(const World& world, UiDrawList& list);

private:
    static void AddObject(const GameObject& object, UiDrawList& list);
};

} // namespace engine
