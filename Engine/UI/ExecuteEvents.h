#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Guarded.h"

namespace engine {

// Delivery of one event kind to the components of an object that handle it. Only active,
// enabled components not waiting for destruction take part.
class ExecuteEvents {
public:
    template <typename Handler> static bool CanHandle(const GameObject& object)
    {
        for (Handler* handler : object.GetComponents<Handler>())
            if (IsLive(handler))
                return true;
        return false;
    }

    // The object itself or its nearest ancestor that handles the event; null when none does.
    template <typename Handler> static GameObject* FindHandler(GameObject* start)
    {
        for (GameObject* node = start; node != nullptr; node = node->Parent())
            if (CanHandle<Handler>(*node))
                return node;
        return nullptr;
    }

    // Calls every live handler on the object; a throwing handler is logged and the rest still
    // run. False when the object had no handler.
    template <typename Handler, typename Call> static bool Execute(GameObject* object, Call&& call)
    {
        if (object == nullptr)
            return false;
        bool handled = false;
        // A copy: a handler may add components.
        for (Handler* handler : object->GetComponents<Handler>()) {
            if (!IsLive(handler))
                continue;
            handled = true;
            RunGuarded("UI event", [&] { call(*handler); });
        }
        return handled;
    }

    // Delivers to the first object from `start` upwards that handles the event; returns it.
    template <typename Handler, typename Call> static GameObject* ExecuteHierarchy(GameObject* start, Call&& call)
    {
        GameObject* target = FindHandler<Handler>(start);
        Execute<Handler>(target, call);
        return target;
    }

private:
    template <typename Handler> static bool IsLive(Handler* handler)
    {
        const auto* component = dynamic_cast<const Component*>(handler);
        return component != nullptr && component->IsActiveAndEnabled();
    }
};

} // namespace engine
