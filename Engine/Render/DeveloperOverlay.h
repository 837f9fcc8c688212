#pragma once

namespace engine {

class GameObject;
class World;

// An inspector of the object tree drawn with ImGui widgets, for developers only.
class DeveloperOverlay {
public:
    void Draw(World& world);

private:
    void DrawNode(GameObject& object);
};

} // namespace engine
