#pragma once

#include "Engine/Core/Connection.h"
#include "Engine/Core/Guarded.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A callback list. Raise calls the handlers in subscription order over a snapshot taken when
// the raise begins, skipping any handler removed meanwhile, so a handler may unsubscribe
// itself or any other; a handler added during a raise is first called by the next raise.
// A handler that throws is logged under the event's name and the others still run.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // `name` is a literal naming the event in the log line of a failing handler.
    explicit Event(const char* name = "event") : _name(name) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Connection Subscribe(Handler handler)
    {
        auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
        _slots->push_back(slot);
        std::weak_ptr<Slots> list = _slots;
        std::weak_ptr<Slot> weakSlot = slot;
        return Connection([list, weakSlot] {
            auto slots = list.lock();
            auto target = weakSlot.lock();
            if (!slots || !target)
                return;
            target->live = false;
            slots->erase(std::remove(slots->begin(), slots->end(), target), slots->end());
        });
    }

    // Subscribes for the whole life of the event (a listener wired by a screen layout).
    void AddListener(Handler handler) { _slots->push_back(std::make_shared<Slot>(Slot{std::move(handler), true})); }

    void Raise(Args... args) const
    {
        const auto snapshot = *_slots;
        for (const auto& slot : snapshot) {
            if (slot->live)
                RunGuarded([this] { return std::string(_name) + " handler"; }, [&] { slot->handler(args...); });
        }
    }

    // Removes every handler (their connections become no-ops).
    void Clear()
    {
        for (auto& slot : *_slots)
            slot->live = false;
        _slots->clear();
    }

    std::size_t HandlerCount() const { return _slots->size(); }

private:
    struct Slot {
        Handler handler;
        bool live;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;
    const char* _name;
    std::shared_ptr<Slots> _slots = std::make_shared<Slots>();
};

} // namespace engine
