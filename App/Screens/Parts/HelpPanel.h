#pragma once

#include <string>

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace kelo {

// The in-app help: what each screen does, the controls and shortcuts, where the motions, the
// settings and the log are kept, and the version. "Help Panel" covers the screen on a canvas
// of its own above the others, so nothing behind it takes a click, until its "Help Close
// Button" is pressed.
class HelpPanel {
public:
    // Hidden until shown.
    static engine::GameObject& Build(engine::World& world);
    // Fills in the folders as they are now (asking for them creates them) and shows the panel.
    static void Show(engine::GameObject& panel);
    static std::string Text();
};

} // namespace kelo
