/*
 * Spells a folder path by its text alone, without resolving symbolic links: from /work,
 * "a/../images/" first becomes "/work/images/" and then loses its trailing slash.
 */
#include "DataModel/Motions/FolderPath.h"

#include <system_error>

namespace kelo {

std::filesystem::path FolderPath::Normalized(const std::filesystem::path& folder)
{
    std::error_code error;
    const auto absolute = std::filesystem::absolute(folder, error);
    auto path = (error ? folder : absolute).lexically_normal();
    // "images/" and "images" are the same folder.
    if (!path.has_filename() && path != path.root_path())
        path = path.parent_path();
    return path;
}

} // namespace kelo
