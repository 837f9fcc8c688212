#include "Quarn/Scripts/QuarnSerializer.h"

#include "Engine/Core/DataPaths.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Quarn/Scripts/QuarnMotionFolder.h"

#include <algorithm>
#include <exception>

namespace kelo {

std::filesystem::path QuarnSerializer::MotionFolder(const std::string& filename)
{
    return engine::DataPaths::DataFolder() / "save/quarn" / filename;
}

void QuarnSerializer::Awake()
{
    _endOfFrame = GetWorld().EndOfFramePhase().Subscribe([this] { FlushPendingSaves(); });
}

void QuarnSerializer::Update()
{
    if (isFirstTime)
        return;
    Load();
    isFirstTime = true;
}

void QuarnSerializer::OnDestroy()
{
    _endOfFrame.Reset();
    FlushPendingSaves();
}

void QuarnSerializer::Save(const std::string& filename)
{
    // A save without a holder is a wiring fault: report it where the request is made.
    motionContoller.Required();
    if (std::find(_pendingSaves.begin(), _pendingSaves.end(), filename) == _pendingSaves.end())
        _pendingSaves.push_back(filename);
}

void QuarnSerializer::FlushPendingSaves()
{
    // Writing before the first load would replace the stored motion with the empty one.
    if (!isFirstTime)
        return;
    for (const auto& filename : std::exchange(_pendingSaves, {}))
        WriteMotion(filename);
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
        _lastSaveResult = QuarnMotionFolder::Write(MotionFolder(filename), filename, *motion);
    } catch (const std::exception& error) {
        _lastSaveResult = engine::IoResult::Failure(error.what());
    }
    if (!_lastSaveResult)
        engine::Log::Error("motion not saved: " + _lastSaveResult.message);
    _onSaved.Raise(_lastSaveResult);
}

void QuarnSerializer::Load(const std::string& filename)
{
    const auto folder = MotionFolder(filename);
    auto read = QuarnMotionFolder::Read(
        QuarnMotionFolder::DocumentPath(folder, filename), QuarnMotionFolder::ImagesFolder(folder));
    if (read.status == QuarnMotionFolder::Status::Unreadable)
        SetAside(folder, read.message);
    if (read.status == QuarnMotionFolder::Status::Inaccessible)
        SwitchSavingOff("the stored motion cannot be opened: " + read.message);
    if (read.status != QuarnMotionFolder::Status::Loaded)
        return;
    if (auto* holder = motionContoller.Get())
        holder->SetMotionInfo(std::move(read.motion));
}

void QuarnSerializer::SetAside(const std::filesystem::path& folder, const std::string& reason)
{
    const auto moved = QuarnMotionFolder::MoveAside(folder);
    if (!moved.ok) {
        SwitchSavingOff("an unreadable motion could not be moved aside: " + reason + "; " + moved.message);
        return;
    }
    engine::Log::Error("unreadable motion moved to " + moved.movedTo.string() + ": " + reason);
}

void QuarnSerializer::SwitchSavingOff(std::string reason)
{
    _savingOffReason = std::move(reason);
    engine::Log::Error("motion left in place, saving is off for this run: " + _savingOffReason);
}

} // namespace kelo
