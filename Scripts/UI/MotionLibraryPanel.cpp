/*
 * Runs the motion library's panel: it lists the stored motions and the trash, and carries out the
 * buttons' operations on them. An operation calls the library or the exchange code and stops with
 * Fail when that reports an error; one that changes the list then sets the selection, calls
 * Refresh and reports the outcome. Refresh reads the list anew into _entries, rebuilds the rows
 * and ends in Select, which drops a selection that is no longer listed. Renaming, duplicating,
 * deleting and exporting work on stored files, so the open motion is saved before them.
 */
#include "Scripts/UI/MotionLibraryPanel.h"

#include "Engine/Core/PictureFile.h"

#include "Engine/Core/Bind.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/Texture2D.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RawImage.h"
#include "Engine/UI/Text.h"
#include "Motions/TimeText.h"
#include "Quarn/Scripts/MotionExchange.h"
#include "Quarn/Scripts/MotionName.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"
#include "Quarn/Scripts/QuarnSerializer.h"
#include "Scripts/UI/ConfirmationDialog.h"
#include "Scripts/UI/LibraryRow.h"
#include "Scripts/UI/MotionFileDialogs.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <system_error>

#include <span>

namespace kelo {
namespace {

// The two early returns leave the scene count and the time to motions that can be opened.
std::string Details(const MotionLibrary::Entry& entry, bool open)
{
    if (!entry.readable)
        return "cannot be read";
    if (!entry.editable)
        return "cannot be opened: it has no timeline 0";
    std::string text = std::to_string(entry.scenes) + (entry.scenes == 1 ? " scene" : " scenes");
    text += " \u00b7 " + TimeText::Seconds(entry.totalTime) + " s";
    return open ? text + " \u00b7 open" : text;
}

// "2026-12-23", in the user's time zone.
std::string LocalDay(std::chrono::system_clock::time_point when)
{
    const std::time_t time = std::chrono::system_clock::to_time_t(when);
    std::tm local {};
    char text[16] = "";
    // A time that cannot be broken down into a date leaves the buffer empty, and the result is
    // then an empty string.
    if (::localtime_r(&time, &local) != nullptr)
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// "2027-01-04 09:40" from a set-aside stamp "yyyyMMdd_HHmmssfff".
std::string StampTime(const std::string& stamp)
{
    // The stamp needs at least 11 characters, as substr throws when it starts past the end. In
    // "20270104_094012345" positions 0, 4 and 6 give 2027, 01 and 04, the underscore at 8 is
    // skipped, and positions 9 and 11 give 09 and 40. Seconds and milliseconds are dropped.
    return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " + stamp.substr(9, 2) + ":"
        + stamp.substr(11, 2);
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // This second search cannot fail, since a character other than a space or tab was found above.
    // For "  ab " the first is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters are kept.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// What a copy could not bring along, after its report.
std::string Missing(const std::vector<MotionCopy::MissingPicture>& missing)
{
    return missing.empty() ? std::string() : "; " + MotionCopy::MissingText(missing);
}

void SetText(engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* target = label.Get())
        target->SetText(text);
}

// The parts of a row its template made; a template without them fails loudly.
LibraryRow& PartsOf(engine::GameObject& row)
{
    return engine::Ref<LibraryRow>(row.GetComponent<LibraryRow>()).Required();
}

void OnAction(LibraryRow& row, std::function<void()> action)
{
    // Rows are made anew on each fill, so a button gets its listener once and none has to be
    // removed.
    if (engine::Button* button = row.action.Get())
        button->OnClick().AddListener(std::move(action));
}

} // namespace

void MotionLibraryPanel::Start()
{
    Library().EmptyTrash(std::chrono::system_clock::now());
    // The first-frame load, which runs after every start, opens the motion opened last.
    if (const engine::Settings* store = Store()) {
        serializer.Required().SetOpenFolder(Library().LastOpened(*store));
        if (engine::InputField* field = pathField.Get())
            field->SetText(store->GetString(kExchangeFolderKey), engine::Notify::No);
    }
    Hide();
    if (QuarnSerializer* target = serializer.Get())
        _opened = target->OnMotionOpened().Subscribe(engine::Bind(*this, &MotionLibraryPanel::ShowOpenMotionName));
    // Covers a motion that is already held at this point, for which the subscription above may
    // bring no event.
    ShowOpenMotionName();
    // A file dropped on the window is imported as a typed one, where the answer shows.
    if (engine::EventSystem* events = engine::EventSystem::Current(GetWorld()))
        _dropped = events->OnFileDropped().Subscribe([this](const std::string& path) { ImportFrom(path); });
}

void MotionLibraryPanel::ShowOpenMotionName()
{
    engine::Text* label = openMotionName.Get();
    const AbstractMotionController* holder = serializer ? serializer->motionContoller.Get() : nullptr;
    const auto motion = holder ? holder->MotionInfo() : nullptr;
    // With the controller or its motion absent, the label keeps the text it has.
    if (label && motion)
        label->SetText(motion->Name());
}

MotionLibrary& MotionLibraryPanel::Library()
{
    // Made on the first call and kept from then on, so that all operations share one library
    // object.
    if (!_library)
        _library.emplace(engine::DataPaths::Of(GetWorld()).DataFolder());
    return *_library;
}

// Can give null; the last motion and the last path are then not remembered, and the panel works
// without them.
engine::Settings* MotionLibraryPanel::Store() const
{
    return GetWorld().Systems().settings.Get();
}

const std::string& MotionLibraryPanel::OpenFolder() const
{
    return serializer.Required().OpenFolder();
}

// Opens on the motion list even if the trash was shown last. The result of the save is not tested:
// if it fails the panel still opens, with the reason in the status text. A former selection is
// kept, and the open motion is taken when there is none.
void MotionLibraryPanel::Show()
{
    panel.Required().SetActive(true);
    ShowTrashList(false);
    // The open motion's list entry must show its latest edits.
    SaveOpenMotion();
    if (_selected.empty())
        _selected = OpenFolder();
    Refresh();
    Select(_selected);
}

void MotionLibraryPanel::Hide()
{
    if (engine::GameObject* target = panel.Get())
        target->SetActive(false);
}

void MotionLibraryPanel::ToggleShown()
{
    if (IsShown())
        Hide();
    else
        Show();
}

bool MotionLibraryPanel::IsShown() const
{
    const engine::GameObject* target = panel.Get();
    return target && target->ActiveSelf();
}

// Accepts a folder only if _entries lists it; anything else clears the selection and the name
// field and disables the buttons that need a motion. As the last step of Refresh it also colours
// the new rows.
void MotionLibraryPanel::Select(const std::string& folder)
{
    const bool listed
        = std::any_of(_entries.begin(), _entries.end(), [&](const auto& e) { return e.folder == folder; });
    // The argument may be _selected itself, as in the call from Refresh. The conditional makes a
    // copy before the assignment, and from here on only _selected is read.
    _selected = listed ? folder : std::string();
    if (engine::InputField* field = nameField.Get())
        field->SetText(NameOf(_selected), engine::Notify::No);
    if (engine::GameObject* content = motionListContent.Get())
        for (std::size_t i = 0, row = 0; i < content->ChildCount() && row < _entries.size(); ++i) {
            engine::GameObject& child = *content->Child(i);
            // Rows and entries are matched by order. Cleared rows remain children until the frame
            // ends, but they are inactive, so they are passed over without advancing row. With two
            // cleared rows ahead of the new ones, child 2 belongs to entry 0.
            if (!child.ActiveSelf())
                continue;
            if (auto* face = child.GetComponent<engine::Image>())
                face->color = _entries[row].folder == _selected ? selectedRowColor : rowColor;
            ++row;
        }
    UpdateButtons();
}

void MotionLibraryPanel::NewMotion()
{
    const auto created = Library().Create(MotionName::kNewMotion);
    if (!created)
        return Fail("No new motion", created.message);
    // Open refreshes the list, so NameOf knows the new folder by the time the message is built. If
    // Open fails, its own message stays.
    if (Open(created.folder))
        Report("Created \"" + NameOf(created.folder) + "\"");
}

void MotionLibraryPanel::OpenSelected()
{
    if (!_selected.empty() && _selected != OpenFolder() && Open(_selected))
        Report("Opened \"" + NameOf(_selected) + "\"");
}

// The folder is remembered and selected only after the serializer has opened it, so a failure
// leaves the selection, the rows and the remembered folder as they were.
bool MotionLibraryPanel::Open(const std::string& folder)
{
    if (auto opened = serializer.Required().Open(folder); !opened) {
        Fail("Not opened", opened.message);
        return false;
    }
    if (engine::Settings* store = Store())
        MotionLibrary::SetLastOpened(*store, folder);
    _selected = folder;
    Refresh();
    return true;
}

void MotionLibraryPanel::RenameSelected()
{
    if (_selected.empty())
        return;
    const auto checked = MotionName::Normalize(nameField ? nameField->GetText() : std::string());
    if (!checked)
        return Fail("Not renamed", checked.message);
    // The checked name, not the raw text of the field, is what is stored and reported from here
    // on.
    const std::string& name = checked.name;
    const bool open = _selected == OpenFolder();
    // The document on disk is the one renamed: it must hold the open motion's latest edits.
    if (open && !SaveOpenMotion())
        return;
    if (auto renamed = Library().Rename(_selected, name); !renamed)
        return Fail("Not renamed", renamed.message);
    // The next save writes the open motion's own name.
    if (open)
        if (auto motion = serializer->motionContoller.Required().MotionInfo()) {
            // Reached only after the stored document was renamed, so a refused rename leaves the
            // name in memory unchanged.
            motion->SetName(name);
            ShowOpenMotionName();
        }
    Refresh();
    Report("Renamed to \"" + name + "\"");
}

void MotionLibraryPanel::DuplicateSelected()
{
    // The copy is made from what is stored, so a failed save of the open motion ends the operation
    // here; SaveOpenMotion has then said why.
    if (_selected.empty() || (_selected == OpenFolder() && !SaveOpenMotion()))
        return;
    const auto copy = Library().Duplicate(_selected);
    if (!copy)
        return Fail("Not duplicated", copy.message);
    // The copy becomes the selection but is not opened, so edits still go to the motion that was
    // open.
    _selected = copy.folder;
    Refresh();
    Report("Duplicated as \"" + NameOf(copy.folder) + "\"" + Missing(copy.missing));
}

void MotionLibraryPanel::DeleteSelected()
{
    if (_selected.empty())
        return;
    // Ask only puts the question. The deletion is in DeleteNow, which works from its folder
    // argument and not from the selection.
    dialog.Required().Ask("Delete \"" + NameOf(_selected) + "\"?\nIt stays in the trash for 30 days.", "Delete",
        engine::Bind(*this, &MotionLibraryPanel::DeleteNow, _selected));
}

void MotionLibraryPanel::DeleteNow(const std::string& folder)
{
    const bool open = folder == OpenFolder();
    // Taken before the deletion, because after the refresh the folder is no longer listed and
    // NameOf would give an empty string.
    const std::string name = NameOf(folder);
    // The trash keeps the open motion as it is now. While its writes fail it stays: a retry
    // would write it back where it was, and the trash would hold it without its latest edits.
    if (open && !serializer->IsSavingOff())
        if (auto saved = serializer->SaveNow(); !saved)
            return Fail("Not deleted",
                "the open motion could not be saved, and the trash would keep it without its latest edits: "
                    + saved.message);
    const auto deleted = Library().Delete(folder, Store());
    if (!deleted)
        return Fail("Not deleted", deleted.message);
    // OpenAnother sets the selection again only when it has to create a motion, through Open. When
    // it finds a stored one, nothing is selected after the refresh.
    _selected.clear();
    // Its saves must not bring the deleted folder back.
    if (open)
        OpenAnother();
    Refresh();
    Report("Deleted \"" + name + "\" (kept in the trash)");
}

// Tries the readable motions in list order until one opens, and creates a new one only when none
// does. It calls the serializer directly for the listed ones, because Open would report each
// failure on the way and change the selection.
void MotionLibraryPanel::OpenAnother()
{
    for (const auto& entry : Library().List())
        if (entry.readable && serializer->Open(entry.folder)) {
            // Remembered as in Open, so that the next start does not ask for the deleted motion.
            if (engine::Settings* store = Store())
                MotionLibrary::SetLastOpened(*store, entry.folder);
            return;
        }
    const auto created = Library().Create(MotionName::kNewMotion);
    if (!created || !Open(created.folder))
        Fail("No motion open", created ? "the new motion cannot be read" : created.message);
}

void MotionLibraryPanel::ToggleTrash()
{
    ShowTrashList(!IsTrashShown());
    // The refresh has to follow the switch, as FillTrashRows makes rows only while the trash is
    // shown.
    Refresh();
}

void MotionLibraryPanel::ShowTrashList(bool show)
{
    for (auto* motions : {motionList.Get(), motionActions.Get()})
        if (motions)
            motions->SetActive(!show);
    if (engine::GameObject* trash = trashList.Get())
        trash->SetActive(show);
    // The caption names the other list, the one that is not on show.
    if (engine::Text* caption = trashCaption.Get())
        caption->SetText(show ? "Motions" : "Trash");
}

// No separate flag is kept: the list object's own active state tells which view is on. Without a
// trash list the answer is no, and no trash rows are made.
bool MotionLibraryPanel::IsTrashShown() const
{
    const engine::GameObject* list = trashList.Get();
    return list && list->ActiveSelf();
}

void MotionLibraryPanel::Restore(const std::string& entry)
{
    const auto restored = Library().Restore(entry);
    if (!restored)
        return Fail("Not restored", restored.message);
    // Back to the motion list, where the restored motion appears. It is selected by the folder the
    // library answers with, not by the name of its trash entry.
    ShowTrashList(false);
    _selected = restored.folder;
    Refresh();
    Report("Restored \"" + NameOf(restored.folder) + "\"");
}

engine::IFileChooser* MotionLibraryPanel::Chooser() const
{
    return GetWorld().Systems().fileChooser.Get();
}

// Unlike TypedPath, this does not store the text in the settings, as it only tells a dialog where
// to start.
std::filesystem::path MotionLibraryPanel::LastPath() const
{
    const std::string text = Trimmed(pathField ? pathField->GetText() : std::string());
    return text.empty() ? std::filesystem::path() : MotionExchange::TypedFolder(text);
}

void MotionLibraryPanel::ExportSelected()
{
    if (_selected.empty())
        return;
    engine::IFileChooser* chooser = Chooser();
    // Without a file dialog the path typed in the panel's field takes its place.
    if (!chooser)
        return ExportTyped(_selected);
    // The answer arrives through a callback, by which time the panel may be gone or the selection
    // changed. The callback therefore tests its Ref before use and carries its own copy of the
    // folder, so the motion asked about is the one exported.
    chooser->SaveFile(MotionFileDialogs::Export(NameOf(_selected), LastPath()),
        [panel = engine::Ref<MotionLibraryPanel>(*this), folder = _selected](
            const engine::IFileChooser::Answer& answer) {
            if (MotionLibraryPanel* self = panel.Get())
                self->Exported(folder, answer);
        });
}

void MotionLibraryPanel::Exported(const std::string& folder, const engine::IFileChooser::Answer& answer)
{
    using Outcome = engine::IFileChooser::Outcome;
    if (answer.outcome == Outcome::Unavailable)
        return ExportTyped(folder);
    // A cancelled dialog ends here without a message.
    if (answer.outcome != Outcome::Chosen)
        return;
    // Choosing "wave.kelo" leaves the target equal to the answer, and the file may be replaced.
    // Choosing "wave" makes the target "wave.kelo", about which the user was not asked, so an
    // existing file of that name is refused.
    const auto target = MotionFileDialogs::ExportTarget(answer.path);
    ShowPath(target);
    // The dialog asked before the user chose a file that exists.
    ExportTo(
        folder, target, target == answer.path ? MotionArchive::Existing::Replace : MotionArchive::Existing::Refuse);
}

void MotionLibraryPanel::ExportTyped(const std::string& folder)
{
    const auto destination = TypedPath();
    if (!destination)
        return Fail("Not exported", "type the folder or the .kelo file to export into");
    // No dialog has asked about replacing here, so an existing file is refused.
    ExportTo(folder, *destination, MotionArchive::Existing::Refuse);
}

void MotionLibraryPanel::ExportTo(
    const std::string& folder, const std::filesystem::path& destination, MotionArchive::Existing existing)
{
    // Saved first so that the export holds the latest edits; a failed save has already been
    // reported.
    if (folder == OpenFolder() && !SaveOpenMotion())
        return;
    const auto exported = MotionExchange::Export(Library(), folder, destination, existing);
    if (!exported)
        return Fail("Not exported", exported.message);
    Report("Exported \"" + NameOf(folder) + "\" to " + destination.string() + Missing(exported.missing));
}

// Goes straight to the typed path, without a file dialog. The set-aside copy is not a listed
// motion, so there is no open motion to save and the message uses its entry name.
void MotionLibraryPanel::ExportSetAside(const std::string& entry)
{
    const auto destination = TypedPath();
    if (!destination)
        return Fail("Not exported", "type the folder to export the set-aside copy into");
    if (auto exported = MotionExchange::ExportSetAside(Library(), entry, *destination); !exported)
        return Fail("Not exported", exported.message);
    Report("Exported the set-aside " + entry + " to " + destination->string());
}

void MotionLibraryPanel::Import()
{
    engine::IFileChooser* chooser = Chooser();
    if (!chooser)
        return ImportTyped();
    chooser->OpenFile(MotionFileDialogs::Import(LastPath()),
        [panel = engine::Ref<MotionLibraryPanel>(*this)](const engine::IFileChooser::Answer& answer) {
            MotionLibraryPanel* self = panel.Get();
            // Cancelling leaves everything as it was, while an unavailable dialog falls back to
            // the typed path. Any other outcome is taken as a chosen file.
            if (!self || answer.outcome == engine::IFileChooser::Outcome::Cancelled)
                return;
            if (answer.outcome == engine::IFileChooser::Outcome::Unavailable)
                return self->ImportTyped();
            self->ShowPath(answer.path);
            self->ImportFrom(answer.path);
        });
}

void MotionLibraryPanel::ImportTyped()
{
    const auto source = TypedPath();
    if (!source)
        return Fail("Not imported", "type the motion folder or the .kelo file to import");
    ImportFrom(*source);
}

void MotionLibraryPanel::ImportFrom(const std::filesystem::path& source)
{
    // A dropped file can arrive while the panel is hidden. Showing it comes before the import, so
    // that a failure can be read as well.
    if (!IsShown())
        Show();
    const auto imported = MotionExchange::Import(Library(), source);
    if (!imported)
        return Fail("Not imported", imported.message);
    // The import is selected but not opened; the library may have given it a folder unlike the
    // source's, so the one in the answer is used.
    _selected = imported.folder;
    Refresh();
    Report("Imported \"" + NameOf(imported.folder) + "\"" + Missing(imported.missing));
}

// On false the reason has already been reported, so callers that need the stored files just
// return.
bool MotionLibraryPanel::SaveOpenMotion()
{
    // The motion the screen started with is kept, and listed, once the panel is used, even
    // before its first edit: leaving it must not make it vanish.
    const auto folder = Library().FolderOf(OpenFolder());
    std::error_code error;
    // With the error code, exists does not throw: a path that cannot be examined counts as
    // missing, and Save is called for it too.
    if (!std::filesystem::exists(QuarnMotionFolder::DocumentPath(folder, OpenFolder()), error))
        serializer->Save();
    if (auto saved = serializer.Required().SaveNow(); !saved) {
        Fail("The open motion could not be saved", saved.message);
        return false;
    }
    return true;
}

// Puts a path chosen in a dialog where a typed one would stand, so that the next dialog starts
// there and Start can fill the field with it again.
void MotionLibraryPanel::ShowPath(const std::filesystem::path& path)
{
    if (engine::InputField* field = pathField.Get())
        field->SetText(path.string(), engine::Notify::No);
    if (engine::Settings* store = Store())
        store->SetString(kExchangeFolderKey, path.string());
}

// Blank text gives no path and leaves the remembered one alone. Otherwise the trimmed text is
// stored before TypedFolder converts it, so the field shows it as typed at the next start.
std::optional<std::filesystem::path> MotionLibraryPanel::TypedPath()
{
    const std::string text = Trimmed(pathField ? pathField->GetText() : std::string());
    if (text.empty())
        return std::nullopt;
    if (engine::Settings* store = Store())
        store->SetString(kExchangeFolderKey, text);
    return MotionExchange::TypedFolder(text);
}

// There is one status text, so each message replaces the one before; the log keeps them all, even
// without a label. Failures come through here too.
void MotionLibraryPanel::Report(const std::string& message)
{
    if (engine::Text* status = statusText.Get())
        status->SetText(message);
    engine::Log::Info("motions: " + message);
}

void MotionLibraryPanel::Fail(const std::string& what, const std::string& why)
{
    Report(what + ": " + why);
}

// Searches _entries and not the library, so a new folder has a name only after the Refresh that
// lists it. An unlisted folder gives an empty string, an unreadable motion its folder name.
std::string MotionLibraryPanel::NameOf(const std::string& folder) const
{
    for (const auto& entry : _entries)
        if (entry.folder == folder)
            return entry.readable ? entry.name : folder;
    return {};
}

// The order matters: the rows are built from _entries, and Select needs both to match rows to
// entries by position.
void MotionLibraryPanel::Refresh()
{
    _entries = Library().List();
    FillMotionRows();
    FillTrashRows();
    Select(_selected);
}

void MotionLibraryPanel::ClearRows(engine::Ref<engine::GameObject>& content)
{
    engine::GameObject* parent = content.Get();
    if (!parent)
        return;
    // Hidden at once: they are destroyed at the end of the frame, after the new rows are made.
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::GameObject& row = *parent->Child(i);
        // Rows hidden by an earlier refresh in the same frame are skipped, so none is destroyed
        // twice.
        if (row.ActiveSelf()) {
            row.SetActive(false);
            GetWorld().Destroy(row);
        }
    }
}

void MotionLibraryPanel::FillMotionRows()
{
    ClearRows(motionListContent);
    if (motionListContent && motionRowFactory)
        for (const auto& entry : _entries)
            AddMotionRow(entry);
}

void MotionLibraryPanel::AddMotionRow(const MotionLibrary::Entry& stored)
{
    engine::GameObject& row = GetWorld().Instantiate(motionRowFactory, motionListContent.Get());
    const bool open = stored.folder == OpenFolder();
    // The open motion's row shows its state in memory, picture included. For any other motion the
    // view carries no picture, and Thumbnail supplies it below.
    const OpenMotionView shown = open ? AsTheStripHoldsIt(stored) : OpenMotionView {stored, nullptr};
    const MotionLibrary::Entry& entry = shown.entry;
    LibraryRow& parts = PartsOf(row);
    SetText(parts.name, entry.readable ? entry.name : entry.folder);
    SetText(parts.details, Details(entry, open));
    if (engine::Text* name = parts.name.Get())
        name->bold = open;
    if (engine::RawImage* picture = parts.thumbnail.Get()) {
        picture->texture = open ? shown.firstPicture : Thumbnail(entry);
        // Without a picture the empty frame shows, not a blank white square.
        picture->GetGameObject().SetActive(picture->texture != nullptr);
    }
    // A click on the row only selects the motion; opening it is left to OpenSelected.
    if (auto* button = row.GetComponent<engine::Button>())
        button->OnClick().AddListener(engine::Bind(*this, &MotionLibraryPanel::Select, entry.folder));
}

// Works on its own copy of the entry, so _entries keeps what the library read.
MotionLibraryPanel::OpenMotionView MotionLibraryPanel::AsTheStripHoldsIt(MotionLibrary::Entry entry)
{
    // While its writes fail the file lags behind the strip, and the strip is what is kept.
    const auto motion = serializer ? serializer->motionContoller.Required().MotionInfo() : nullptr;
    const auto timeline = motion ? motion->FindTimeline(0) : nullptr;
    if (!timeline) {
        // Fetched in its own statement, before the entry is moved. Braced initializers are
        // evaluated from left to right, so inside the return Thumbnail would read an entry already
        // moved from.
        auto picture = Thumbnail(entry);
        return {std::move(entry), std::move(picture)};
    }
    // The stored flags may describe a file that could not be read, but the motion in memory has a
    // timeline 0, so both hold for it.
    entry.readable = true;
    entry.editable = true;
    entry.name = motion->Name();
    entry.scenes = timeline->SceneCount();
    // Cleared so that the stored total is not counted in: scenes of 2 and 3.5 seconds give 5.5.
    entry.totalTime = 0;
    for (const auto& scene : timeline->SceneList())
        entry.totalTime += scene->PlayTime;
    return {std::move(entry), timeline->SceneCount() > 0 ? timeline->GetSceneInfo(0)->Texture() : nullptr};
}

// Keeps one picture per motion folder. When a motion's first picture changes its name, the new one
// takes the old one's place in the cache.
std::shared_ptr<engine::Texture2D> MotionLibraryPanel::Thumbnail(const MotionLibrary::Entry& entry)
{
    if (entry.firstPicture.empty())
        return nullptr;
    // A picture's file name is its identity: the same name is the same picture.
    auto& cached = _thumbnails[entry.folder];
    // A folder met for the first time has an empty name here, which cannot match, as an empty
    // firstPicture returned above.
    if (cached.first == entry.firstPicture)
        return cached.second;
    // Read and decoded when its row is first drawn: rows out of sight cost an open file each.
    const auto images = QuarnMotionFolder::ImagesFolder(Library().FolderOf(entry.folder));
    const auto opened = engine::PictureFile::Open(images / entry.firstPicture, engine::Texture2D::kMaxLoadBytes);
    auto texture = opened.file ? engine::Texture2D::Deferred(opened.file) : nullptr;
    // A picture that could not be opened is kept as null under its name, so later refreshes do not
    // try it again until the name changes.
    cached = {entry.firstPicture, texture};
    return texture;
}

void MotionLibraryPanel::FillTrashRows()
{
    ClearRows(trashListContent);
    // Tested after the clearing, so that switching back to the motions also removes the trash
    // rows.
    if (!trashListContent || !trashRowFactory || !IsTrashShown())
        return;
    const auto entries = Library().Trash();
    const auto setAside = Library().SetAside();
    // The text for an empty trash shows only when there are neither deleted motions nor set-aside
    // copies.
    if (engine::GameObject* empty = trashEmptyText.Get())
        empty->SetActive(entries.empty() && setAside.empty());
    for (const auto& entry : entries) {
        LibraryRow& row = PartsOf(GetWorld().Instantiate(trashRowFactory, trashListContent.Get()));
        SetText(row.name, entry.name.empty() ? entry.folder : entry.name);
        // With the 30 days named in the delete question, a motion deleted on 2027-01-04 reads as
        // kept until 2027-02-03.
        SetText(row.details,
            "deleted " + LocalDay(entry.deletedAt) + ", kept until "
                + LocalDay(entry.deletedAt + MotionLibrary::kTrashKeep));
        // The button passes the name of the trash entry, which Restore needs; the folder serves
        // only as a label when there is no name.
        OnAction(row, engine::Bind(*this, &MotionLibraryPanel::Restore, entry.entry));
    }
    // The template for set-aside copies is optional; without it the deleted motions are still
    // listed.
    if (!setAsideRowFactory)
        return;
    for (const auto& entry : setAside) {
        LibraryRow& row = PartsOf(GetWorld().Instantiate(setAsideRowFactory, trashListContent.Get()));
        SetText(row.name, entry.name.empty() ? entry.folder : entry.name);
        SetText(row.details, "could not be read \u00b7 set aside " + StampTime(entry.stamp));
        OnAction(row, engine::Bind(*this, &MotionLibraryPanel::ExportSetAside, entry.entry));
    }
}

void MotionLibraryPanel::UpdateButtons()
{
    for (auto& ref : selectionButtons)
        if (engine::Button* button = ref.Get())
            SetUsable(*button, !_selected.empty());
    // The entry is looked up for its editable flag. A motion without a timeline 0 can be selected,
    // renamed or deleted, but the open button stays off for it, as it does for the motion already
    // open.
    const auto selected
        = std::find_if(_entries.begin(), _entries.end(), [&](const auto& e) { return e.folder == _selected; });
    if (engine::Button* button = openButton.Get())
        SetUsable(*button, selected != _entries.end() && selected->editable && _selected != OpenFolder());
}

void MotionLibraryPanel::SetUsable(engine::Button& button, bool usable) const
{
    button.interactable = usable;
    // Only the alpha of the face changes, so its own colour survives being switched off and on.
    // The caption is given one of two whole colours instead.
    if (engine::Graphic* face = button.TargetGraphic())
        face->color.w = usable ? 1 : unusableFaceAlpha;
    if (auto* caption = button.GetGameObject().GetComponentInChildren<engine::Text>(true))
        caption->color = usable ? captionColor : unusableCaptionColor;
}

} // namespace kelo
