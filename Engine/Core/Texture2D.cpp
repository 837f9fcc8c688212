/*
 * Keeps an image either as decoded pixels or as a promise to decode them later from PNG bytes or
 * an open picture file. FromHeader checks the size and sets _pending; the first read of format or
 * pixels goes through Decode, which fills them in without touching the version. Edits go the other
 * way: Touch issues a new version and lets go of the file, so whatever still needs the source has
 * to decode before it.
 */
#include "Engine/Core/Texture2D.h"

#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/PngCodec.h"

#include <atomic>
#include <string>
#include <utility>

namespace engine {
namespace {

std::span<const std::uint8_t> AsBytes(std::string_view bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format)
{
    Reinitialize(width, height, format);
}

// The sides are compared as unsigned values before the casts to int, so a huge header value cannot
// turn negative and slip past the limit. The 1x1 constructor call gives the picture its own
// version; its pixel is then dropped.
std::shared_ptr<Texture2D> Texture2D::FromHeader(const PngCodec::Header& header)
{
    const auto limit = static_cast<std::uint32_t>(kMaxLoadSide);
    if (!header.ok || header.width < 1 || header.height < 1 || header.width > limit || header.height > limit)
        return nullptr;
    auto picture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGB24);
    picture->_width = static_cast<int>(header.width);
    picture->_height = static_cast<int>(header.height);
    picture->_pixels.clear();
    picture->_pending = true;
    return picture;
}

std::shared_ptr<Texture2D> Texture2D::Deferred(std::span<const std::uint8_t> png)
{
    if (png.empty() || png.size() > kMaxLoadBytes)
        return nullptr;
    auto picture = FromHeader(PngCodec::ReadHeader(png));
    if (picture)
        picture->_png = std::make_shared<const std::vector<std::uint8_t>>(png.begin(), png.end());
    return picture;
}

std::shared_ptr<Texture2D> Texture2D::Deferred(std::shared_ptr<const PictureFile> file)
{
    if (!file || file->Size() > kMaxLoadBytes)
        return nullptr;
    auto picture = FromHeader(PngCodec::ReadHeader(*file));
    if (picture)
        picture->_file = std::move(file);
    return picture;
}

// Needs _file: a picture deferred from bytes gives those up when it decodes, so it would have
// nothing to read its pixels from again.
bool Texture2D::ReleasePixels()
{
    if (!_file || _pending)
        return false;
    // Swapped out, not cleared: a cleared vector keeps its storage.
    std::vector<std::uint8_t>().swap(_pixels);
    _pending = true;
    return true;
}

void Texture2D::Decode() const
{
    if (!_pending)
        return;
    _pending = false;
    _undecodable = false;
    // Taking the bytes out of _png frees the compressed copy when this call ends, unless a copy of
    // the texture still shares it.
    const auto png = std::exchange(_png, nullptr);
    // A file that cannot be read now decodes as broken data would.
    const ReadResult file = !png && _file ? _file->Read() : ReadResult {};
    const std::span<const std::uint8_t> bytes = png ? std::span<const std::uint8_t>(*png) : AsBytes(file.bytes);
    // A scratch texture takes the decoding, so its version changes and not this one's. The result
    // counts only at the size the header promised, as Width() and Height() have already reported
    // that.
    Texture2D decoded(1, 1);
    if (PngCodec::Decode(bytes, decoded).ok && decoded._width == _width && decoded._height == _height) {
        _format = decoded._format;
        _pixels = std::move(decoded._pixels);
        return;
    }
    // Black at three bytes a pixel, so a 2x2 picture gets 12 zero bytes. _pending stays false, so
    // a failed decode is not tried again at each read.
    _format = TextureFormat::RGB24;
    _pixels.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 3, 0);
    _undecodable = true;
}

Color32 Texture2D::GetPixel(int x, int y) const
{
    Decode();
    const auto* p = _pixels.data() + Offset(x, y);
    return {p[0], p[1], p[2], _format == TextureFormat::RGBA32 ? p[3] : std::uint8_t {255}};
}

void Texture2D::SetPixel(int x, int y, Color32 color)
{
    // Decode must precede Touch, which drops the file that a pending picture still has to be read
    // from.
    Decode();
    Touch();
    auto* p = _pixels.data() + Offset(x, y);
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    if (_format == TextureFormat::RGBA32)
        p[3] = color.a;
}

void Texture2D::Reinitialize(int width, int height, TextureFormat format)
{
    if (width < 1 || height < 1)
        throw RangeError("texture size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive");
    Touch();
    // Pending state goes before the pixels are sized: BytesPerPixel() below calls Decode, which
    // must find nothing to do. A 2x3 RGBA32 texture then gets 24 zero bytes.
    _png.reset();
    _pending = false;
    _undecodable = false;
    _width = width;
    _height = height;
    _format = format;
    _pixels.assign(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(BytesPerPixel()),
        0);
}

void Texture2D::Touch()
{
    // One counter for all textures: a version is never reused, even by another texture.
    static std::atomic<std::uint64_t> versions {0};
    _version = ++versions;
    // The pixels no longer are the file's.
    _file.reset();
}

// An unedited picture returns its source bytes unchanged while it still has them. If the file
// cannot be read, or there is no source, the pixels are encoded anew.
std::vector<std::uint8_t> Texture2D::EncodeToPNG() const
{
    if (_png)
        return *_png;
    if (_file)
        if (auto file = _file->Read(); file.ok)
            return {file.bytes.begin(), file.bytes.end()};
    return PngCodec::Encode(*this);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes)
{
    return PngCodec::Decode(bytes, *this).ok;
}

bool Texture2D::LoadImage(std::string_view bytes)
{
    return LoadImage(AsBytes(bytes));
}

IoResult Texture2D::LoadImageFile(const std::filesystem::path& path)
{
    const auto file = AtomicFile::ReadFile(path, kMaxLoadBytes);
    if (!file.ok)
        return IoResult::Failure(file.message);
    auto decoded = PngCodec::Decode(AsBytes(file.bytes), *this);
    if (!decoded.ok)
        decoded.message = path.string() + ": " + decoded.message;
    return decoded;
}

IoResult Texture2D::SaveImageFile(const std::filesystem::path& path) const
{
    const auto png = EncodeToPNG();
    if (png.empty())
        return IoResult::Failure("cannot encode " + path.string() + " as PNG");
    return AtomicFile::WriteAtomically(path, png);
}

std::size_t Texture2D::Offset(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        throw RangeError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is outside a "
            + std::to_string(_width) + "x" + std::to_string(_height) + " texture");
    // Rows are packed without padding: in an RGB24 texture 4 wide, pixel (1, 2) has index 2 * 4 +
    // 1 = 9 and starts at byte 27.
    const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
    return index * static_cast<std::size_t>(BytesPerPixel());
}

} // namespace engine
