#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/EventSink.h"
#include "Engine/Core/Ref.h"

#include <functional>

namespace engine {
class AudioSource;
}

namespace kelo {

// The trigger volume of the unloading place: reports every brick that enters or leaves it,
// whether the gripper still holds it or not. Other objects are ignored.
class BrickUnloadingPlace : public engine::Component {
public:
    using Loaded = std::function<void(engine::GameObject& brick)>;

    // Optional: played as a brick enters or leaves.
    engine::Ref<engine::AudioSource> soundOnLoaded;
    engine::Ref<engine::AudioSource> soundOnUnloaded;

    engine::EventSink<engine::GameObject&> OnLoaded() { return _onLoaded; }
    engine::EventSink<engine::GameObject&> OnUnloaded() { return _onUnloaded; }

    void OnTriggerEnter(engine::GameObject& other) override;
    void OnTriggerExit(engine::GameObject& other) override;

private:
    engine::Event<engine::GameObject&> _onLoaded {"OnLoaded"};
    engine::Event<engine::GameObject&> _onUnloaded {"OnUnloaded"};
};

} // namespace kelo
