#pragma once

#include "Engine/Core/IoResult.h"

#include <filesystem>

namespace engine {

// Moves a whole folder in one rename, so that it is seen complete at one name or the other and
// never half-moved. Both places must be on the same file system.
class FolderMove {
public:
    // Fails, changing nothing, when `to` exists (even an empty folder, which a plain rename
    // would replace). The moved entry and its new parent are synced.
    static IoResult WithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
    // Swaps two existing entries in one rename, so that each name holds one whole folder at
    // every moment. Fails, changing nothing, where the file system cannot swap.
    static IoResult Exchange(const std::filesystem::path& a, const std::filesystem::path& b);
};

} // namespace engine
