#include "Scripts/Controls/ViewFraming.h"

#include "Engine/Core/Camera.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <utility>

namespace kelo {
namespace {

// Boxes whose heights differ by less than this part count as alike.
constexpr float kAlikeBoxes = 0.03f;

bool Stretches(const engine::RectTransform& rect)
{
    return rect.AnchorMin() == engine::Vec2(0, 0) && rect.AnchorMax() == engine::Vec2(1, 1);
}

bool IsBackdrop(const engine::GameObject& object)
{
    const auto* image = object.GetComponent<engine::Image>();
    return image != nullptr && image->color.w > 0;
}

// The cover grown by the margin and cut to the window; empty when nothing is left.
engine::RectF Blocked(const engine::RectF& cover, const engine::RectF& window, float margin)
{
    const engine::Vec2 low = glm::max(cover.Min() - margin, window.Min());
    const engine::Vec2 high = glm::min(cover.Max() + margin, window.Max());
    if (high.x <= low.x || high.y <= low.y)
        return {};
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The free spans of the window's height left between the blocks that reach into (x0, x1).
std::vector<std::pair<float, float>> FreeSpans(
    const std::vector<engine::RectF>& blocks, const engine::RectF& window, float x0, float x1)
{
    std::vector<std::pair<float, float>> taken;
    for (const engine::RectF& block : blocks)
        if (block.x < x1 && block.x + block.width > x0)
            taken.emplace_back(block.y, block.y + block.height);
    std::sort(taken.begin(), taken.end());
    std::vector<std::pair<float, float>> free;
    float from = window.y;
    for (const auto& [low, high] : taken) {
        if (low > from)
            free.emplace_back(from, low);
        from = std::max(from, high);
    }
    if (window.y + window.height > from)
        free.emplace_back(from, window.y + window.height);
    return free;
}

} // namespace

void ViewFraming::KeepClearOf(engine::GameObject& layer)
{
    for (engine::GameObject* child : layer.Children()) {
        if (!child->ActiveSelf())
            continue;
        engine::RectTransform& rect = engine::RectTransform::Of(*child);
        const auto known = [&](const engine::Ref<engine::RectTransform>& panel) { return panel.Get() == &rect; };
        if (!Stretches(rect)) {
            if (std::none_of(panels.begin(), panels.end(), known))
                panels.emplace_back(rect);
        } else if (!IsBackdrop(*child)) {
            KeepClearOf(*child);
        }
    }
}

engine::RectF ViewFraming::Frame(
    engine::RectF window, std::span<const engine::RectF> covers, float aspect, float margin)
{
    std::vector<engine::RectF> blocks;
    std::vector<float> edges {window.x, window.x + window.width};
    for (const engine::RectF& cover : covers) {
        const engine::RectF block = Blocked(cover, window, margin);
        if (block.width <= 0)
            continue;
        blocks.push_back(block);
        edges.push_back(block.x);
        edges.push_back(block.x + block.width);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    // Every free rectangle bounded by the blocks' edges; the one holding the tallest box wins,
    // and the larger of two whose boxes are nearly alike (a panel's edge a few pixels further
    // out must not trade the whole height of a column for them).
    engine::RectF best = window;
    float bestBox = -1;
    for (std::size_t left = 0; left < edges.size(); ++left)
        for (std::size_t right = left + 1; right < edges.size(); ++right) {
            const float width = edges[right] - edges[left];
            for (const auto& [low, high] : FreeSpans(blocks, window, edges[left], edges[right])) {
                const float box = std::min(high - low, width / aspect);
                const float alike = bestBox * kAlikeBoxes;
                const bool larger = box >= bestBox - alike && width * (high - low) > best.width * best.height;
                if (box > bestBox + alike || larger) {
                    bestBox = box;
                    best = {edges[left], low, width, high - low};
                }
            }
        }
    if (bestBox <= 0)
        return window;
    return {best.x, best.y + (best.height - bestBox) / 2, best.width, bestBox};
}

std::vector<engine::RectF> ViewFraming::Covers() const
{
    std::vector<engine::RectF> covers;
    for (const auto& panel : panels)
        if (const engine::RectTransform* rect = panel.Get(); rect != nullptr && rect->GetGameObject().ActiveSelf())
            covers.push_back(rect->ScreenRect());
    return covers;
}

void ViewFraming::Update()
{
    auto* camera = GetComponent<engine::Camera>();
    if (camera == nullptr)
        return;
    const engine::ViewRect pixels = camera->PixelRect();
    const engine::RectF window {pixels.x, pixels.y, pixels.width, pixels.height};
    std::vector<engine::RectF> covers = Covers();
    // Worked out again only when the window or a panel changed.
    if (window == _window && covers == _covers)
        return;
    _window = window;
    _covers = std::move(covers);
    const engine::RectF part = Frame(window, _covers, aspect, margin);
    camera->framing = {(part.x - window.x) / window.width, (part.y - window.y) / window.height,
        part.width / window.width, part.height / window.height};
}

} // namespace kelo
