#pragma once

#include "Engine/Core/DataFolderLock.h"
#include "Engine/Core/HandOverMessage.h"
#include "Engine/Core/InstanceChannel.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace kelo {

// This start's hold on its data folder: the hand-over socket (one open app per folder) and the
// writers' lock (no kelo command writes while the app is open). A start that finds an app open
// on the folder hands its arguments over instead; one that finds a kelo command writing waits
// for it a while.
class DataFolderClaim {
public:
    static constexpr std::chrono::milliseconds kCommandWait {5000};
    // What a start prints when the folder's app took its arguments.
    static constexpr const char* kAlreadyOpen = "KELO Companion is already open on this data folder";

    // Held, or the exit status of a start that stops here (its reason printed).
    struct Outcome {
        std::unique_ptr<DataFolderClaim> claim;
        int exitStatus = 0;
    };
    // `handOver` names the folder and carries what this start was asked for.
    static Outcome Claim(const engine::HandOverMessage& handOver);

    // Null when the socket could not be made (the app then runs alone, as before).
    engine::InstanceChannel* Channel() const { return _channel.get(); }

private:
    DataFolderClaim(std::unique_ptr<engine::InstanceChannel> channel, std::unique_ptr<engine::DataFolderLock> lock);

    std::unique_ptr<engine::InstanceChannel> _channel;
    std::unique_ptr<engine::DataFolderLock> _lock;
};

} // namespace kelo
