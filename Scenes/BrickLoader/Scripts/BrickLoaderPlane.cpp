/*
 * Filters trigger entries by object name, so other objects stay silent, and looks the source up at
 * each landing.
 */
#include "Scenes/BrickLoader/Scripts/BrickLoaderPlane.h"

#include "Engine/Audio/AudioSource.h"
#include "Scenes/BrickLoader/Scripts/BrickName.h"

namespace kelo {

void BrickLoaderPlane::OnTriggerEnter(engine::GameObject& other)
{
    if (!IsBrick(other))
        return;
    if (auto* sound = GetComponent<engine::AudioSource>())
        sound->Play();
}

} // namespace kelo
