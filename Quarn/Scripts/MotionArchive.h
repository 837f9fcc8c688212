#pragma once

#include "Engine/Core/IoResult.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace kelo {

// One-file motions: a zip of a motion folder (NAME/NAME.quarn with NAME/images beside it), so
// any unzip tool gives the folder back and a user can mail it as one file. Zip rather than tar:
// its central directory names every entry with its size before a byte is unpacked, so a whole
// archive is judged first, and every desktop opens it.
// Reading trusts nothing in the file: only a document and plain pictures are unpacked, links,
// devices, paths that climb out and sizes past the readers' limits are refused, and the sizes
// the directory declares are counted again while unpacking.
class MotionArchive {
public:
    static constexpr const char* kExtension = ".kelo";
    static constexpr std::size_t kMaxEntries = 4096;
    static constexpr std::uintmax_t kMaxTotalBytes = std::uintmax_t {1} << 30;

    enum class Existing { Refuse, Replace };

    // Whether `path` is a regular file that starts like a zip archive (whatever its name).
    static bool IsArchive(const std::filesystem::path& path);

    // Zips the motion folder `folder` (one document and its "images") into `archive`, which is
    // seen whole or not at all: built under a hidden name beside it, synced, then renamed.
    static engine::IoResult Pack(
        const std::filesystem::path& folder, const std::filesystem::path& archive, Existing existing);

    // Unpacks the motion of `archive` into `destination`, an empty folder: its document and its
    // "images", the layout of a motion folder. On failure `destination` may hold part of it.
    static engine::IoResult Unpack(const std::filesystem::path& archive, const std::filesystem::path& destination);
};

} // namespace kelo
