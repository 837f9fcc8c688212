#pragma once

#include "Engine/Core/Log.h"

#include <exception>
#include <string>
#include <string_view>

namespace engine {

// Runs one callback of the frame loop; an exception is logged and the loop goes on.
template <typename F>
void RunGuarded(std::string_view what, F&& callback)
{
    try {
        callback();
    } catch (const std::exception& error) {
        Log::Error(std::string(what) + " failed: " + error.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed");
    }
}

} // namespace engine
