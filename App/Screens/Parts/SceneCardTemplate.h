#pragma once

#include "Engine/Core/Template.h"

namespace kelo {

// One card of the recording strip ("Scene Card"), in the strip canvas's units: a face as wide
// as its scene's play time, the scene's picture at its left as high as the card, its play time
// ("Duration Text") over the picture's bottom, an accent frame while selected, and at its right edge the play-time bar
// whose "Play Time Handle" stretches the card. The root carries the SceneController, the toggle and the drag receiver
// the strip's editor wires.
class SceneCardTemplate {
public:
    static constexpr float kHeight = 196;
    static constexpr float kHandleWidth = 40;
    // A card of the default 3 s play time, before its scene sets it.
    static constexpr float kDefaultWidth = 450;

    static engine::Template Make();
};

} // namespace kelo
