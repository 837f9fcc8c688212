/*
 * Creates two captions and a thin arrow, and leaves their placement to a follower component on
 * each. Every follower is given its target, the overlay canvas and the camera, so the model and
 * the camera must be built first.
 */
#include "App/Screens/Parts/ModelLabels.h"

#include "App/Theme.h"
#include "App/UiFactory.h"
#include "Engine/Core/Camera.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Controls/WorldObjectFollower.h"
#include "Scripts/Controls/WorldObjectFollowerArrow.h"

namespace kelo {
namespace {

// The caption serves as both the object's name and its visible text. The follower sits on the
// label itself, so each label tracks its own target.
void Follow(engine::GameObject& layer, engine::Canvas& canvas, engine::Camera& camera, const char* caption,
    const engine::Ref<engine::GameObject>& target, float yOffset)
{
    engine::Text& label = UiFactory::Label(layer, caption, {{0.5f, 0.5f}, {0, 0}, {160, 34}}, caption, 24);
    label.color = Theme::kTextDark;
    label.bold = true;
    label.alignment = engine::TextAnchor::MiddleCenter;
    auto& follower = label.GetGameObject().AddComponent<WorldObjectFollower>();
    follower.targetObject = target;
    follower.canvas = canvas;
    follower.targetCamera = camera;
    follower.yOffset = yOffset;
}

} // namespace

void ModelLabels::Build(engine::GameObject& canvas, engine::Camera& camera, const RobotModel::Parts& model)
{
    // The object passed in must carry the Canvas component itself, as the result is dereferenced
    // at once.
    engine::Canvas& overlay = *canvas.GetComponent<engine::Canvas>();
    engine::GameObject& layer = UiFactory::Fill(canvas, "Model Labels");
    Follow(layer, overlay, camera, "Tesk", model.root, -58);
    Follow(layer, overlay, camera, "Morv", model.MorvHead, 48);
    engine::Image& arrow = UiFactory::Panel(layer, "Tip Arrow", {{0.5f, 0.5f}, {0, 0}, {70, 4}}, Theme::kAxisY);
    arrow.raycastTarget = false;
    // The caption is a child anchored to the bar's right end, so it goes wherever the arrow goes.
    UiFactory::Label(arrow.GetGameObject(), "Caption", {{1, 0.5f}, {22, 0}, {50, 28}}, "tip", 20).color
        = Theme::kTextDark;
    auto& pointer = arrow.GetGameObject().AddComponent<WorldObjectFollowerArrow>();
    pointer.targetObject = model.TeskEndEffector;
    pointer.canvas = overlay;
    pointer.targetCamera = camera;
    pointer.yOffset = 12;
    pointer.directioningY = true;
}

} // namespace kelo
