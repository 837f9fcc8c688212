/*
 * Fills a world with a small fixed scene: a camera, a light, a floor, four coloured solids and a
 * text label on a canvas. Register only hands Build to the world's screen registry under kName, so
 * nothing is created until Build is called. Build then makes the 3D stage first and the label
 * second. Neither step keeps state here; the objects belong to the world passed in.
 */
#include "App/DemoScreen.h"

#include "Engine/Core/Camera.h"
#include "Engine/Core/Light.h"
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace kelo {

namespace {

using engine::Vec3;
using engine::Vec4;

// Each call makes its own material, so recolouring one shape leaves the others alone.
void AddShape(engine::World& world, const char* name, std::shared_ptr<engine::Mesh> mesh, Vec3 position, Vec4 color)
{
    auto& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    object.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

void BuildStage(engine::World& world)
{
    auto& camera = world.CreateObject("Main Camera");
    camera.GetTransform().SetPosition({2.2f, 2.6f, -4.2f});
    camera.GetTransform().LookAt({0, 0.6f, 0});
    camera.AddComponent<engine::Camera>().clearColor = {0.16f, 0.2f, 0.27f, 1};

    auto& light = world.CreateObject("Directional Light");
    light.GetTransform().SetEulerAngles({45, 50, 0});
    light.AddComponent<engine::Light>();

    auto& floor = world.CreateObject("Floor");
    auto floorMaterial = std::make_shared<engine::Material>();
    floorMaterial->color = {0.85f, 0.86f, 0.88f, 1};
    floorMaterial->specular = 0.05f;
    floor.AddComponent<engine::MeshRenderer>(engine::MeshBuilder::Plane(60, 60), floorMaterial).castShadows = false;

    // Positions are centres, so a solid rests on the floor at y = 0 when its y is half its height:
    // 0.15 for the 0.3 high base. The column spans 0.3 to 1.5, and the sphere's underside at 1.27
    // sinks into its top.
    AddShape(world, "Base", engine::MeshBuilder::Box({1.4f, 0.3f, 1.0f}), {0, 0.15f, 0}, {0.22f, 0.24f, 0.28f, 1});
    AddShape(world, "Column", engine::MeshBuilder::Cylinder(0.22f, 1.2f), {0, 0.9f, 0}, {0.95f, 0.55f, 0.12f, 1});
    AddShape(world, "Joint", engine::MeshBuilder::Sphere(0.28f), {0, 1.55f, 0}, {0.2f, 0.45f, 0.85f, 1});
    AddShape(world, "Crate", engine::MeshBuilder::Box({0.5f, 0.5f, 0.5f}), {1.3f, 0.25f, 0.4f}, {0.3f, 0.7f, 0.4f, 1});
}

void BuildLabel(engine::World& world)
{
    world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    auto& canvas = world.CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution({1280, 800});
    auto& label = world.CreateObject("Title", &canvas.GetGameObject());
    auto& rect = engine::RectTransform::Of(label);
    // Anchored along the canvas's whole top edge, so the size delta is relative in x: 1280 - 80 =
    // 1200 units wide, 90 high.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-80, 90});
    rect.SetAnchoredPosition({0, -30});
    auto& text = label.AddComponent<engine::Text>();
    // The escapes are the UTF-8 bytes of a ring sign. A hex digit straight after one would be read
    // as part of it.
    text.SetText("KELO Companion\nshoulder 90\xcb\x9a  elbow 45\xcb\x9a");
    text.fontSize = 34;
    text.bold = true;
    text.color = {1, 1, 1, 1};
    text.alignment = engine::TextAnchor::UpperCenter;
}

} // namespace

void DemoScreen::Register(engine::World& world)
{
    world.Screens().Register(kName, Build);
}

void DemoScreen::Build(engine::World& world)
{
    BuildStage(world);
    BuildLabel(world);
}

} // namespace kelo
