#pragma once

#include "Engine/Core/Log.h"

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Runs one callback of the frame loop; an exception is logged once and the loop goes on.
// `what` names the callback in that line: a string, or a function building one, which is
// only called on failure (so naming costs nothing on the usual path).
template <typename What, typename F> void RunGuarded(const What& what, F&& callback)
{
    const auto describe = [&]() -> std::string {
        if constexpr (std::is_invocable_v<const What&>)
            return what();
        else
            return std::string(std::string_view(what));
    };
    try {
        callback();
    } catch (const std::exception& error) {
        Log::Error(describe() + " failed: " + error.what());
    } catch (...) {
        Log::Error(describe() + " failed");
    }
}

} // namespace engine
