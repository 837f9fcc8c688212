#pragma once

#include <filesystem>

namespace kelo {

// One spelling per folder, so that two paths of the same folder compare equal and the last
// element is the folder's own name.
class FolderPath {
public:
    // Absolute and lexically normal, without a trailing separator (only normalised when the
    // working folder cannot be read).
    static std::filesystem::path Normalized(const std::filesystem::path& folder);
};

} // namespace kelo
