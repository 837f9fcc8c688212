/*
 * Maps points between the world, the viewport and the screen for one camera, and asks the world's
 * render system to draw it. The target's size and `rect` give the pixel rectangle, which gives the
 * aspect that the projection is built from. Nothing is cached, so a changed field or a moved
 * transform counts from the next call on.
 */
#include "Engine/Core/Camera.h"

#include "Engine/Core/IRenderSystem.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

bool Camera::Render()
{
    IRenderSystem* system = GetWorld().Systems().render.Get();
    return system != nullptr && targetTexture && system->Capture(*this);
}

void Camera::SetScreenSize(int width, int height)
{
    // At least one pixel each way, so a window reported as 0 by 0 still leaves a size that can be
    // divided by.
    _screenSize = Vec2(std::max(width, 1), std::max(height, 1));
}

Vec2 Camera::TargetSize() const
{
    return targetTexture ? Vec2(targetTexture->Width(), targetTexture->Height()) : _screenSize;
}

ViewRect Camera::PixelRect() const
{
    const Vec2 size = TargetSize();
    return {rect.x * size.x, rect.y * size.y, rect.width * size.x, rect.height * size.y};
}

float Camera::Aspect() const
{
    const ViewRect pixels = PixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Mat4 Camera::ViewMatrix() const
{
    const Transform& transform = GetTransform();
    // The transform's scale is left out, so a scaled object does not distort the view.
    const Mat4 pose = glm::translate(Mat4(1), transform.Position()) * glm::mat4_cast(transform.Rotation());
    return glm::inverse(pose);
}

Mat4 Camera::ProjectionMatrix() const
{
    // The centred projection of the framed part, whose square of clip space is then scaled and
    // moved onto that part of the rect.
    const float width = std::max(framing.width, 1e-6f);
    const float height = std::max(framing.height, 1e-6f);
    // The aspect of the framed part alone: a 1600 by 800 rect framed at half its width and full
    // height gives 2 * 0.5 / 1 = 1.
    const float aspect = Aspect() * width / height;
    const float halfWidth = orthographicSize * aspect;
    const Mat4 centred = projection == Projection::Perspective
        ? glm::perspectiveLH_ZO(fieldOfView * kDegToRad, aspect, nearClip, farClip)
        : glm::orthoLH_ZO(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip);
    Mat4 place(1);
    place[0][0] = width;
    place[1][1] = height;
    // The framed part's centre in clip space, 2 * (x + width / 2) - 1. With x 0.5 and width 0.5,
    // the scale and the offset are both 0.5, so -1..1 lands on 0..1, the right half.
    place[3][0] = 2 * framing.x + width - 1;
    place[3][1] = 2 * framing.y + height - 1;
    return place * centred;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const
{
    const Vec4 eye = ViewMatrix() * Vec4(world, 1);
    const Vec4 clip = ProjectionMatrix() * eye;
    const Vec2 ndc = Vec2(clip) / clip.w;
    // Depth is taken from camera space, not clip space, because ViewportToWorldPoint expects world
    // units in front of the camera.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, eye.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const
{
    // Unproject the point on the near plane, then scale along the view ray to the asked depth.
    const Vec2 ndc(viewport.x * 2 - 1, viewport.y * 2 - 1);
    const Vec4 nearEye = glm::inverse(ProjectionMatrix()) * Vec4(ndc, 0, 1);
    Vec3 eye = Vec3(nearEye) / nearEye.w;
    // Perspective rays all start at the camera's origin, so scaling the whole point keeps it on
    // its ray; orthographic rays run parallel to z, so only the depth changes.
    if (projection == Projection::Perspective)
        eye *= viewport.z / eye.z;
    else
        eye.z = viewport.z;
    return Vec3(glm::inverse(ViewMatrix()) * Vec4(eye, 1));
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const
{
    const ViewRect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const
{
    // Undoes ViewportToScreenPoint, which needs a pixel rectangle with a width and height other
    // than zero.
    const ViewRect pixels = PixelRect();
    return {(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height, screen.z};
}

} // namespace engine
