#include "Quarn/Scripts/QuarnSerializer.h"

#include "Engine/Core/DataPaths.h"
#include "Engine/Core/IoFailureCause.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Motions/EventTimeLine/EventTimelineController.h"
#include "Quarn/Scripts/MotionFolderName.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <system_error>

namespace kelo {

std::filesystem::path QuarnSerializer::MotionFolder(const engine::DataPaths& paths, const std::string& filename)
{
    return paths.DataFolder() / "save/quarn" / filename;
}

std::filesystem::path QuarnSerializer::StoredFolder(const std::string& filename) const
{
    return MotionFolder(engine::DataPaths::Of(GetWorld()), filename);
}

void QuarnSerializer::Awake()
{
    _endOfFrame = GetWorld().EndOfFramePhase().Subscribe([this] { FlushPendingSaves(); });
}

void QuarnSerializer::Start()
{
    if (auto* editor = eventTimelineController.Get())
        _editorChanged = editor->OnTimelineChanged().Subscribe([this](EventTimelineController::Change change) {
            if (change == EventTimelineController::Change::ToSave)
                Save();
        });
}

void QuarnSerializer::Update()
{
    if (isFirstTime)
        return;
    Load();
    isFirstTime = true;
    // The editor's rebuild writes back what was just read: no edit is lost if that fails.
    _editRequested = false;
}

void QuarnSerializer::OnDestroy()
{
    _endOfFrame.Reset();
    if (!SaveBeforeLeaving())
        LoseUnsavedEdits();
}

void QuarnSerializer::Save(const std::string& filename)
{
    // A save without a holder is a wiring fault: report it where the request is made.
    motionContoller.Required();
    Request(filename);
    _editRequested = true;
}

void QuarnSerializer::Request(const std::string& filename)
{
    if (std::find(_pendingSaves.begin(), _pendingSaves.end(), filename) == _pendingSaves.end())
        _pendingSaves.push_back(filename);
}

void QuarnSerializer::SetOpenFolder(std::string folder)
{
    if (isFirstTime)
        throw std::logic_error("the open motion is chosen before the first load; Open switches later");
    if (!MotionFolderName::IsValid(folder))
        throw std::invalid_argument("not a motion folder name: " + folder);
    _openFolder = std::move(folder);
}

engine::IoResult QuarnSerializer::SaveNow()
{
    if (!isFirstTime)
        return engine::IoResult::Success();
    // A write that failed at the end of a frame left nothing pending, yet the open motion is
    // still unsaved: write it again rather than report it kept.
    if (_pendingSaves.empty() && !_lastSaveResult)
        Request(_openFolder);
    if (_pendingSaves.empty())
        return engine::IoResult::Success();
    FlushPendingSaves();
    return _lastSaveResult;
}

bool QuarnSerializer::SaveBeforeLeaving()
{
    SaveNow();
    return _unsavedEdits == 0;
}

void QuarnSerializer::LoseUnsavedEdits()
{
    _pendingSaves.clear();
    _editRequested = false;
    if (_unsavedEdits == 0)
        return;
    const auto* holder = motionContoller.Get();
    const auto motion = holder ? holder->MotionInfo() : nullptr;
    engine::Log::Error("lost " + std::to_string(_unsavedEdits) + (_unsavedEdits == 1 ? " edit" : " edits") + " of \""
        + (motion ? motion->Name() : _openFolder) + "\" that could not be saved: " + _lastSaveResult.message);
    _unsavedEdits = 0;
    // Written later after all, they would make the line above untrue.
    if (!IsSavingOff())
        _lastSaveResult = engine::IoResult::Success();
    _onSavingStateChanged.Raise();
}

std::string QuarnSerializer::FailureCause() const
{
    // The log has the whole reason; the screen the system's last word on it.
    if (IsSavingOff()) {
        const auto colon = _savingOffReason.rfind(": ");
        const auto detail = colon == std::string::npos ? _savingOffReason : _savingOffReason.substr(colon + 2);
        return "the stored motion is left untouched (" + detail + ")";
    }
    return _lastSaveResult ? std::string() : engine::IoFailureCause::Of(_lastSaveResult);
}

engine::IoResult QuarnSerializer::Open(const std::string& folder)
{
    if (!MotionFolderName::IsValid(folder))
        return engine::IoResult::Failure("not a motion folder name: " + folder);
    if (!isFirstTime)
        return engine::IoResult::Failure("the stored motion is not loaded yet");
    const auto path = StoredFolder(folder);
    auto read
        = QuarnMotionFolder::Read(QuarnMotionFolder::DocumentPath(path, folder), QuarnMotionFolder::ImagesFolder(path));
    if (read.status == QuarnMotionFolder::Status::NoDocument)
        return engine::IoResult::Failure("no motion in " + path.string());
    if (read.status != QuarnMotionFolder::Status::Loaded)
        return engine::IoResult::Failure(read.message);
    // Refused before the open folder switches: the editor would keep the current motion and
    // its next save would go into the other one's folder.
    if (const auto problems = read.motion->EditorProblems(); !problems.empty())
        return engine::IoResult::Failure("\"" + read.motion->Name() + "\" cannot be edited: " + problems.front());
    // With saving off nothing of the open motion can be kept, so leaving it loses nothing more.
    if (auto saved = SaveNow(); !saved && !IsSavingOff())
        return engine::IoResult::Failure("the open motion could not be saved: " + saved.message);
    _openFolder = folder;
    // Saving was off for the folder left behind, whose edits are gone; this one was just read.
    _savingOffReason.clear();
    LoseUnsavedEdits();
    _lastSaveResult = engine::IoResult::Success();
    _onSavingStateChanged.Raise();
    HandOver(std::move(read.motion));
    // As after the first load: the rebuild's write is of what was read.
    _editRequested = false;
    return engine::IoResult::Success();
}

void QuarnSerializer::FlushPendingSaves()
{
    // Writing before the first load would replace the stored motion with the empty one.
    if (!isFirstTime)
        return;
    const bool edited = std::exchange(_editRequested, false);
    const int waiting = _unsavedEdits;
    for (const auto& filename : std::exchange(_pendingSaves, {}))
        WriteMotion(filename);
    if (!_lastSaveResult && edited)
        ++_unsavedEdits;
    if (_lastSaveResult && waiting > 0) {
        engine::Log::Info("motion saved again with the " + std::to_string(waiting)
            + (waiting == 1 ? " edit that was" : " edits that were") + " waiting");
        _unsavedEdits = 0;
    }
    _onSavingStateChanged.Raise();
}

void QuarnSerializer::WriteMotion(const std::string& filename)
{
    if (IsSavingOff()) {
        // Said once, when it was switched off.
        _lastSaveResult = engine::IoResult::Failure("saving is off: " + _savingOffReason);
        return;
    }
    const auto* holder = motionContoller.Get();
    const auto motion = holder ? holder->MotionInfo() : nullptr;
    if (!motion)
        return;
    try {
        Record(QuarnMotionFolder::Write(StoredFolder(filename), filename, *motion));
    } catch (const std::exception& error) {
        Record(engine::IoResult::Failure(error.what()));
    }
}

void QuarnSerializer::Record(engine::IoResult result)
{
    // A failure is logged when it starts or its cause changes, not at every try.
    if (!result
        && (_lastSaveResult || engine::IoFailureCause::Of(_lastSaveResult) != engine::IoFailureCause::Of(result)))
        engine::Log::Error("motion not saved: " + result.message);
    _lastSaveResult = std::move(result);
    if (!_lastSaveResult && !_retryWaiting && !IsPendingDestroy()) {
        _retryWaiting = true;
        StartRoutine(RetryLater());
    }
    _onSaved.Raise(_lastSaveResult);
}

engine::Routine QuarnSerializer::RetryLater()
{
    co_await engine::WaitForSeconds {kRetrySeconds};
    _retryWaiting = false;
    if (!_lastSaveResult)
        Request(_openFolder);
}

void QuarnSerializer::Load(const std::string& filename)
{
    const auto folder = StoredFolder(filename);
    // Every save would fail on it, and nothing is read from it. A link to a folder is the
    // motion kept elsewhere; a link to nothing or to a file is in the way like a file.
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(folder, error))
        && !std::filesystem::is_directory(std::filesystem::status(folder, error))) {
        if (SetAside(folder, "the motion's folder " + folder.string() + " is not a folder",
                "The motion folder \"" + filename + "\" was not a folder"))
            LoadAppMotionInstead(filename);
        return;
    }
    auto read = QuarnMotionFolder::Read(
        QuarnMotionFolder::DocumentPath(folder, filename), QuarnMotionFolder::ImagesFolder(folder));
    if (read.status == QuarnMotionFolder::Status::Loaded)
        if (const auto problems = read.motion->EditorProblems(); !problems.empty()) {
            read.status = QuarnMotionFolder::Status::Unreadable;
            read.message = folder.string() + ": " + problems.front();
        }
    if (read.status == QuarnMotionFolder::Status::Unreadable
        && SetAside(folder, read.message, DisplayName(folder, filename) + " could not be read"))
        return LoadAppMotionInstead(filename);
    if (read.status == QuarnMotionFolder::Status::Inaccessible)
        SwitchSavingOff("the stored motion cannot be opened: " + read.message);
    if (read.status != QuarnMotionFolder::Status::Loaded)
        return;
    HandOver(std::move(read.motion));
}

void QuarnSerializer::HandOver(std::shared_ptr<MotionInfo> motion)
{
    if (auto* holder = motionContoller.Get()) {
        holder->SetMotionInfo(std::move(motion));
        _onMotionOpened.Raise();
    }
}

std::string QuarnSerializer::DisplayName(const std::filesystem::path& folder, const std::string& filename)
{
    const auto name = QuarnMotionFolder::NameIn(QuarnMotionFolder::DocumentPath(folder, filename));
    return name.empty() ? "The motion in \"" + filename + "\"" : name;
}

void QuarnSerializer::LoadAppMotionInstead(const std::string& filename)
{
    // The empty motion would be saved in the set-aside one's folder, a second motion of the
    // app's first motion's name beside it.
    if (filename != _openFolder || filename == kDefaultName)
        return;
    _openFolder = kDefaultName;
    Load(kDefaultName);
}

bool QuarnSerializer::SetAside(const std::filesystem::path& folder, const std::string& reason, const std::string& what)
{
    const auto moved = QuarnMotionFolder::MoveAside(folder);
    if (!moved.ok) {
        SwitchSavingOff("an unreadable motion could not be moved aside: " + reason + "; " + moved.message);
        return false;
    }
    engine::Log::Error("unreadable motion moved to " + moved.movedTo.string() + ": " + reason);
    _setAsideNotice = what + " and was set aside; nothing was deleted";
    _onSetAside.Raise(_setAsideNotice);
    return true;
}

void QuarnSerializer::SwitchSavingOff(std::string reason)
{
    _savingOffReason = std::move(reason);
    engine::Log::Error("motion left in place, saving is off for this run: " + _savingOffReason);
    _onSavingStateChanged.Raise();
}

} // namespace kelo
