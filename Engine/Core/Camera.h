#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/RenderTexture.h"

#include <memory>

namespace engine {

// A normalised or pixel rectangle: origin at the bottom-left, x right, y up.
struct ViewRect {
    float x = 0;
    float y = 0;
    float width = 1;
    float height = 1;
};

// A view of the world. Camera space is the camera's own left-handed frame (x right, y up,
// z forward); clip space keeps x right and y up with depth 0 at the near and 1 at the far
// plane. Screen points are pixels from the bottom-left of the target, z in world units in
// front of the camera.
class Camera : public Component {
public:
    enum class Projection { Perspective, Orthographic };

    Projection projection = Projection::Perspective;
    float fieldOfView = 60; // vertical, degrees
    float orthographicSize = 5; // half the view height, world units
    float nearClip = 0.3f;
    float farClip = 1000;
    Vec4 clearColor {0.19f, 0.30f, 0.47f, 1};
    float depth = 0; // cameras render in increasing depth; later ones draw on top
    ViewRect rect; // normalised part of the target
    // The normalised part of `rect` the projection frames: the orthographic size is half its
    // height and the field of view spans its height, its centre is the view's centre, and the
    // rest of the rect shows what lies around it. The whole rect by default.
    ViewRect framing;
    std::shared_ptr<RenderTexture> targetTexture;

    // Draws this camera into its target texture now, through the world's render system, and
    // stores the picture there. False headless or without a target texture.
    bool Render();

    // The window size the camera draws into when it has no target texture (set by the platform).
    void SetScreenSize(int width, int height);
    Vec2 TargetSize() const;
    ViewRect PixelRect() const;
    float Aspect() const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

private:
    Vec2 _screenSize {1280, 800};
};

} // namespace engine
