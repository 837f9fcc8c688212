#pragma once

#include "Engine/Core/Connection.h"
#include "Engine/Core/Event.h"

#include <cstddef>
#include <utility>

namespace engine {

// The listening side of an event: what its owner hands out, so that only the owner raises it.
template <typename... Args>
class EventSink {
public:
    using Handler = typename Event<Args...>::Handler;

    EventSink(Event<Args...>& event) : _event(&event) {}

    [[nodiscard]] Connection Subscribe(Handler handler) const { return _event->Subscribe(std::move(handler)); }
    // Listens for the whole life of the event (a listener wired by a screen layout).
    void AddListener(Handler handler) const { _event->AddListener(std::move(handler)); }
    std::size_t HandlerCount() const { return _event->HandlerCount(); }

private:
    Event<Args...>* _event;
};

} // namespace engine
