#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace kelo {

class QuarnModelController;

// Plays the audio source on its own object while the model moves; what it plays, and whether
// it loops, are the source's settings.
class QuarnSoundEffector : public engine::Component {
public:
    engine::Ref<QuarnModelController> quarnModelController;

protected:
    void Update() override;

private:
    bool _inMotion = false;
};

} // namespace kelo
