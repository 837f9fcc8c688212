#pragma once

#include "DataModel/Motions/PictureState.h"
#include "Engine/Core/Texture2D.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace kelo {

// The pictures of one motion's image folder as its scenes are read: each file is opened once
// and held open, read when its picture is shown (only its header is checked now; a decoded
// picture may be dropped and read again, see ThumbnailCache), and every scene
// that names it holds the same picture (a scene that gets another picture gets a
// texture of its own; a picture a scene holds is never written into). The decoded pictures of
// one motion stay within a pixel budget: past it, the remaining scenes have no picture, with
// one warning, and their files stay on disk (a picture already decoded is still shared: it
// costs nothing more).
class PictureLibrary {
public:
    using Picture = std::shared_ptr<engine::Texture2D>;

    // 256 megapixels: sixteen pictures of the largest size a picture may have.
    static constexpr std::int64_t kPixelBudget = std::int64_t {256} << 20;

    struct Found {
        Picture picture; // set when Present
        PictureState state = PictureState::Missing; // Missing: there is no such file
    };

    // An empty folder looks nowhere (a packaged motion has no picture folder).
    explicit PictureLibrary(const std::filesystem::path& folder, std::int64_t pixelBudget = kPixelBudget);

    Found Find(const std::string& name);
    // The folder, in the one spelling scenes compare against.
    const std::filesystem::path& Folder() const { return _folder; }

private:
    Found Decode(const std::string& name);
    static Picture Deferred(const std::shared_ptr<const engine::PictureFile>& file);

    std::filesystem::path _folder;
    std::int64_t _pixelBudget;
    std::int64_t _pixelsLeft;
    bool _overBudget = false;
    std::unordered_map<std::string, Found> _found;
};

} // namespace kelo
