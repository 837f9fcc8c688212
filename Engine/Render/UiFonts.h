#pragma once

struct ImFont;

namespace engine {

// The UI's typefaces in the ImGui font atlas: DejaVu Sans regular and bold, with the ring
// mark U+02DA the angle labels use, and a small regular face for ImGui's own windows (the
// developer inspector), made their default.
class UiFonts {
public:
    // Loads into the current ImGui context's atlas; falls back to ImGui's built-in font (with
    // a log line) when the DejaVu files are missing.
    UiFonts();

    ImFont* Regular() const { return _regular; }
    ImFont* Bold() const { return _bold; }
    ImFont* Inspector() const { return _inspector; }
    // The size glyphs are rasterised at; text is scaled from it.
    static constexpr float kBaseSize = 40;
    // Rasterised at the size it is shown: the inspector's text stays crisp and fits its panel.
    static constexpr float kInspectorSize = 15;

private:
    ImFont* _regular = nullptr;
    ImFont* _bold = nullptr;
    ImFont* _inspector = nullptr;
};

} // namespace engine
