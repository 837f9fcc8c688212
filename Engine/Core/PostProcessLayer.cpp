/*
 * Looks the volume up on each call rather than caching it, so switching either component shows at
 * the next call.
 */
#include "Engine/Core/PostProcessLayer.h"

#include "Engine/Core/PostProcessVolume.h"

namespace engine {

const PostProcessVolume* PostProcessLayer::ActiveVolume() const
{
    if (!IsActiveAndEnabled())
        return nullptr;
    const auto* volume = GetComponent<PostProcessVolume>();
    return volume && volume->IsActiveAndEnabled() ? volume : nullptr;
}

} // namespace engine
