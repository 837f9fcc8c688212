/*
 * Builds the motion library's panel and wires it to one MotionLibraryPanel, which does the work
 * behind every button here. Build creates that component first, because the modal's close action
 * and the buttons bind to it, then hands it the widgets as they are made. Rows are not made here:
 * the component gets templates for the three kinds of row and the content objects they go in. The
 * motion list and the trash list occupy the same place in the body, and the button that opens the
 * panel goes on the screen's own canvas.
 */
#include "App/Screens/Parts/MotionsPanel.h"

#include "App/Theme.h"
#include "Engine/Core/Bind.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Quarn/Scripts/QuarnSerializer.h"
#include "Scripts/UI/ConfirmationDialog.h"
#include "Scripts/UI/LibraryRow.h"
#include "Scripts/UI/MotionLibraryPanel.h"

#include <string>

namespace kelo {
namespace {

using Box = UiFactory::Box;

// Boxes measured from the top-left corner of their parent, y growing downward.
Box TopLeft(float x, float y, float width, float height)
{
    // Anchor and pivot are both the parent's top-left corner and y grows upward in the UI, so y is
    // negated: TopLeft(24, 68, ...) is stored at (24, -68).
    return {{0, 1}, {x, -y}, {width, height}, {0, 1}};
}

// Across, the body holds a margin of 24, the list to 484, a gap of 20, the buttons from 504 to 756
// and a margin of 24 again. A change to one of these widths needs the others adjusted.
constexpr engine::Vec2 kBodySize {780, 620};
constexpr float kListWidth = 460;
constexpr float kListHeight = 400;
// The viewport is 12 narrower than the list, 448, so a row of 444 keeps 2 units free on either
// side.
constexpr float kRowWidth = kListWidth - 16;
constexpr float kColumn = 504; // the buttons' column
constexpr float kColumnWidth = 252;

// Takes no raycasts, so a click on a text in a motion row reaches the row's button.
engine::Text& Line(engine::GameObject& parent, const std::string& name, const Box& box, const std::string& text,
    int size, engine::Vec4 color = Theme::kText)
{
    engine::Text& label = UiFactory::Label(parent, name, box, text, size);
    label.alignment = engine::TextAnchor::MiddleLeft;
    label.color = color;
    label.raycastTarget = false;
    return label;
}

// A scrolling column of rows; returns the content the rows go in.
engine::GameObject& List(engine::GameObject& parent, const std::string& name, const Box& box)
{
    // Nested as frame, viewport, content: the frame paints the background, the viewport clips and
    // scrolls, and the content carries the rows.
    engine::GameObject& frame = UiFactory::Panel(parent, name, box, Theme::kList).GetGameObject();
    engine::GameObject& viewport = UiFactory::Fill(frame, "Viewport");
    // The viewport is stretched over the frame, so a negative size insets it by 6 on each side: a
    // 460 x 400 frame leaves 448 x 388.
    engine::RectTransform::Of(viewport).SetSizeDelta({-12, -12});
    // Transparent, so drags between rows scroll too.
    viewport.AddComponent<engine::Image>().color = {0, 0, 0, 0};
    viewport.AddComponent<engine::RectMask>();
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.vertical = true;
    // Starts with no height and gets it from its rows through fitSizeToChildren. Being pivoted at
    // its top edge it grows downward, so the first row stays at the top.
    engine::GameObject& content = UiFactory::Empty(viewport, "Content", {{0.5f, 1}, {0, 0}, {kRowWidth, 0}, {0.5f, 1}});
    scroll.content = engine::RectTransform::Of(content);
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 6;
    column.childAlignment = engine::TextAnchor::UpperCenter;
    column.fitSizeToChildren = true;
    return content;
}

// The function in the template fills a root object with the row's widgets and records them in its
// LibraryRow. Texts and picture are left empty for whoever makes the row. The root itself is the
// button, so the whole row can be clicked.
engine::Template MotionRow()
{
    return {"Motion Row", [](engine::GameObject& root) {
                constexpr float kHeight = 80;
                engine::RectTransform::Of(root).SetSizeDelta({kRowWidth, kHeight});
                root.AddComponent<engine::Image>().color = Theme::kList;
                root.AddComponent<engine::Button>();
                auto& parts = root.AddComponent<LibraryRow>();
                // Recorded pictures are 240 x 200.
                const float top = (kHeight - 62) / 2;
                // The frame is one unit larger than the picture on each side. The picture's 72 x
                // 60 has the same proportions as 240 x 200, so it is not distorted.
                UiFactory::Panel(root, "Thumbnail Frame", TopLeft(6, top, 74, 62), Theme::kGaugeTrack).raycastTarget
                    = false;
                auto& thumbnail
                    = UiFactory::Empty(root, "Thumbnail", TopLeft(7, top + 1, 72, 60)).AddComponent<engine::RawImage>();
                thumbnail.raycastTarget = false;
                parts.thumbnail = thumbnail;
                // Room for a long name on two lines above the details.
                const float textWidth = kRowWidth - 104;
                // The text is 444 - 104 = 340 wide and ends 12 short of the row's edge. The name
                // covers 6 to 52 and the details start at 54, so a third line of name would run
                // into them.
                engine::Text& name = Line(root, "Name", TopLeft(92, 6, textWidth, 46), "", Theme::kBodySize + 1);
                name.alignment = engine::TextAnchor::UpperLeft;
                parts.name = name;
                parts.details
                    = Line(root, "Details", TopLeft(92, 54, textWidth, 20), "", Theme::kSmallSize + 1, Theme::kTextDim);
            }};
}

// A row of the trash list: a name, a line of details and one button on the right.
engine::Template ListRow(
    const std::string& name, const std::string& button, const std::string& caption, engine::Vec4 color)
{
    // Captures by value, because the template runs after this call has returned and its reference
    // parameters may be gone.
    return {name, [=](engine::GameObject& root) {
                engine::RectTransform::Of(root).SetSizeDelta({kRowWidth, 60});
                root.AddComponent<engine::Image>().color = Theme::kList;
                auto& parts = root.AddComponent<LibraryRow>();
                parts.name = Line(root, "Name", TopLeft(12, 4, kRowWidth - 160, 28), "", Theme::kBodySize);
                parts.details = Line(
                    root, "Details", TopLeft(12, 34, kRowWidth - 160, 20), "", Theme::kSmallSize, Theme::kTextDim);
                // Made without a click handler: the row does not know its motion yet, so whoever
                // fills the row has to attach one through parts.action. The text ends at 296 and
                // the button starts at 444 - 8 - 132 = 304.
                parts.action = UiFactory::MakeButton(
                    root, button, {{1, 0.5f}, {-8, 0}, {132, 40}, {1, 0.5f}}, caption, nullptr, color);
            }};
}

// A full-width button in the right column that calls `action` on the panel. It returns both parts,
// as some callers keep the button and the trash button's caption is kept instead.
UiFactory::Captioned<engine::Button> Action(engine::GameObject& body, const std::string& name, float y,
    const std::string& caption, MotionLibraryPanel& panel, void (MotionLibraryPanel::*action)(),
    engine::Vec4 color = Theme::kButton)
{
    return UiFactory::MakeCaptionedButton(
        body, name, TopLeft(kColumn, y, kColumnWidth, 44), caption, engine::Bind(panel, action), color);
}

} // namespace

// The returned references point to the component on the Motions Canvas and to the button on
// `screenCanvas`, so they are good only while those objects exist.
MotionsPanel::Built MotionsPanel::Build(engine::World& world, engine::GameObject& screenCanvas,
    QuarnSerializer& serializer, ConfirmationDialog& dialog, const Places& places,
    engine::Ref<ControlShortcuts> shortcuts)
{
    // Above the screen's canvas and the device picker, below the confirmation dialog.
    engine::GameObject& canvas = UiFactory::MakeCanvas(world, "Motions Canvas", Theme::Layer::Modal).GetGameObject();
    // The component goes on the canvas and not on the modal's panel, so hiding the panel does not
    // switch off the component that has to show it again.
    auto& library = canvas.AddComponent<MotionLibraryPanel>();
    library.serializer = serializer;
    library.dialog = dialog;
    library.rowColor = Theme::kList;
    library.selectedRowColor = Theme::kListChosen;
    library.captionColor = Theme::kText;
    // Multiplying by (1, 1, 1, 0.5) keeps the dim text's colour and halves its opacity.
    library.unusableCaptionColor = Theme::kTextDim * engine::Vec4(1, 1, 1, 0.5f);

    // Closing goes through Hide, so the library takes part in it instead of having its panel
    // hidden behind its back.
    const UiFactory::Modal modal = UiFactory::ModalPanel(canvas,
        {"Motions Panel", "Motions Body", kBodySize, "Motions Close Button", {{1, 1}, {-16, -14}, {110, 40}, {1, 1}},
            "Close", Theme::kButtonQuiet},
        engine::Bind(library, &MotionLibraryPanel::Hide), shortcuts);
    library.panel = modal.panel;
    engine::GameObject& body = modal.body;
    Line(body, "Motions Title", TopLeft(24, 14, 300, 40), "Motions", Theme::kTitleSize - 12).bold = true;

    engine::GameObject& motions = UiFactory::Empty(body, "Motion List", TopLeft(24, 68, kListWidth, kListHeight));
    library.motionList = motions;
    library.motionListContent = List(motions, "Motion List Frame", TopLeft(0, 0, kListWidth, kListHeight));
    library.motionRowFactory = MotionRow();
    // Same box as the motion list, so only one of the two can be shown at a time; both are handed
    // over as whole objects to be switched.
    engine::GameObject& trash = UiFactory::Empty(body, "Trash List", TopLeft(24, 68, kListWidth, kListHeight));
    Line(trash, "Trash Title", TopLeft(0, 0, kListWidth, 28), "Deleted (kept 30 days) and set-aside motions",
        Theme::kBodySize, Theme::kTextDim);
    library.trashList = trash;
    // Starts 32 lower and is 32 shorter than the motion list to make room for the title, so both
    // lists end at the same height.
    library.trashListContent = List(trash, "Trash List Frame", TopLeft(0, 32, kListWidth, kListHeight - 32));
    library.trashRowFactory = ListRow("Trash Row", "Restore Motion Button", "Restore", Theme::kButton);
    // A stored motion the app could not use, kept as it was; exported as it is, to be mended.
    library.setAsideRowFactory = ListRow("Set Aside Row", "Export Set Aside Button", "Export", Theme::kButtonQuiet);
    // Kept as an object, not as a text, since its wording is fixed and only its visibility
    // changes.
    library.trashEmptyText = Line(trash, "Trash Empty Text", TopLeft(16, 48, kListWidth - 32, 28),
        "No deleted or set-aside motions", Theme::kBodySize, Theme::kTextDim)
                                 .GetGameObject();

    // Groups the name field and the buttons for motions, so they can be hidden together. Trash,
    // Import, the path field and the status line are children of the body and stay when this group
    // is hidden.
    engine::GameObject& actions = UiFactory::Fill(body, "Motion Actions");
    library.motionActions = actions;
    Line(actions, "Motion Name Caption", TopLeft(kColumn, 68, kColumnWidth, 22), "Name", Theme::kSmallSize + 1,
        Theme::kTextDim);
    engine::InputField& nameField = UiFactory::MakeInputField(
        actions, "Motion Name Field", TopLeft(kColumn, 92, kColumnWidth, 44), "Motion name", Theme::kBodySize);
    library.nameField = nameField;
    // Enter in the field renames, as the button does.
    nameField.OnSubmit().AddListener([panel = engine::Ref<MotionLibraryPanel>(library)](const std::string&) {
        // The field holds only a Ref to the library, so a submit after the library is gone does
        // nothing.
        if (MotionLibraryPanel* target = panel.Get())
            target->RenameSelected();
    });
    engine::Button& rename
        = Action(actions, "Rename Motion Button", 144, "Rename", library, &MotionLibraryPanel::RenameSelected).widget;
    Action(actions, "New Motion Button", 208, "New", library, &MotionLibraryPanel::NewMotion);
    engine::Button& open
        = Action(actions, "Open Motion Button", 260, "Open", library, &MotionLibraryPanel::OpenSelected).widget;
    engine::Button& duplicate
        = Action(actions, "Duplicate Motion Button", 312, "Duplicate", library, &MotionLibraryPanel::DuplicateSelected)
              .widget;
    engine::Button& remove = Action(
        actions, "Delete Motion Button", 364, "Delete", library, &MotionLibraryPanel::DeleteSelected, Theme::kDanger)
                                 .widget;
    // Export and Import share the column's width: 122 + 8 + 122 = 252. Action makes full-width
    // buttons only, so these two are placed directly.
    engine::Button& exported = UiFactory::MakeButton(actions, "Export Motion Button", TopLeft(kColumn, 508, 122, 44),
        "Export", engine::Bind(library, &MotionLibraryPanel::ExportSelected), Theme::kButtonQuiet);
    // The button toggles between the lists, so its caption is handed over to be changed with the
    // list on show.
    library.trashCaption
        = Action(body, "Trash Button", 424, "Trash", library, &MotionLibraryPanel::ToggleTrash, Theme::kButtonQuiet)
              .caption;

    Line(body, "Motion Path Caption", TopLeft(24, 484, kListWidth, 22),
        "Folder or .kelo file to export to or import from", Theme::kSmallSize + 1, Theme::kTextDim);
    library.pathField = UiFactory::MakeInputField(body, "Motion Path Field", TopLeft(24, 508, kListWidth, 44),
        "/path/to/folder or motion.kelo", Theme::kBodySize);
    UiFactory::MakeButton(body, "Import Motion Button", TopLeft(kColumn + 130, 508, 122, 44), "Import",
        engine::Bind(library, &MotionLibraryPanel::Import), Theme::kButtonQuiet);
    library.statusText
        = Line(body, "Motion Status Text", TopLeft(24, 562, kBodySize.x - 48, 44), "", Theme::kSmallSize + 1);

    library.openButton = open;
    // The buttons that work on the selected motion, with Open kept apart in openButton. New is in
    // neither; a further button that needs a selection belongs in this list.
    library.selectionButtons = {rename, duplicate, remove, exported};

    // This one sits on the screen's canvas, outside the panel, so it can be reached while the
    // panel is hidden.
    engine::Button& opener = UiFactory::MakeButton(screenCanvas, "Motions Button", places.button, "Motions",
        engine::Bind(library, &MotionLibraryPanel::ToggleShown), Theme::kButtonQuiet);
    engine::Text& name
        = Line(screenCanvas, "Motion Name Text", places.openMotionName, "", Theme::kBodySize + 2, Theme::kTextDark);
    name.bold = true;
    // A long name grows upward, away from what lies below it.
    name.alignment = engine::TextAnchor::LowerLeft;
    library.openMotionName = name;
    return {library, opener};
}

} // namespace kelo
