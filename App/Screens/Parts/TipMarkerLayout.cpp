/*
 * Lays out the marker that shows where the arm's tip stands over the table: a root object with the
 * TipMarker component and, as its children, the dot and the line that the component refers to.
 */
#include "App/Screens/Parts/TipMarkerLayout.h"

#include "App/Theme.h"
#include "Engine/Core/MeshBuilder.h"
#include "Engine/Core/MeshRenderer.h"
#include "Engine/Core/World.h"
#include "Scripts/Controls/TipMarker.h"

#include <memory>

namespace kelo {

TipMarker& TipMarkerLayout::Build(engine::World& world, engine::GameObject& tip, float tableTop, WorldScale scale)
{
    engine::GameObject& root = world.CreateObject("Tip Marker");
    // One material serves both pieces, so a change to it shows on the dot and the line alike.
    const auto ink = std::make_shared<engine::Material>(Theme::TipMark());
    const auto piece = [&](const char* name, std::shared_ptr<engine::Mesh> mesh) -> engine::GameObject& {
        engine::GameObject& object = world.CreateObject(name, &root);
        auto& renderer = object.AddComponent<engine::MeshRenderer>(std::move(mesh), ink);
        renderer.castShadows = false;
        renderer.receiveShadows = false;
        return object;
    };
    auto& marker = root.AddComponent<TipMarker>();
    marker.tip = tip;
    // The lift is added in millimetres, before the conversion: a table top of 0 in a metre world
    // gives 0.0015.
    marker.tableHeight = scale.Of(tableTop + kLift);
    marker.dot
        = piece("Tip Marker Dot", engine::MeshBuilder::Cylinder(scale.Of(kDotRadius), scale.Of(kDotThickness), 24));
    // One world unit long, stretched to the tip's height.
    marker.line = piece("Tip Marker Line", engine::MeshBuilder::Cylinder(scale.Of(kLineRadius), 1, 8));
    return marker;
}

} // namespace kelo
