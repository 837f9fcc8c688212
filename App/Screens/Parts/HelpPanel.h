#pragma once

#include "App/UiFactory.h"

#include <string>

namespace engine {
class Button;
class DataPaths;
class GameObject;
} // namespace engine

namespace kelo {

class ControlShortcuts;

// The in-app help of one screen: what the screen does and its own keys and gestures, the keys
// that work everywhere, where the motions, the settings and the log are kept, and the version.
// "Help Panel" covers the screen on a canvas of its own above the others, so nothing behind it
// takes a click, until its "Help Close Button", Escape or the screen closes it.
class HelpPanel {
public:
    // The lines about driving the robot that every physics screen's help shows.
    static const char* const kDrivingHelp;

    // The screen's "Help Button" at `button` on `canvas`, the panel it opens (hidden until
    // then), and F1 to open it and Escape to close it (through `shortcuts` when given: it is
    // their topmost panel of its layer). `screenHelp` is the screen's own part, lines indented
    // by two spaces. Build it after the screen's other shortcuts. Returns the button.
    static engine::Button& Build(engine::GameObject& canvas, const UiFactory::Box& button, std::string screenHelp,
        engine::Ref<ControlShortcuts> shortcuts = {});
    static std::string Text(const std::string& screenHelp, const engine::DataPaths& paths);
};

} // namespace kelo
