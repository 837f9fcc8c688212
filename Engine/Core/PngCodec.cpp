#include "Engine/Core/PngCodec.h"

#include "Engine/Core/PictureFile.h"
#include "Engine/Core/PngDeinterlacer.h"
#include "Engine/Core/Texture2D.h"

#include <png.h>

#include <string>

namespace engine {
namespace {

// Every format other than RGB24 is treated as four-channel RGBA.
png_uint_32 PngFormat(TextureFormat format)
{
    return format == TextureFormat::RGB24 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
}

// Our rows are bottom-up; a negative stride makes libpng walk them top row first.
png_int_32 BottomUpStride(const Texture2D& texture)
{
    // libpng counts a stride in components, which equals bytes for these 8-bit formats: an RGB24
    // row 4 pixels wide gives -12.
    return -texture.Width() * texture.BytesPerPixel();
}

IoResult Failure(const png_image& image, std::string fallback)
{
    const std::string message = image.message;
    return IoResult::Failure("PNG: " + (message.empty() ? fallback : message));
}

// Checks the header's size against the limits before any pixel memory is allocated.
IoResult CheckDimensions(const png_image& image)
{
    const auto limit = static_cast<png_uint_32>(Texture2D::kMaxLoadSide);
    if (image.width == 0 || image.height == 0 || image.width > limit || image.height > limit)
        return IoResult::Failure("PNG: " + std::to_string(image.width) + "x" + std::to_string(image.height)
            + " is over the limit of " + std::to_string(limit) + " per side");
    return IoResult::Success();
}

// Needs at least four bytes. Each is widened to unsigned before its shift, so a first byte of 0x80
// or more cannot overflow a signed int.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes)
{
    return std::uint32_t {bytes[0]} << 24 | std::uint32_t {bytes[1]} << 16 | std::uint32_t {bytes[2]} << 8 | bytes[3];
}

// libpng allocates a chunk's declared length before reading it, so a few bytes claiming a
// gigabyte chunk would cost a gigabyte: every chunk must fit in the bytes there are. What is not
// a PNG at all is left to libpng to refuse.
IoResult CheckChunkLengths(std::span<const std::uint8_t> bytes)
{
    constexpr std::size_t kSignature = 8;
    constexpr std::size_t kFraming = 12; // length, type and checksum
    if (bytes.size() < kSignature || png_sig_cmp(bytes.data(), 0, kSignature) != 0)
        return IoResult::Success();
    std::size_t offset = kSignature;
    // A tail too short for a length and a type ends the walk and is left to libpng.
    while (offset + 8 <= bytes.size()) {
        const std::uint32_t length = BigEndian32(bytes.subspan(offset));
        const std::string type(reinterpret_cast<const char*>(&bytes[offset + 4]), 4);
        const std::size_t left = bytes.size() - offset;
        // The framing is subtracted from what is left rather than added to the length, so a huge
        // length cannot wrap the sum; the first test keeps that subtraction from going below zero.
        // With 20 bytes left a chunk may claim at most 8.
        if (left < kFraming || length > left - kFraming)
            return IoResult::Failure(
                "PNG: chunk " + type + " of " + std::to_string(length) + " bytes runs past the end of the file");
        if (type == "IEND")
            break;
        // A first chunk of 13 data bytes moves the offset from 8 to 8 + 12 + 13 = 33.
        offset += kFraming + length;
    }
    return IoResult::Success();
}

// Bytes past the size and chunk checks; a 16-bit interlaced picture decodes through its twin,
// which may be larger than the file was and was checked by being made.
IoResult DecodeChecked(std::span<const std::uint8_t> bytes, Texture2D& into)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        return Failure(image, "unreadable header");
    if (auto checked = CheckDimensions(image); !checked.ok) {
        png_image_free(&image);
        return checked;
    }
    if (PngDeinterlacer::Needed(bytes)) {
        png_image_free(&image);
        std::vector<std::uint8_t> twin;
        if (auto made = PngDeinterlacer::MakeTwin(bytes, twin); !made)
            return made;
        return DecodeChecked(twin, into);
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    Texture2D decoded(static_cast<int>(image.width), static_cast<int>(image.height),
        alpha ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    image.format = PngFormat(decoded.Format());
    if (png_image_finish_read(&image, nullptr, decoded.Pixels().data(), BottomUpStride(decoded), nullptr) == 0)
        return Failure(image, "undecodable image data");
    into = std::move(decoded);
    return IoResult::Success();
}

} // namespace

std::vector<std::uint8_t> PngCodec::Encode(const Texture2D& texture)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.Width());
    image.height = static_cast<png_uint_32>(texture.Height());
    image.format = PngFormat(texture.Format());
    const auto pixels = texture.Pixels();
    const auto stride = BottomUpStride(texture);
    png_alloc_size_t size = 0;
    // This macro takes image and size by name and encodes without an output buffer to learn the
    // size; the call below encodes again into the buffer.
    if (png_image_write_get_memory_size(image, size, 0, pixels.data(), stride, nullptr) == 0)
        return {};
    std::vector<std::uint8_t> png(size);
    if (png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), stride, nullptr) == 0)
        return {};
    // The write sets size to the bytes actually produced.
    png.resize(size);
    return png;
}

PngCodec::Header PngCodec::ReadHeader(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty() || bytes.size() > Texture2D::kMaxLoadBytes)
        return {};
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0)
        return {};
    const Header header {true, image.width, image.height};
    // A successful begin leaves read state allocated, and with no finish_read to release it, it
    // must be freed here.
    png_image_free(&image);
    return header;
}

namespace {

std::span<const std::uint8_t> Bytes(const std::string& bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

} // namespace

PngCodec::Header PngCodec::ReadHeader(const PictureFile& file)
{
    // The header's chunks come before the image data, which a picture's first bytes reach;
    // ancillary chunks may push it further.
    constexpr std::size_t kStart = 4096;
    if (const auto start = file.ReadStart(kStart); start.ok)
        if (const auto header = ReadHeader(Bytes(start.bytes)); header.ok || file.Size() <= kStart)
            return header;
    const auto whole = file.Read();
    return whole.ok ? ReadHeader(Bytes(whole.bytes)) : Header {};
}

IoResult PngCodec::Decode(std::span<const std::uint8_t> bytes, Texture2D& into)
{
    if (bytes.empty())
        return IoResult::Failure("PNG: no bytes");
    if (bytes.size() > Texture2D::kMaxLoadBytes)
        return IoResult::Failure("PNG: " + std::to_string(bytes.size()) + " bytes is over the limit of "
            + std::to_string(Texture2D::kMaxLoadBytes));
    if (auto checked = CheckChunkLengths(bytes); !checked.ok)
        return checked;
    return DecodeChecked(bytes, into);
}

} // namespace engine
