#include "Engine/Render/UiFonts.h"

#include "Engine/Core/Log.h"

#include <imgui.h>

#include <filesystem>

namespace engine {

namespace {

constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Latin with Latin-1, the ring mark, general punctuation, arrows and geometric shapes.
constexpr ImWchar kRanges[] = {0x0020, 0x00FF, 0x02DA, 0x02DA, 0x2000, 0x206F, 0x2190, 0x21FF, 0x25A0, 0x25FF, 0};

ImFont* Load(const char* file)
{
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    if (!std::filesystem::exists(file)) {
        Log::Warning(std::string("ui: font ") + file + " is missing, using the built-in font");
        return atlas.AddFontDefault();
    }
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 2;
    return atlas.AddFontFromFileTTF(file, UiFonts::kBaseSize, &config, kRanges);
}

} // namespace

UiFonts::UiFonts()
    : _regular(Load(kRegularFile))
    , _bold(Load(kBoldFile))
{
}

} // namespace engine
