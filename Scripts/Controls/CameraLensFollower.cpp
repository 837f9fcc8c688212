/*
 * Copies the lens settings of the source camera onto the camera beside this component each frame,
 * leaving its position and render target alone, and does nothing while either camera is missing.
 */
#include "Scripts/Controls/CameraLensFollower.h"

#include "Engine/Core/GameObject.h"

namespace kelo {

void CameraLensFollower::Update()
{
    const engine::Camera* from = source.Get();
    auto* camera = GetGameObject().GetComponent<engine::Camera>();
    if (from == nullptr || camera == nullptr)
        return;
    camera->projection = from->projection;
    camera->fieldOfView = from->fieldOfView;
    camera->orthographicSize = from->orthographicSize;
    camera->nearClip = from->nearClip;
    camera->farClip = from->farClip;
    camera->clearColor = from->clearColor;
}

} // namespace kelo
