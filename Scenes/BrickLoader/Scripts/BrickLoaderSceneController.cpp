/*
 * Each public method passes one fixed row of flags to Show, which sets the three screen objects
 * and both camera effects together, so nothing of the previous screen has to be undone first. The
 * ending screen is filled in after it has been switched on.
 */
#include "Scenes/BrickLoader/Scripts/BrickLoaderSceneController.h"

#include "Engine/Core/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/PostProcessLayer.h"
#include "Engine/Core/PostProcessVolume.h"
#include "Engine/UI/Text.h"

#include <string>

namespace kelo {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    object.Required().SetActive(shown);
}

template <typename T> void Switch(engine::GameObject& on, bool enabled)
{
    if (T* component = on.GetComponent<T>())
        component->SetEnabled(enabled);
}

void ShowChild(engine::GameObject& parent, const char* name, bool shown)
{
    if (engine::GameObject* child = parent.Find(name))
        child->SetActive(shown);
}

} // namespace

void BrickLoaderSceneController::Show(bool effects, bool ui, bool intro, bool gameover)
{
    engine::GameObject& camera = mainCamera.Required().GetGameObject();
    Switch<engine::PostProcessVolume>(camera, effects);
    Switch<engine::PostProcessLayer>(camera, effects);
    SetShown(userInterfaces, ui);
    SetShown(introScene, intro);
    SetShown(gameoverScene, gameover);
}

void BrickLoaderSceneController::ShowIntroScene()
{
    Show(true, false, true, false);
}

void BrickLoaderSceneController::ShowMainScene()
{
    Show(false, true, false, false);
}

void BrickLoaderSceneController::ShowEndingScene(int score, bool newRecored)
{
    Show(true, false, false, true);
    engine::GameObject& screen = gameoverScene.Required();
    const bool includeInactive = true;
    // Inactive objects count too, so a label that is hidden at this moment still gets the score.
    // The break leaves the labels of later children untouched.
    for (engine::GameObject* child : screen.Children())
        if (auto* label = child->GetComponentInChildren<engine::Text>(includeInactive)) {
            label->SetText(std::to_string(score));
            break;
        }
    // Both children are set on every ending, because they keep their state from the game before;
    // setting just one could leave both messages showing.
    ShowChild(screen, kNewRecord, newRecored);
    ShowChild(screen, kGameOver, !newRecored);
}

} // namespace kelo
