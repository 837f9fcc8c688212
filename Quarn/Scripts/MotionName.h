#pragma once

#include "Engine/Core/IoResult.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kelo {

// The names users give motions: any text of 1 to 64 characters (UTF-8, as the document stores it).
class MotionName {
public:
    static constexpr std::size_t kMaxCharacters = 64;
    // What the app names a motion it starts.
    static constexpr const char* kNewMotion = "Oh! My motion!";

    // Fails with why the text cannot be a name.
    static engine::IoResult Check(std::string_view name);
    // `name` if no motion has it, else `name` with the first free " 2", " 3", ... (cut to fit).
    static std::string Unique(const std::string& name, const std::function<bool(const std::string&)>& taken);
};

} // namespace kelo
