#pragma once

#include "Engine/Core/Material.h"
#include "Engine/Core/Math.h"

#include <memory>

namespace engine {
class Texture2D;
}

namespace kelo {

// The app's look in one place: colours, text sizes, the canvas's reference size and the few
// round sprites the UI draws with.
class Theme {
public:
    // Canvas units: the layout is made for this screen and scales with the window.
    static constexpr engine::Vec2 kReferenceResolution {1280, 800};
    // The layer over the 3D view is laid out on a larger canvas: the gauges sit 400 units out
    // from the model and stay within the middle band of the view.
    static constexpr engine::Vec2 kOverlayReferenceResolution {1920, 1200};

    // Canvas sorting orders, drawn lowest first; canvases of one layer stack in the order they
    // are created. An open dropdown's list lies above them all.
    enum class Layer : int {
        // The 3D view's overlay and the recording strip, under the menu's panels (the device list).
        View = 0,
        // A screen's buttons and control panels.
        Menu = 1,
        // Over the menu: the device picker, the motion tools, the game's modal screens.
        Popup = 2,
        // Modal panels over the picker: help, motions, the hand-over notice.
        Modal = 3,
        // The confirmation dialog, above every panel that asks through it.
        Dialog = 4,
        // A dragged card's thumbnail, above everything.
        Drag = 5,
    };

    // UI
    static constexpr engine::Vec4 kPanel {0.10f, 0.13f, 0.18f, 0.86f};
    // The panel colour where text must read over the moving robot: modal panels and notices.
    static constexpr engine::Vec4 kPanelOpaque {kPanel.x, kPanel.y, kPanel.z, 1};
    // Dims the screen behind a modal panel, whose backdrop takes every click.
    static constexpr engine::Vec4 kBackdrop {0, 0, 0, 0.45f};
    // The face of a button that destroys something: a factory reset, deleting a motion.
    static constexpr engine::Vec4 kDanger {0.72f, 0.24f, 0.22f, 1};
    static constexpr engine::Vec4 kButton {0.16f, 0.47f, 0.86f, 1};
    static constexpr engine::Vec4 kButtonQuiet {0.22f, 0.27f, 0.35f, 0.95f};
    static constexpr engine::Vec4 kText {0.95f, 0.96f, 0.98f, 1};
    // An open dropdown's list: light text on an opaque dark list, the current option lighter.
    static constexpr engine::Vec4 kList {0.12f, 0.15f, 0.21f, 1};
    // Text fields: darker than the panels they sit on.
    static constexpr engine::Vec4 kField {0.05f, 0.07f, 0.10f, 1};
    static constexpr engine::Vec4 kListChosen {0.22f, 0.29f, 0.40f, 1};
    // Multiplies a widget's colour while it is held down.
    static constexpr engine::Vec4 kPressedTint {0.72f, 0.72f, 0.72f, 1};
    static constexpr engine::Vec4 kTextDim {0.70f, 0.75f, 0.82f, 1};
    static constexpr engine::Vec4 kTextDark {0.08f, 0.10f, 0.14f, 1};
    static constexpr engine::Vec4 kAccent {1.00f, 0.62f, 0.16f, 1};
    static constexpr engine::Vec4 kGaugeTrack {0.26f, 0.31f, 0.40f, 0.9f};
    static constexpr engine::Vec4 kGaugeFace {0.09f, 0.11f, 0.15f, 0.92f};
    static constexpr engine::Vec4 kLine {1.00f, 0.62f, 0.16f, 0.55f};
    static constexpr engine::Vec4 kBanner {0.93f, 0.71f, 0.17f, 0.95f};
    static constexpr engine::Vec4 kWarning {0.94f, 0.36f, 0.27f, 1};
    static constexpr engine::Vec4 kAxisX {0.90f, 0.28f, 0.26f, 1};
    static constexpr engine::Vec4 kAxisY {0.30f, 0.75f, 0.35f, 1};
    static constexpr engine::Vec4 kAxisZ {0.28f, 0.52f, 0.95f, 1};
    static constexpr int kTitleSize = 40;
    static constexpr int kButtonTextSize = 20;
    static constexpr int kBodySize = 16;
    static constexpr int kSmallSize = 13;

    // 3D view
    static constexpr engine::Vec4 kSky {0.83f, 0.87f, 0.92f, 1};
    static engine::Material Body();
    static engine::Material Accent();
    static engine::Material Joint();
    static engine::Material Rubber();
    static engine::Material Desk();
    // The mark on the table under the arm's tip and its drop line: flat dark ink that reads
    // on the desk, the blocks and the unloading place alike.
    static engine::Material TipMark();

    // White sprites to tint: a filled disc and a ring (a disc with a hole), smooth-edged.
    static std::shared_ptr<engine::Texture2D> Disc();
    static std::shared_ptr<engine::Texture2D> Ring();

private:
    static std::shared_ptr<engine::Texture2D> Round(float innerRadius);
};

} // namespace kelo
