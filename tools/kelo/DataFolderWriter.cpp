/*
 * Takes the lock of a data folder for a command about to write there, clears what an earlier
 * writer left half built once the lock is held, and turns each refusal into a message the caller
 * can print.
 */
#include "tools/kelo/DataFolderWriter.h"

#include "Engine/Core/InstanceChannel.h"
#include "Quarn/Scripts/MotionLibrary.h"

namespace kelo::cli {

DataFolderWriter::Held DataFolderWriter::Hold(const std::filesystem::path& dataFolder)
{
    const auto appOpen = [&] { return engine::InstanceChannel::IsListening(dataFolder); };
    auto taken = engine::DataFolderLock::Take(dataFolder, kCommandWait, appOpen);
    switch (taken.status) {
    case engine::DataFolderLock::Status::Taken:
        // Whoever built what is still there held this lock and has gone.
        MotionLibrary(dataFolder).RemoveBuildingLeftovers();
        // The lock moves out to the caller, so the folder stays held for as long as the caller
        // keeps Held.
        return {std::move(taken.lock), {}};
    case engine::DataFolderLock::Status::GaveUp:
        return {nullptr,
            "KELO Companion is already open on this data folder (" + dataFolder.string()
                + "): close it first, or use its Motions panel"};
    case engine::DataFolderLock::Status::Busy:
        return {nullptr,
            "another kelo command is writing the data folder " + dataFolder.string() + " (waited "
                + std::to_string(kCommandWait.count() / 1000) + " s)"};
    case engine::DataFolderLock::Status::Failed:
        // Its message is the lock's own, handed on after the switch.
        break;
    }
    return {nullptr, taken.message};
}

} // namespace kelo::cli
