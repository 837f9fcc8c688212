#pragma once

#include "App/Theme.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class Canvas;
class Dropdown;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
class Toggle;
class World;
} // namespace engine

namespace kelo {

class ControlShortcuts;

// Builds the app's widgets from the UI core in the theme's look. Positions and sizes are
// canvas units; anchors and pivots as in the UI core.
class UiFactory {
public:
    struct Box {
        engine::Vec2 anchor {0.5f, 0.5f};
        engine::Vec2 position {0, 0};
        engine::Vec2 size {100, 100};
        engine::Vec2 pivot {0.5f, 0.5f};
    };
    // A widget with the caption made for it, for a builder that restyles or keeps the caption.
    template <class Widget> struct Captioned {
        Widget& widget;
        engine::Text& caption;
    };
    // The names of a modal panel's parts, its size and its close button.
    struct ModalLook {
        std::string name;
        std::string bodyName;
        engine::Vec2 size;
        std::string closeName;
        Box closeBox;
        std::string closeCaption;
        engine::Vec4 closeColor;
    };
    struct Modal {
        // The dimmed backdrop over the whole canvas: shown while the panel is open.
        engine::GameObject& panel;
        // The opaque panel in the middle, which the builder fills.
        engine::GameObject& body;
        Captioned<engine::Button> close;
    };

    // A screen-space canvas on the theme's `layer`, scaled with the window from the theme's
    // reference size.
    static engine::Canvas& MakeCanvas(
        engine::World& world, const std::string& name, Theme::Layer layer = Theme::Layer::View);
    static engine::Canvas& MakeCanvas(
        engine::World& world, const std::string& name, Theme::Layer layer, engine::Vec2 referenceResolution);
    static engine::GameObject& Empty(engine::GameObject& parent, const std::string& name, const Box& box);
    // Stretched over the whole parent rectangle.
    static engine::GameObject& Fill(engine::GameObject& parent, const std::string& name);
    static engine::Image& Panel(
        engine::GameObject& parent, const std::string& name, const Box& box, engine::Vec4 color);
    static engine::Text& Label(
        engine::GameObject& parent, const std::string& name, const Box& box, const std::string& text, int fontSize);
    // A tinted rectangle with a centred caption; `onClick` may be empty.
    static engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, const Box& box,
        const std::string& caption, std::function<void()> onClick, engine::Vec4 color);
    static Captioned<engine::Button> MakeCaptionedButton(engine::GameObject& parent, const std::string& name,
        const Box& box, const std::string& caption, std::function<void()> onClick, engine::Vec4 color);
    // A check box with its caption to the right.
    static engine::Toggle& MakeToggle(
        engine::GameObject& parent, const std::string& name, const Box& box, const std::string& caption);
    static Captioned<engine::Toggle> MakeCaptionedToggle(
        engine::GameObject& parent, const std::string& name, const Box& box, const std::string& caption);
    // A modal panel on `canvas`, a canvas of its own above what it covers: the backdrop takes
    // every click meant for the screen behind. Its close button and Escape (through `shortcuts`,
    // topmost panel first) call `close`, or hide the panel when `close` is empty. The builder
    // fills the body, then hides the panel until it is shown.
    static Modal ModalPanel(engine::GameObject& canvas, const ModalLook& look, std::function<void()> close,
        engine::Ref<ControlShortcuts> shortcuts);
    // A one-line text field on a dark face; `hint` shows while it is empty.
    static engine::InputField& MakeInputField(
        engine::GameObject& parent, const std::string& name, const Box& box, const std::string& hint, int fontSize);
    // A caption to the left and the dropdown to the right.
    static engine::Dropdown& MakeDropdown(engine::GameObject& parent, const std::string& name, const Box& box,
        const std::string& caption, std::vector<std::string> options);

private:
    static engine::RectTransform& Place(engine::GameObject& object, const Box& box);
};

} // namespace kelo
