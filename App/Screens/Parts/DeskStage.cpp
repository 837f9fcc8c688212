/*
 * Creates the light and the visible desk, and separately a collider for screens with physics;
 * heights and sizes are given in millimetres and pass through the WorldScale.
 */
#include "App/Screens/Parts/DeskStage.h"

#include "App/Theme.h"
#include "Engine/Core/Light.h"
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider.h"

#include <memory>

namespace kelo {

void DeskStage::Build(engine::World& world, WorldScale scale, float topHeight)
{
    engine::GameObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetRotation(engine::LookRotation({0.45f, -1.0f, 0.55f}));
    sun.AddComponent<engine::Light>().intensity = 1.05f;
    engine::GameObject& desk = world.CreateObject("Desk");
    // A cylinder is placed by its centre, so half the thickness is taken off: a top at -82 with
    // thickness 2 puts the centre at -83.
    desk.GetTransform().SetPosition(scale.Of(engine::Vec3 {0, topHeight - kDeskThickness / 2, 0}));
    auto& top = desk.AddComponent<engine::MeshRenderer>(
        engine::MeshBuilder::Cylinder(scale.Of(kDeskRadius), scale.Of(kDeskThickness), 64),
        std::make_shared<engine::Material>(Theme::Desk()));
    top.castShadows = false;
}

void DeskStage::BuildSolidTop(engine::World& world, WorldScale scale, float topHeight, float thickness)
{
    engine::GameObject& surface = world.CreateObject("Desk Surface");
    surface.GetTransform().SetPosition(scale.Of(engine::Vec3 {0, topHeight - thickness / 2, 0}));
    // A square of 460 around the round desk, so the solid surface reaches past the visible rim at
    // the corners.
    const float side = 2 * kDeskRadius;
    surface.AddComponent<engine::BoxCollider>(scale.Of(engine::Vec3 {side, thickness, side}));
}

} // namespace kelo
