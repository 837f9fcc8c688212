/*
 * Gives tests PNG files of one flat colour and opens them as textures backed by the file. Write
 * paints and saves a picture, Open wraps an existing file as a deferred texture, and Make does
 * both; failures are thrown as runtime_error.
 */
#pragma once

#include "Engine/Core/PictureFile.h"
#include "Engine/Core/Texture2D.h"
#include "tests/Support/TempDir.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace testing_support {

// Small pictures saved in a temp folder, each told apart by its colour, read back as pictures
// that keep their file open and decode from it.
class FilePictures {
public:
    static engine::Color32 ColorOf(int index)
    {
        // Index 3 gives (13, 197, 7). The casts wrap at 256, so indices 256 apart share a colour.
        return {static_cast<std::uint8_t>(10 + index), static_cast<std::uint8_t>(200 - index), 7, 255};
    }

    std::filesystem::path Write(int index, int width = 4, int height = 3)
    {
        engine::Texture2D picture(width, height, engine::TextureFormat::RGB24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.SetPixel(x, y, ColorOf(index));
        // The name depends on the index alone, so writing an index again, even at another size,
        // targets the same file.
        const auto path = _folder / ("picture-" + std::to_string(index) + ".png");
        if (!picture.SaveImageFile(path))
            throw std::runtime_error("cannot write " + path.string());
        return path;
    }

    static std::shared_ptr<engine::Texture2D> Open(const std::filesystem::path& path)
    {
        auto opened = engine::PictureFile::Open(path, engine::Texture2D::kMaxLoadBytes);
        if (!opened.file)
            throw std::runtime_error(opened.message);
        return engine::Texture2D::Deferred(opened.file);
    }
    std::shared_ptr<engine::Texture2D> Make(int index) { return Open(Write(index)); }

    const TempDir& Folder() const { return _folder; }

private:
    TempDir _folder;
};

} // namespace testing_support
