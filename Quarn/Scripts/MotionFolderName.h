#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kelo {

// Folder names of the motions under "save/quarn", made from names users type. A name is never
// used as a path as it is: it may hold separators, start with dots or be long.
class MotionFolderName {
public:
    static constexpr std::size_t kMaxBytes = 100;
    // The folder of the motion the app opened before it kept several.
    static constexpr const char* kAppMotion = "my_motion";

    // One path element of our own: not empty, no separator or control character, no dot at the
    // start (so neither "." nor ".." nor a hidden working folder), at most kMaxBytes.
    static bool IsValid(std::string_view folder);
    // Like IsValid, without the length limit (trash entries add a time to a folder name).
    static bool IsPlain(std::string_view entry);

    // A valid folder name made from `name` that is not `taken`: separators and control
    // characters become "_", leading dots and spaces go, the rest is cut to fit at a character
    // boundary, and a clash gets a suffix "-2", "-3", ... "my_motion" is never given out.
    static std::string Derive(std::string_view name, const std::function<bool(const std::string&)>& taken);
};

} // namespace kelo
