#pragma once

#include "Engine/Core/IoResult.h"
#include "Engine/Core/ReadResult.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace engine {

// File access that never leaves a half-written file behind: a crash at any moment leaves either
// the old or the new content under the target name.
class AtomicFile {
public:
    // The longest file name it can write: the temp file's name adds a dot and ".tmp-XXXXXX".
    static constexpr std::size_t kMaxFileNameBytes = NAME_MAX - 12;

    // Writes to a temp file in the target's folder, syncs it, renames it over the target and
    // syncs the folder. On failure the temp file is removed and the old target is untouched.
    static IoResult WriteAtomically(const std::filesystem::path& path, std::string_view bytes);
    static IoResult WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // Copies the regular file `from` byte for byte to `to` as WriteAtomically writes, whatever
    // its size. A `from` that is a link is refused, never followed.
    static IoResult CopyAtomically(const std::filesystem::path& from, const std::filesystem::path& to);

    // Makes a rename or creation inside the folder durable.
    static IoResult SyncDirectory(const std::filesystem::path& folder);

    // Reads a regular file whole (opened as RegularFile does); refuses one larger than maxBytes
    // without reading it.
    static ReadResult ReadFile(const std::filesystem::path& path, std::size_t maxBytes);

    // A seam for tests: while one is alive, writing a path for which `fault` returns an errno
    // value other than 0 fails with that error, as a full disk would (root writes anywhere).
    class ScopedWriteFault {
    public:
        using Fault = std::function<int(const std::filesystem::path&)>;
        explicit ScopedWriteFault(Fault fault);
        ScopedWriteFault(const ScopedWriteFault&) = delete;
        ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
        ~ScopedWriteFault();

    private:
        Fault _previous;
    };
};

} // namespace engine
