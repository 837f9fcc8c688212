#include "Engine/Render/UiFonts.h"

#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/Log.h"

#include <imgui.h>

#include <cstring>

namespace engine {

namespace {

constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A font file is a few hundred kilobytes; anything far bigger is not one.
constexpr std::size_t kMaxFontBytes = std::size_t {32} << 20;

// Latin with Latin-1, the ring mark, general punctuation, arrows and geometric shapes.
constexpr ImWchar kRanges[] = {0x0020, 0x00FF, 0x02DA, 0x02DA, 0x2000, 0x206F, 0x2190, 0x21FF, 0x25A0, 0x25FF, 0};
// The inspector shows object and type names.
constexpr ImWchar kInspectorRanges[] = {0x0020, 0x00FF, 0};

// The UI faces are drawn at their raster size or smaller, so they need no oversampling (which
// would quadruple the atlas, kept in memory twice and once more by a software GL); the small
// inspector face is drawn at its size and keeps some for smooth placement.
ImFont* Load(const char* file, float size, const ImWchar* ranges, int oversample)
{
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const auto bytes = AtomicFile::ReadFile(file, kMaxFontBytes);
    if (!bytes || bytes.bytes.empty()) {
        Log::Warning(
            "ui: font " + (bytes ? std::string(file) + " is empty" : bytes.message) + ", using the built-in font");
        return atlas.AddFontDefault();
    }
    // The atlas frees the font data with ImGui's allocator once it is built.
    void* data = IM_ALLOC(bytes.bytes.size());
    std::memcpy(data, bytes.bytes.data(), bytes.bytes.size());
    ImFontConfig config;
    config.OversampleH = oversample;
    config.OversampleV = 1;
    return atlas.AddFontFromMemoryTTF(data, static_cast<int>(bytes.bytes.size()), size, &config, ranges);
}

} // namespace

UiFonts::UiFonts()
    : _regular(Load(kRegularFile, kBaseSize, kRanges, 1))
    , _bold(Load(kBoldFile, kBaseSize, kRanges, 1))
    , _inspector(Load(kRegularFile, kInspectorSize, kInspectorRanges, 2))
{
    ImGui::GetIO().FontDefault = _inspector;
}

} // namespace engine
