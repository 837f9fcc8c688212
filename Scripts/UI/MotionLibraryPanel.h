#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Connection.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/IFileChooser.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Template.h"
#include "Quarn/Scripts/MotionArchive.h"
#include "Quarn/Scripts/MotionLibrary.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class InputField;
class Settings;
class Text;
class Texture2D;
} // namespace engine

namespace kelo {

class ConfirmationDialog;
class QuarnSerializer;

// The motions of the data folder, listed in a panel of the recording screen: a row per motion
// (its thumbnail, name, scene count and total time) to select, and the operations on the
// selected one. The serializer's holder keeps the open motion; the open motion is saved before
// anything reads its folder, and opening another one saves it first.
class MotionLibraryPanel : public engine::Component {
public:
    static constexpr const char* kExchangeFolderKey = "Motion Exchange Folder";

    engine::Ref<engine::GameObject> panel;
    // Rows are made from motionRowFactory under motionListContent: a Button, an Image and a
    // LibraryRow (its thumbnail, name and details) at the root.
    engine::Ref<engine::GameObject> motionListContent;
    engine::Template motionRowFactory;
    // The trash list replaces the motion list while shown; its rows, made from trashRowFactory,
    // hold a LibraryRow: a name, details and the restore button as its action.
    engine::Ref<engine::GameObject> motionList;
    // The operations on motions, hidden with the motion list.
    engine::Ref<engine::GameObject> motionActions;
    engine::Ref<engine::GameObject> trashList;
    engine::Ref<engine::GameObject> trashListContent;
    engine::Template trashRowFactory;
    // The set-aside copies follow the trash rows, made from setAsideRowFactory: a LibraryRow
    // with a name, details and the export button as its action.
    engine::Template setAsideRowFactory;
    // Shown in the trash list while it has no rows.
    engine::Ref<engine::GameObject> trashEmptyText;
    // The trash button's caption: what pressing it shows.
    engine::Ref<engine::Text> trashCaption;
    engine::Ref<engine::InputField> nameField;
    engine::Ref<engine::InputField> pathField;
    // The open motion's name, shown while the panel is closed too.
    engine::Ref<engine::Text> openMotionName;
    // What the last operation did, or why it failed.
    engine::Ref<engine::Text> statusText;
    // The buttons that need a selected motion, made non-interactable without one.
    std::vector<engine::Ref<engine::Button>> selectionButtons;
    engine::Ref<engine::Button> openButton;
    engine::Ref<ConfirmationDialog> dialog;
    engine::Ref<QuarnSerializer> serializer;
    engine::Vec4 rowColor {1, 1, 1, 1};
    engine::Vec4 selectedRowColor {0.8f, 0.9f, 1, 1};
    // Buttons that do nothing now are dimmed, caption and face.
    engine::Vec4 captionColor {0, 0, 0, 1};
    engine::Vec4 unusableCaptionColor {0.5f, 0.5f, 0.5f, 1};
    float unusableFaceAlpha = 0.35f;

    void Show();
    void Hide();
    void ToggleShown();
    bool IsShown() const;

    void Select(const std::string& folder);
    const std::string& SelectedFolder() const { return _selected; }
    // Creates a motion with the name of a motion the app starts and opens it.
    void NewMotion();
    void OpenSelected();
    // Gives the selected motion the name in nameField.
    void RenameSelected();
    void DuplicateSelected();
    // Asks first; the motion goes to the trash.
    void DeleteSelected();
    void ToggleTrash();
    bool IsTrashShown() const;
    void Restore(const std::string& entry);
    // Into a one-file motion chosen in the desktop's file dialog, or, without one, into the
    // folder or .kelo file typed in pathField; the path is remembered.
    void ExportSelected();
    // A set-aside copy as it is, into the folder typed in pathField.
    void ExportSetAside(const std::string& entry);
    // From a one-file motion or motion document chosen in the desktop's file dialog, or,
    // without one, from the motion folder or .kelo file typed in pathField; remembered too.
    void Import();
    // From a motion folder or one-file motion given otherwise (dropped onto the window): the
    // panel opens to show what happened.
    void ImportFrom(const std::filesystem::path& source);

    // Reads the library again into the lists.
    void Refresh();

protected:
    void Start() override;

private:
    // Writes the open motion's name into openMotionName.
    void ShowOpenMotionName();
    MotionLibrary& Library();
    engine::Settings* Store() const;
    const std::string& OpenFolder() const;
    // Opens `folder` after the open motion is saved; false, with the reason shown, when not.
    bool Open(const std::string& folder);
    // After a delete of the open motion: another one, or a new one when none is left.
    void OpenAnother();
    void DeleteNow(const std::string& folder);
    // The open motion's pending edits, written before its folder is read.
    bool SaveOpenMotion();
    std::optional<std::filesystem::path> TypedPath();
    // The path of pathField as it stands (where a file dialog starts).
    std::filesystem::path LastPath() const;
    // Shows and remembers a path chosen in a dialog.
    void ShowPath(const std::filesystem::path& path);
    engine::IFileChooser* Chooser() const;
    void Exported(const std::string& folder, const engine::IFileChooser::Answer& answer);
    void ExportTyped(const std::string& folder);
    void ExportTo(
        const std::string& folder, const std::filesystem::path& destination, MotionArchive::Existing existing);
    void ImportTyped();
    void Report(const std::string& message);
    void Fail(const std::string& what, const std::string& why);
    std::string NameOf(const std::string& folder) const;
    void FillMotionRows();
    void FillTrashRows();
    void AddMotionRow(const MotionLibrary::Entry& stored);
    struct OpenMotionView {
        MotionLibrary::Entry entry;
        std::shared_ptr<engine::Texture2D> firstPicture;
    };
    // The open motion's row as the strip holds it, not as its file last took it.
    OpenMotionView AsTheStripHoldsIt(MotionLibrary::Entry entry);
    // The first scene's picture, read once for each picture name.
    std::shared_ptr<engine::Texture2D> Thumbnail(const MotionLibrary::Entry& entry);
    void ClearRows(engine::Ref<engine::GameObject>& content);
    void UpdateButtons();
    void ShowTrashList(bool show);
    void SetUsable(engine::Button& button, bool usable) const;

    engine::Connection _dropped;
    engine::Connection _opened;
    std::optional<MotionLibrary> _library;
    std::vector<MotionLibrary::Entry> _entries;
    std::string _selected;
    // Per motion folder: the picture name and its texture.
    std::map<std::string, std::pair<std::string, std::shared_ptr<engine::Texture2D>>> _thumbnails;
};

} // namespace kelo
