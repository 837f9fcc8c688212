#include "Engine/Core/Texture2D.h"
#include "FuzzSupport.h"
#include "tests/Engine/Core/CraftedPng.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

engine::Texture2D Marked()
{
    engine::Texture2D texture(2, 1, engine::TextureFormat::RGB24);
    texture.SetPixel(1, 0, engine::Color32 {10, 20, 30, 255});
    return texture;
}

} // namespace

// libpng is not instrumented, so coverage cannot lead mutations past its checksums: most
// mutants get their chunk CRCs mended and reach the decoder; one in eight keeps them broken.
extern "C" std::size_t LLVMFuzzerCustomMutator(
    std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed)
{
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 8 == 0)
        return size;
    std::vector<std::uint8_t> png(data, data + size);
    testing_support::CraftedPng::FixChunkCrcs(png);
    std::copy(png.begin(), png.end(), data);
    return size;
}

// Any bytes either load within the limits, and then survive our own encode and decode unchanged,
// or are refused with the texture left as it was.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Texture2D texture = Marked();
    if (!texture.LoadImage(std::span(data, size))) {
        fuzzing::Require(texture == Marked(), "a refused picture leaves the texture as it was");
        return 0;
    }
    const int side = engine::Texture2D::kMaxLoadSide;
    fuzzing::Require(
        texture.Width() >= 1 && texture.Width() <= side && texture.Height() >= 1 && texture.Height() <= side,
        "a loaded picture is within the size limits");
    const auto encoded = texture.EncodeToPNG();
    fuzzing::Require(!encoded.empty(), "a loaded picture encodes");
    engine::Texture2D again = Marked();
    fuzzing::Require(again.LoadImage(encoded) && again == texture, "a loaded picture survives encode and decode");
    return 0;
}
