#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;

// A routine: a coroutine started by a component that suspends on game-time waits and is
// resumed by the frame loop. It ends with its component.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        double waitStart = 0;
        double waitSeconds = 0;
        long suspendedFrame = 0;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine()
    {
        if (_handle)
            _handle.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(_handle, nullptr); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle _handle;
};

// co_await WaitForSeconds{0.15}: resumes in the first later frame whose game time is at
// least that far past the frame the wait began in.
struct WaitForSeconds {
    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// co_await NextFrame{}: resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const { WaitForSeconds{0}.await_suspend(handle); }
    void await_resume() const noexcept {}
};

} // namespace engine
