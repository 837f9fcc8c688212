#include "Engine/Render/UiRenderer.h"

#include "Engine/Core/World.h"
#include "Engine/Render/ImageFill.h"
#include "Engine/Render/TextLayout.h"
#include "Engine/Render/UiPainter.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <imgui.h>

#include <algorithm>

namespace engine {

namespace {

// A joystick drawn without images: a faint disc with a brighter knob.
constexpr Vec4 kJoystickBackground {1, 1, 1, 0.25f};
constexpr Vec4 kJoystickHandle {1, 1, 1, 0.7f};

// Column (0 left, 1 centre, 2 right) and row (0 upper, 1 middle, 2 lower) of an alignment.
int Column(TextAnchor anchor)
{
    return static_cast<int>(anchor) % 3;
}
int Row(TextAnchor anchor)
{
    return static_cast<int>(anchor) / 3;
}

} // namespace

void UiRenderer::Draw(World& world, ImDrawList& list, Vec2 screenSize)
{
    _textures.Prune();
    std::vector<Canvas*> canvases = world.FindComponents<Canvas>();
    std::erase_if(canvases, [](const Canvas* canvas) { return !canvas->IsActiveAndEnabled(); });
    std::stable_sort(canvases.begin(), canvases.end(),
        [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    UiPainter painter(list, screenSize.y);
    for (const Canvas* canvas : canvases)
        DrawObject(canvas->GetGameObject(), painter);
}

void UiRenderer::DrawObject(const GameObject& object, UiPainter& painter)
{
    if (!object.ActiveSelf())
        return;
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->Enabled())
            continue;
        if (const auto* image = dynamic_cast<const Image*>(graphic))
            DrawImage(*image, painter);
        else if (const auto* raw = dynamic_cast<const RawImage*>(graphic))
            DrawRawImage(*raw, painter);
        else if (const auto* text = dynamic_cast<const Text*>(graphic))
            DrawText(*text, painter);
    }
    for (const Joystick* joystick : object.GetComponents<Joystick>())
        if (joystick->Enabled())
            DrawJoystick(*joystick, painter);
    const RectMask* mask = object.GetComponent<RectMask>();
    const bool clips = mask && mask->Enabled();
    if (clips)
        painter.PushClip(RectTransform::Of(mask->GetGameObject()).ScreenRect());
    for (const GameObject* child : object.Children())
        DrawObject(*child, painter);
    if (clips)
        painter.PopClip();
}

void UiRenderer::DrawImage(const Image& image, UiPainter& painter)
{
    painter.Fill(image.GetRectTransform(), ImageFill::Of(image), image.color, TextureOf(image.sprite));
}

void UiRenderer::DrawRawImage(const RawImage& image, UiPainter& painter)
{
    painter.Fill(image.GetRectTransform(), ImageFill::Full(), image.color, TextureOf(image.texture), image.uvRect);
}

void UiRenderer::DrawText(const Text& text, UiPainter& painter) const
{
    if (text.GetText().empty())
        return;
    ImFont* font = text.bold ? _fonts.Bold() : _fonts.Regular();
    const RectF rect = text.GetRectTransform().ScreenRect();
    const float size = static_cast<float>(text.fontSize) * text.GetTransform().LossyScale().y;
    const auto lines = TextLayout::Lines(*font, size, text.GetText(), rect.width);
    const float height = size * static_cast<float>(lines.size());
    float top = rect.y + rect.height - (rect.height - height) * 0.5f * static_cast<float>(Row(text.alignment));
    for (const TextLayout::Line& line : lines) {
        const float left = rect.x + (rect.width - line.width) * 0.5f * static_cast<float>(Column(text.alignment));
        painter.Text(font, size, {left, top}, text.color, line.text);
        top -= size;
    }
}

// A stick whose parts carry no graphics of their own still shows as two discs.
void UiRenderer::DrawJoystick(const Joystick& joystick, UiPainter& painter) const
{
    const RectTransform& background
        = joystick.background ? *joystick.background.Get() : RectTransform::Of(joystick.GetGameObject());
    const RectF area = background.ScreenRect();
    const float radius = std::min(area.width, area.height) * 0.5f;
    if (!background.GetComponent<Graphic>())
        painter.Circle(area.Center(), radius, kJoystickBackground);
    const RectTransform* handle = joystick.handle.Get();
    if (handle && !handle->GetComponent<Graphic>()) {
        const RectF knob = handle->ScreenRect();
        painter.Circle(knob.Center(), std::min(knob.width, knob.height) * 0.5f, kJoystickHandle);
    } else if (!handle) {
        painter.Circle(area.Center(), radius * 0.4f, kJoystickHandle);
    }
}

unsigned UiRenderer::TextureOf(const std::shared_ptr<Texture2D>& texture)
{
    if (!texture)
        return 0;
    GpuTexture& gpu
        = _textures.Get(texture, [](const Texture2D& source) { return std::make_unique<GpuTexture>(source); });
    gpu.Refresh(*texture);
    return gpu.Id();
}

} // namespace engine
