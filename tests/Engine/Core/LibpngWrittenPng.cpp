/*
 * Builds a PNG file in memory from a function that gives each sample. Make creates libpng's
 * structures, Rows lays the samples out as the bytes libpng expects, and Write hands them over
 * while Append collects the output. Errors inside libpng jump back into Write, which reports them
 * as false, and Make then frees the structures and returns an empty vector.
 */
#include "tests/Engine/Core/LibpngWrittenPng.h"

#include <png.h>

#include <csetjmp>

namespace testing_support {
namespace {

void Append(png_structp png, png_bytep data, png_size_t length)
{
    // The pointer is the vector that Write registered with png_set_write_fn.
    auto& out = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out.insert(out.end(), data, data + length);
}

// There is nothing to flush, but a null function would make libpng fall back to its own flush,
// which takes the pointer for a FILE.
void NoFlush(png_structp)
{
}

std::vector<std::vector<png_byte>> Rows(
    const LibpngWrittenPng::Layout& layout, int channels, const LibpngWrittenPng::SampleSource& sample)
{
    const int bytesPerSample = layout.bitDepth / 8;
    std::vector<std::vector<png_byte>> rows(layout.height);
    for (int y = 0; y < layout.height; ++y) {
        auto& row = rows[y];
        for (int x = 0; x < layout.width; ++x)
            for (int c = 0; c < channels; ++c) {
                const std::uint16_t value = sample(x, y, c);
                // PNG stores 16-bit samples with the high byte first: 0x1234 becomes 0x12, 0x34.
                if (bytesPerSample == 2)
                    row.push_back(static_cast<png_byte>(value >> 8));
                row.push_back(static_cast<png_byte>(value));
            }
    }
    return rows;
}

// Kept apart from Make so that no object with a destructor lives in the frame libpng may
// longjmp out of.
bool Write(png_structp png, png_infop info, const LibpngWrittenPng::Layout& layout, png_bytepp rowPointers,
    std::vector<std::uint8_t>& out)
{
    // Must come before the other libpng calls here, since an error in any of them jumps to this
    // point.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
        layout.bitDepth, layout.colorType, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // png_write_png takes its rows from info, so they have to be set first.
    png_set_rows(png, info, rowPointers);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

} // namespace

std::vector<std::uint8_t> LibpngWrittenPng::Make(const Layout& layout, const SampleSource& sample)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failures: either png is null, or it exists without an info and still has to be
    // freed.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // Truecolour with alpha gives 3 + 1 = 4 channels, plain grey 1 + 0 = 1.
    const int channels
        = (layout.colorType & PNG_COLOR_MASK_COLOR ? 3 : 1) + (layout.colorType & PNG_COLOR_MASK_ALPHA ? 1 : 0);
    auto rows = Rows(layout, channels, sample);
    std::vector<png_bytep> rowPointers;
    // These pointers reach into rows, which must stay unchanged until Write returns.
    for (auto& row : rows)
        rowPointers.push_back(row.data());
    std::vector<std::uint8_t> out;
    const bool written = Write(png, info, layout, rowPointers.data(), out);
    png_destroy_write_struct(&png, &info);
    // After a failure out may hold the start of a file, which is dropped.
    return written ? out : std::vector<std::uint8_t> {};
}

} // namespace testing_support
