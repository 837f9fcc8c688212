/*
 * Builds the widgets of the link monitor and hands them to the two components that drive them.
 * Build makes the panel first, on a modal canvas of its own in the same world, then the indicator
 * button on the screen's canvas, because the button's tap needs the panel to show. BuildFigures,
 * BuildGraph and BuildRecent share one LinkMonitor: each lays out its part of the body and leaves
 * in the monitor references to the texts or bars whose content changes. Those start empty, the
 * bars with zero height.
 */
#include "App/Screens/Parts/LinkPanel.h"

#include "App/Theme.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Quarn/Scripts/QuarnDeviceController.h"
#include "Scripts/UI/ControlShortcuts.h"
#include "Scripts/UI/LinkIndicator.h"
#include "Scripts/UI/LinkMonitor.h"

#include <string>

namespace kelo {
namespace {

// The canvas is at least 1168 units wide and 759 high on the windows we support.
constexpr engine::Vec2 kBody {1120, 640};
constexpr float kMargin = 24;
// The figures and the recent packets both start at this depth, which keeps the two columns level.
constexpr float kFiguresTop = 72;
constexpr float kRowHeight = 30;
constexpr float kLabelWidth = 120;
constexpr float kValueWidth = 420;
// The left column ends at 24 + 120 + 420 = 564, so this leaves a gap of one margin, 24, between
// the columns.
constexpr float kRightColumn = 588;
// As wide as a label and its value together, 120 + 420, so the graph lines up with the figures
// above it.
constexpr engine::Vec2 kGraph {540, 150};
constexpr float kBarGap = 2;
// Legible at 800x600, and the longest packet line fits the column.
constexpr int kRecentFontSize = Theme::kBodySize - 1;

// Returns the text so that a caller can still change its weight or alignment, as the graph's
// titles do.
engine::Text& Caption(engine::GameObject& parent, const std::string& name, const UiFactory::Box& box,
    const std::string& text, int size, engine::Vec4 color)
{
    engine::Text& label = UiFactory::Label(parent, name, box, text, size);
    label.color = color;
    label.alignment = engine::TextAnchor::MiddleLeft;
    return label;
}

// Makes one row for each figure of a report built from zero counters. Only the value texts go to
// the monitor, in the order of Figures(), so a value is tied to its label by its index alone.
void BuildFigures(engine::GameObject& body, LinkMonitor& monitor)
{
    // The labels are the report's own, so the panel and kelo send --stats say the same.
    const LinkReport blank(LinkCounters {}, nullptr, {}, 0);
    float top = kFiguresTop;
    for (const LinkReport::Figure& figure : blank.Figures()) {
        Caption(body, figure.label + " Label", {{0, 1}, {kMargin, -top}, {kLabelWidth, kRowHeight}, {0, 1}},
            figure.label, Theme::kBodySize, Theme::kTextDim);
        monitor.values.emplace_back(Caption(body, figure.label + " Value",
            {{0, 1}, {kMargin + kLabelWidth, -top}, {kValueWidth, kRowHeight}, {0, 1}}, "", Theme::kBodySize,
            Theme::kText));
        top += kRowHeight;
    }
}

void BuildGraph(engine::GameObject& body, LinkMonitor& monitor)
{
    // Room for eight rows of figures and a gap: 72 + 8 * 30 + 16 = 328. The eight is not taken
    // from the report, so a ninth figure, which would span 312 to 342, would run into the graph's
    // title.
    const float top = kFiguresTop + 8 * kRowHeight + 16;
    Caption(body, "Packet Rate Title", {{0, 1}, {kMargin, -top}, {kGraph.x, 26}, {0, 1}},
        "Packets sent per second, last minute", Theme::kBodySize, Theme::kText)
        .bold
        = true;
    engine::Image& graph
        = UiFactory::Panel(body, "Packet Rate Graph", {{0, 1}, {kMargin, -(top + 30)}, kGraph, {0, 1}}, Theme::kField);
    graph.raycastTarget = false;
    // Each second gets an equal slot, with half of kBarGap on either side of its bar. With 60
    // seconds a slot would be 540 / 60 = 9 units and a bar 7.
    const float slot = kGraph.x / static_cast<float>(LinkCounters::kRateSeconds);
    monitor.barWidth = slot - kBarGap;
    // Keeps 24 of the 150 units free above a full bar; the scale's caption lies there, from 2 to
    // 22 below the graph's top.
    monitor.fullBar = kGraph.y - 24;
    // Bars run from left to right, the oldest second first, to match the captions "a minute ago"
    // and "now". Each is anchored and pivoted at its bottom left, so setting its height makes it
    // grow upward from the base line.
    for (int i = 0; i < LinkCounters::kRateSeconds; ++i) {
        engine::Image& bar = UiFactory::Panel(graph.GetGameObject(), "Bar " + std::to_string(i + 1),
            {{0, 0}, {static_cast<float>(i) * slot + kBarGap / 2, 0}, {monitor.barWidth, 0}, {0, 0}}, Theme::kAccent);
        bar.raycastTarget = false;
        monitor.bars.emplace_back(engine::RectTransform::Of(bar.GetGameObject()));
    }
    monitor.graphScale = Caption(graph.GetGameObject(), "Packet Rate Scale", {{0, 1}, {6, -2}, {120, 20}, {0, 1}}, "",
        Theme::kSmallSize, Theme::kTextDim);
    // Just below the graph: 328 + 30 + 150 + 2 = 510.
    const float under = top + 30 + kGraph.y + 2;
    Caption(body, "Packet Rate Start", {{0, 1}, {kMargin, -under}, {120, 20}, {0, 1}}, "a minute ago",
        Theme::kSmallSize, Theme::kTextDim);
    Caption(body, "Packet Rate End", {{0, 1}, {kMargin + kGraph.x - 60, -under}, {60, 20}, {0, 1}}, "now",
        Theme::kSmallSize, Theme::kTextDim)
        .alignment
        = engine::TextAnchor::MiddleRight;
}

// The "20" in the title is plain text, while the list's height comes from
// LinkCounters::kRecentPackets, so the two have to be kept in step by hand.
void BuildRecent(engine::GameObject& body, LinkMonitor& monitor)
{
    // 1120 - 588 - 20 = 512 units, which leaves 20 free at the body's right edge.
    const float width = kBody.x - kRightColumn - 20;
    Caption(body, "Recent Packets Title", {{0, 1}, {kRightColumn, -kFiguresTop}, {width, kRowHeight}, {0, 1}},
        "Last 20 packets, newest first", Theme::kBodySize, Theme::kText)
        .bold
        = true;
    engine::Text& list = UiFactory::Label(body, "Recent Packets",
        {{0, 1}, {kRightColumn, -(kFiguresTop + kRowHeight + 4)},
            {width, static_cast<float>(LinkCounters::kRecentPackets) * (kRecentFontSize + 4)}, {0, 1}},
        "", kRecentFontSize);
    list.color = Theme::kText;
    list.alignment = engine::TextAnchor::UpperLeft;
    // The box is sized for one line per packet; a wrapped line would take two and push the last
    // packets out of it.
    list.wrap = false;
    monitor.recentPackets = list;
}

// Builds the panel with its monitor and leaves it hidden. The monitor is a component of the panel
// itself, so it has to exist before the three builders run, as they fill its fields.
engine::GameObject& BuildPanel(
    engine::World& world, engine::Ref<QuarnDeviceController> device, engine::Ref<ControlShortcuts> shortcuts)
{
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Link Canvas", Theme::Layer::Modal).GetGameObject();
    // Closing hides the panel, which is all the monitor's Close does.
    const UiFactory::Modal modal = UiFactory::ModalPanel(canvas,
        {"Link Panel", "Link Body", kBody, "Link Close Button", {{0.5f, 0}, {0, 20}, {200, 52}, {0.5f, 0}}, "Close",
            Theme::kButton},
        nullptr, shortcuts);
    engine::GameObject& panel = modal.panel;
    engine::GameObject& body = modal.body;
    UiFactory::Label(body, "Link Title", {{0, 1}, {kMargin, -16}, {kBody.x - 2 * kMargin, 40}, {0, 1}}, "Robot link",
        Theme::kTitleSize - 12)
        .bold
        = true;
    auto& monitor = panel.AddComponent<LinkMonitor>();
    monitor.device = device;
    // Given shortcuts already close the modal on Escape, so the monitor handles the key itself
    // only when there are none.
    monitor.closesOnEscape = shortcuts.Get() == nullptr;
    BuildFigures(body, monitor);
    BuildGraph(body, monitor);
    BuildRecent(body, monitor);
    panel.SetActive(false);
    return panel;
}

void BuildIndicator(engine::GameObject& canvas, const UiFactory::Box& linkArea, engine::GameObject& panel)
{
    // The link area's position is its top right corner, so subtracting its width and 8 gives this
    // box's right edge. For an area at x = -20 and 300 wide that is -328, and the indicator spans
    // -420 to -328.
    const UiFactory::Box box {
        {1, 1}, {linkArea.position.x - linkArea.size.x - 8, linkArea.position.y}, {92, linkArea.size.y}, {1, 1}};
    // The tap only ever shows the panel; it does not toggle it. The panel is held through a Ref
    // and looked up at each tap, so a tap after it is gone does nothing.
    auto captioned = UiFactory::MakeCaptionedButton(
        canvas, "Link Indicator", box, "Link",
        [self = engine::Ref<engine::GameObject>(panel)] {
            if (engine::GameObject* target = self.Get())
                target->SetActive(true);
        },
        Theme::kButtonQuiet);
    engine::RectTransform& caption = engine::RectTransform::Of(captioned.caption.GetGameObject());
    // Shifts the caption right to make room for the dot, which covers 14 to 28 units from the
    // button's left edge.
    caption.SetAnchoredPosition({12, 0});
    engine::Image& dot = UiFactory::Panel(
        captioned.widget.GetGameObject(), "Link Dot", {{0, 0.5f}, {14, 0}, {14, 14}, {0, 0.5f}}, Theme::kTextDim);
    dot.sprite = Theme::Disc();
    // Otherwise the dot would take taps meant for the button under it.
    dot.raycastTarget = false;
    auto& indicator = captioned.widget.GetGameObject().AddComponent<LinkIndicator>();
    indicator.dot = dot;
    indicator.noRobotColor = Theme::kTextDim;
    indicator.connectedColor = Theme::kAxisY;
    indicator.failedColor = Theme::kWarning;
}

} // namespace

const char* const LinkPanel::kHelp
    = "  Link, beside it, opens the link panel: the robot's signal as last scanned, packets sent per\n"
      "  second over the last minute, write round trips, failed writes, reconnects and the last packets.\n";

// Only the world of `canvas` goes into the panel, which is not a child of `canvas`; the indicator
// is. The returned object is the hidden panel, not its canvas.
engine::GameObject& LinkPanel::Build(engine::GameObject& canvas, const UiFactory::Box& linkArea,
    engine::Ref<QuarnDeviceController> device, engine::Ref<ControlShortcuts> shortcuts)
{
    engine::GameObject& panel = BuildPanel(canvas.GetWorld(), device, shortcuts);
    BuildIndicator(canvas, linkArea, panel);
    return panel;
}

} // namespace kelo
