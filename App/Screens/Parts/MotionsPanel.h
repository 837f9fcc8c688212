#pragma once

#include "App/UiFactory.h"

namespace engine {
class Button;
class GameObject;
class World;
} // namespace engine

namespace kelo {

class ConfirmationDialog;
class ControlShortcuts;
class MotionLibraryPanel;
class QuarnSerializer;

// The "Motions" panel of the recording screen: the motions of the data folder with their
// thumbnails, the operations on them and the trash, on a canvas of its own above the screen's
// (it takes every click while open); the "Motions Button" that opens it and the open motion's
// "Motion Name Text" go on the screen's canvas.
class MotionsPanel {
public:
    struct Places {
        UiFactory::Box button;
        UiFactory::Box openMotionName;
    };

    struct Built {
        MotionLibraryPanel& library;
        // The "Motions Button" on the screen's canvas.
        engine::Button& opener;
    };

    // Escape closes the panel through `shortcuts` when given.
    static Built Build(engine::World& world, engine::GameObject& screenCanvas, QuarnSerializer& serializer,
        ConfirmationDialog& dialog, const Places& places, engine::Ref<ControlShortcuts> shortcuts = {});
};

} // namespace kelo
