/*
 * Treats both directions alike: filter by name, play the optional sound, then raise the event with
 * the brick. No count of bricks inside is kept; a subscriber needing one keeps its own.
 */
#include "Scenes/BrickLoader/Scripts/BrickUnloadingPlace.h"

#include "Engine/Audio/AudioSource.h"
#include "Scenes/BrickLoader/Scripts/BrickName.h"

namespace kelo {

void BrickUnloadingPlace::OnTriggerEnter(engine::GameObject& other)
{
    if (!IsBrick(other))
        return;
    if (engine::AudioSource* sound = soundOnLoaded.Get())
        sound->Play();
    _onLoaded.Raise(other);
}

void BrickUnloadingPlace::OnTriggerExit(engine::GameObject& other)
{
    if (!IsBrick(other))
        return;
    if (engine::AudioSource* sound = soundOnUnloaded.Get())
        sound->Play();
    _onUnloaded.Raise(other);
}

} // namespace kelo
