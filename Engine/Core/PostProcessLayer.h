#pragma once

#include "Engine/Core/Component.h"

namespace engine {

class PostProcessVolume;

// Put on a camera that draws to the screen: the renderer applies the PostProcessVolume on the
// same object to the camera's picture. Switching either of them off turns the effect off.
class PostProcessLayer : public Component {
public:
    // The volume to apply now: live on this object, with this layer live; else none.
    const PostProcessVolume* ActiveVolume() const;
};

} // namespace engine
