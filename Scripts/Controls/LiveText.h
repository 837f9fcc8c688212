#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/EventSink.h"

#include <functional>
#include <string>

namespace kelo {

// Writes what its source says into the text label on its own object in its first frame and
// each time `changed` is raised, so a resting screen formats nothing.
class LiveText : public engine::Component {
public:
    void Follow(engine::EventSink<> changed, std::function<std::string()> source);

protected:
    // The first frame, when every source has started.
    void Update() override;

private:
    void Show();

    std::function<std::string()> _source;
    engine::Connection _changed;
    bool _shown = false;
};

} // namespace kelo
