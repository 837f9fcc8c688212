#pragma once

#include "Engine/Core/Color32.h"
#include "Engine/Core/IoResult.h"
#include "Engine/Core/PictureFile.h"
#include "Engine/Core/PngCodec.h"
#include "Engine/Core/TextureFormat.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// An image in memory, 8 bits per channel, rows stored bottom-up: row 0 is the bottom row, the
// layout GL readback gives, so a render target copies in without flipping.
class Texture2D {
public:
    // Decoding refuses larger pictures and byte buffers before allocating anything for them.
    static constexpr int kMaxLoadSide = 4096;
    static constexpr std::size_t kMaxLoadBytes = std::size_t {16} << 20;

    // Pixels start transparent black (black for RGB24). Throws RangeError unless both sides are >= 1.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    // A picture kept as the PNG bytes it was read from, its pixels decoded when first read: a
    // long motion's pictures cost their files' bytes, and those never drawn are never decoded.
    // Null unless the bytes start like a PNG within the load limits; image data that turns out
    // undecodable leaves the picture black at the header's size.
    static std::shared_ptr<Texture2D> Deferred(std::span<const std::uint8_t> png);
    // The same, read from a picture file held open: nothing of the picture stays in memory
    // until it is read, and its pixels may be dropped again (ReleasePixels) until it is edited.
    static std::shared_ptr<Texture2D> Deferred(std::shared_ptr<const PictureFile> file);
    // False while a deferred picture waits for its first read (or its next, once released).
    bool IsDecoded() const { return !_pending; }
    // Drops the decoded pixels of a picture that can read them again from its file, which it
    // does at the next read; no edit, the version stays. False, changing nothing, for any other
    // picture (one never read from a file, or edited since).
    bool ReleasePixels();
    // Whether ReleasePixels can drop this picture's pixels (once they are decoded).
    bool CanReleasePixels() const { return _file != nullptr; }
    // True when a deferred picture's image data would not decode (it reads black); decodes it.
    bool IsUndecodable() const
    {
        Decode();
        return _undecodable;
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const
    {
        Decode();
        return _format;
    }
    int BytesPerPixel() const { return Format() == TextureFormat::RGB24 ? 3 : 4; }

    // (0, 0) is the bottom-left pixel; coordinates outside the texture throw RangeError.
    // RGB24 reads alpha as 255 and ignores the alpha written.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    // New size and format; the old pixels are dropped.
    void Reinitialize(int width, int height, TextureFormat format);
    void Reinitialize(int width, int height) { Reinitialize(width, height, _format); }

    // Rows bottom-up, tightly packed: Width() * BytesPerPixel() bytes each. Taking the writable
    // span counts as a change (write through it before the next frame draws).
    std::span<std::uint8_t> Pixels()
    {
        Decode();
        Touch();
        return _pixels;
    }
    std::span<const std::uint8_t> Pixels() const
    {
        Decode();
        return _pixels;
    }

    // The PNG's first row is the top row (a deferred picture's own bytes). Empty when encoding
    // fails.
    std::vector<std::uint8_t> EncodeToPNG() const;
    // Replaces size, format (RGB24 unless the image has alpha) and pixels. On failure returns
    // false and leaves the texture as it was.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    bool LoadImage(std::string_view bytes);

    // File forms of the two above: read with the decoding cap, written atomically.
    IoResult LoadImageFile(const std::filesystem::path& path);
    IoResult SaveImageFile(const std::filesystem::path& path) const;

    // Changes with every edit; equal versions mean equal pictures, even across textures
    // (a copy keeps its source's), so a GPU copy knows when to upload again.
    std::uint64_t Version() const { return _version; }

    friend bool operator==(const Texture2D& a, const Texture2D& b)
    {
        a.Decode();
        b.Decode();
        return a._width == b._width && a._height == b._height && a._format == b._format && a._pixels == b._pixels;
    }

private:
    // A picture of the header's size waiting to be decoded; null unless the header is a PNG's
    // within the load limits.
    static std::shared_ptr<Texture2D> FromHeader(const PngCodec::Header& header);
    std::size_t Offset(int x, int y) const;
    void Touch();
    // Decoding a deferred picture is no edit: its version stays.
    void Decode() const;

    int _width = 0;
    int _height = 0;
    // Mutable: a deferred picture fills them in when first read.
    mutable TextureFormat _format = TextureFormat::RGBA32;
    mutable std::vector<std::uint8_t> _pixels;
    mutable std::shared_ptr<const std::vector<std::uint8_t>> _png;
    // The file a picture can read itself from again; dropped at the first edit.
    std::shared_ptr<const PictureFile> _file;
    mutable bool _pending = false;
    mutable bool _undecodable = false;
    std::uint64_t _version = 0;
};

} // namespace engine
