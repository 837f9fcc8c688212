/*
 * Keeps an image as one packed byte array and converts between it and PNG. Pixel access goes
 * through Offset, which checks the coordinates, and edits call Touch to take a fresh version. PNG
 * work is handed to PngCodec, which reads from or decodes into the texture itself, while the file
 * forms add AtomicFile around the same codec calls.
 */
#include "Engine/Core/Texture2D.h"

#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/Errors.h"
#include "Engine/Core/PngCodec.h"

#include <atomic>
#include <string>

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

Color32 Texture2D::GetPixel(int x, int y) const
{
    const auto* p = _pixels.data() + Offset(x, y);
    return {p[0], p[1], p[2], _format == TextureFormat::RGBA32 ? p[3] : std::uint8_t {255}};
}

void Texture2D::SetPixel(int x, int y, Color32 color)
{
    Touch();
    auto* p = _pixels.data() + Offset(x, y);
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    if (_format == TextureFormat::RGBA32)
        p[3] = color.a;
}

// The size check comes before any member changes, so a rejected size leaves the old picture and
// version intact. _format must be set before the buffer is sized, because BytesPerPixel() reads
// it.
void Texture2D::Reinitialize(int width, int height, TextureFormat format)
{
    if (width < 1 || height < 1)
        throw RangeError("texture size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive");
    Touch();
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
    // Counting starts at 1, so 0 is never handed out. The atomic increment keeps versions distinct
    // when textures are edited on different threads.
    _version = ++versions;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const
{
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
    // An empty result means encoding failed; returning here leaves a file already at the path
    // untouched.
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
    // Widened before multiplying so large sizes do not overflow int. In a 4x2 RGB24 texture, pixel
    // (1, 1) has index 1 * 4 + 1 = 5 and byte offset 15.
    const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
    return index * static_cast<std::size_t>(BytesPerPixel());
}

} // namespace engine
