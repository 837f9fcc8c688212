/*
 * Rewrites a 16-bit Adam7 PNG as a non-interlaced one. Needed recognises such a file from its
 * header; MakeTwin lets libpng decode it into rows, compresses those again and copies the other
 * chunks around the new image data. libpng reports errors by longjmp, so ReadRowBytes and ReadRows
 * each set their own return point, and KeepError leaves the message in the Reading that Scanlines
 * owns.
 */
#include "Engine/Core/PngDeinterlacer.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {
namespace {

constexpr std::size_t kSignature = 8;
constexpr std::size_t kFraming = 12; // length, type and checksum
constexpr std::uint32_t kHeaderLength = 13;
constexpr std::size_t kBitDepthAt = kSignature + 8 + 8; // in IHDR, after width and height
// Byte 28: colour type, compression and filter method stand between the bit depth at 24 and this.
constexpr std::size_t kInterlaceAt = kBitDepthAt + 4;

std::uint32_t BigEndian32(const std::uint8_t* bytes)
{
    return std::uint32_t {bytes[0]} << 24 | std::uint32_t {bytes[1]} << 16 | std::uint32_t {bytes[2]} << 8 | bytes[3];
}

void PutBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data)
{
    PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because a chunk's checksum covers its type and data but
    // not its length.
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const auto crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBigEndian32(out, static_cast<std::uint32_t>(crc));
}

// What libpng's callbacks share; plain data only, since libpng leaves by longjmp.
struct Reading {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    char error[128] = {};
};

void ReadBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto& reading = *static_cast<Reading*>(png_get_io_ptr(png));
    // Compares with what is left rather than adding to the offset, so a large length cannot
    // overflow. png_error does not return, so the copy runs only when the bytes are there.
    if (length > reading.size - reading.offset)
        png_error(png, "the file ends inside the image data");
    std::memcpy(out, reading.bytes + reading.offset, length);
    reading.offset += length;
}

void KeepError(png_structp png, png_const_charp message)
{
    auto& reading = *static_cast<Reading*>(png_get_error_ptr(png));
    // Copies at most 127 characters into a zeroed buffer, so the text stays terminated.
    std::strncpy(reading.error, message, sizeof reading.error - 1);
    // libpng requires an error handler not to return; this lands in the setjmp of whichever step
    // is running.
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp)
{
}

// Each step that may longjmp sits in a function of its own, with nothing to destroy on the way.
bool ReadRowBytes(png_structp png, png_infop info, std::size_t& rowBytes, std::uint32_t& height)
{
    // Gives 0 when first called and 1 when KeepError jumps back here.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    // Has to precede png_read_update_info, which settles the row size read below. No conversion is
    // requested, so the samples keep the file's depth and channels and still match the header
    // MakeTwin copies.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    rowBytes = png_get_rowbytes(png, info);
    height = png_get_image_height(png, info);
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    return true;
}

// The scanlines of the whole image, each behind filter type 0, as a non-interlaced IDAT holds
// them before compression.
IoResult Scanlines(std::span<const std::uint8_t> png, std::vector<std::uint8_t>& scanlines)
{
    Reading reading {png.data(), png.size()};
    png_structp read = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, KeepError, IgnoreWarning);
    png_infop info = read ? png_create_info_struct(read) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&read, nullptr, nullptr);
        return IoResult::Failure("PNG: out of memory");
    }
    png_set_read_fn(read, &reading, ReadBytes);
    std::size_t rowBytes = 0;
    std::uint32_t height = 0;
    bool ok = ReadRowBytes(read, info, rowBytes, height);
    if (ok) {
        // One byte more than the pixels for the filter type, which the zero fill sets. A row of
        // 100 RGB pixels at 16 bits takes 600 bytes, so the stride is 601.
        const std::size_t stride = rowBytes + 1;
        scanlines.assign(stride * height, 0);
        std::vector<png_bytep> rows(height);
        for (std::uint32_t y = 0; y < height; ++y)
            rows[y] = scanlines.data() + y * stride + 1;
        ok = ReadRows(read, rows.data());
    }
    png_destroy_read_struct(&read, &info, nullptr);
    return ok ? IoResult::Success() : IoResult::Failure(std::string("PNG: ") + reading.error);
}

IoResult Compressed(const std::vector<std::uint8_t>& raw, std::vector<std::uint8_t>& out)
{
    // The worst case for this input; compress2 then sets `size` to the bytes really written, and
    // the second resize trims to that.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    out.resize(size);
    // Read once, right away: speed matters more than size.
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
        return IoResult::Failure("PNG: the image data could not be stored again");
    out.resize(size);
    return IoResult::Success();
}

} // namespace

bool PngDeinterlacer::Needed(std::span<const std::uint8_t> png)
{
    // The size test comes first, so each byte looked at after it exists.
    return png.size() > kInterlaceAt && png_sig_cmp(png.data(), 0, kSignature) == 0
        && std::memcmp(png.data() + kSignature + 4, "IHDR", 4) == 0 && png[kBitDepthAt] == 16
        && png[kInterlaceAt] == PNG_INTERLACE_ADAM7;
}

IoResult PngDeinterlacer::MakeTwin(std::span<const std::uint8_t> png, std::vector<std::uint8_t>& twin)
{
    std::vector<std::uint8_t> scanlines;
    if (auto read = Scanlines(png, scanlines); !read)
        return read;
    std::vector<std::uint8_t> data;
    if (auto stored = Compressed(scanlines, data); !stored)
        return stored;
    // Touched only once decoding and compressing have succeeded, so a failure leaves the caller's
    // twin as it was.
    twin.assign(png.begin(), png.begin() + kSignature);
    bool dataWritten = false;
    for (std::size_t offset = kSignature; offset + kFraming <= png.size();) {
        const std::uint32_t length = BigEndian32(&png[offset]);
        // The loop condition guarantees room for the framing, so this subtraction cannot wrap. A
        // chunk that runs past the end stops the copying.
        if (length > png.size() - offset - kFraming)
            break;
        const std::string_view type(reinterpret_cast<const char*>(&png[offset + 4]), 4);
        const auto body = png.subspan(offset + 8, length);
        if (type == "IHDR" && length == kHeaderLength) {
            std::vector<std::uint8_t> header(body.begin(), body.end());
            // The interlace method is the last of the header's 13 bytes. Changing it invalidates
            // the old checksum, so the chunk goes through PutChunk instead of being copied.
            header.back() = PNG_INTERLACE_NONE;
            PutChunk(twin, type, header);
        } else if (type == "IDAT") {
            // The whole image goes where the first IDAT stood and later ones are dropped: three in
            // the file become one, and the chunks around them keep their order.
            if (!dataWritten)
                PutChunk(twin, type, data);
            dataWritten = true;
        } else {
            // Copied unchanged with its length and checksum, so a palette or colour profile
            // carries over.
            twin.insert(twin.end(), png.begin() + offset, png.begin() + offset + kFraming + length);
        }
        if (type == "IEND")
            break;
        offset += kFraming + length;
    }
    return IoResult::Success();
}

} // namespace engine
