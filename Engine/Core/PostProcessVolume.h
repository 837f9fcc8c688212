#pragma once

#include "Engine/Core/Component.h"

namespace engine {

// The look a camera's picture takes while this volume and the camera's PostProcessLayer are
// both on: a soft blur, darkened, with darker corners (behind a menu or an end screen).
class PostProcessVolume : public Component {
public:
    struct Settings {
        float blur = 1; // 0: sharp, 1: fully the blurred picture
        float blurRadius = 0.012f; // spread of the blur, as a fraction of the picture's height
        float brightness = 0.6f; // factor on every pixel
        float vignette = 0.55f; // how much darker the corners get, 0..1
    };

    Settings settings;
};

} // namespace engine
