/*
 * Compares the model's motion with the state remembered from earlier frames and acts only on a
 * change, so Play is called once per movement and not every frame.
 */
#include "Tesk/Scripts/QuarnSoundEffector.h"

#include "Engine/Audio/AudioSource.h"
#include "Tesk/Scripts/QuarnModelController.h"

namespace kelo {

void QuarnSoundEffector::Update()
{
    const bool moving = quarnModelController->InMotion();
    auto* source = GetComponent<engine::AudioSource>();
    if (!_inMotion && moving) {
        _inMotion = true;
        if (source != nullptr)
            source->Play();
    } else if (_inMotion && !moving) {
        _inMotion = false;
        if (source != nullptr)
            source->Stop();
    }
}

} // namespace kelo
