#pragma once

namespace engine {

// Implemented by a component that wants to know when its object stops being the event
// system's selected object.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

} // namespace engine
