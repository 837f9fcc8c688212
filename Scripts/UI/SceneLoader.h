#pragma once

#include "Engine/Core/Component.h"

#include <string>

namespace kelo {

// Replaces the current screen with the one named here, for a button to call, once the screen's
// leave guards let it go (they may ask first). Only what is marked to survive (the BLE link)
// carries over.
class SceneLoader : public engine::Component {
public:
    std::string sceneName;

    // False, with a log line from the world, for a screen that does not exist.
    bool LoadScene();
};

} // namespace kelo
