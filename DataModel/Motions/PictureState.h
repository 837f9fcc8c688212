#pragma once

#include <string_view>

namespace kelo {

// What became of a scene's picture when it was looked up in a motion's image folder.
enum class PictureState {
    Present, // decoded, or given to the scene in memory
    Missing, // no file of that name, or no picture yet
    Unreadable, // a file that cannot be read or decoded
    Rejected, // a name that is not a plain file name, or a file over the picture limits
};

constexpr std::string_view PictureStateName(PictureState state)
{
    switch (state) {
    case PictureState::Present:
        return "present";
    case PictureState::Missing:
        return "missing";
    case PictureState::Unreadable:
        return "unreadable";
    case PictureState::Rejected:
        return "rejected";
    }
    return "missing";
}

} // namespace kelo
