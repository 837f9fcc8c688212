/*
 * Holds the callback that ends a subscription and runs it at most once, because whatever takes the
 * callback also empties its holder.
 */
#pragma once

#include <functional>
#include <utility>

namespace engine {

// A subscription to an event; unsubscribes when destroyed or reset. Move-only.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : _disconnect(std::move(disconnect)) {}
    // A moved-from std::function has an unspecified value, so the source is emptied explicitly.
    Connection(Connection&& other) noexcept : _disconnect(std::exchange(other._disconnect, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _disconnect = std::exchange(other._disconnect, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }

    void Reset()
    {
        // Emptied before the call, so a callback that leads back into Reset finds nothing to run.
        if (auto disconnect = std::exchange(_disconnect, nullptr))
            disconnect();
    }
    bool Connected() const { return static_cast<bool>(_disconnect); }

private:
    std::function<void()> _disconnect;
};

} // namespace engine
