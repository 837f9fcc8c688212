/*
 * Maps the errno value of a failed IoResult to a short phrase, with some values sharing one.
 */
#include "Engine/Core/IoFailureCause.h"

#include <cerrno>

namespace engine {

std::string IoFailureCause::Of(const IoResult& failure)
{
    switch (failure.error) {
    case ENOSPC:
        return "the disk is full";
    case EDQUOT:
        return "the disk quota is used up";
    case EROFS:
        return "the disk is read-only";
    case EACCES:
    case EPERM:
        return "the data folder may not be written";
    case EIO:
        return "the disk reports an error";
    case ENOTDIR:
        return "a file stands where a folder belongs";
    case EISDIR:
        return "a folder stands where a file belongs";
    // Also reached with error 0, so a failure without an errno value keeps its own message.
    default:
        return failure.message;
    }
}

} // namespace engine
