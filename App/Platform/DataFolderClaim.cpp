/*
 * Decides whether this start may run on its data folder. It first tries to listen on the folder's
 * channel; if that is already open, it sends its arguments there and stops. Otherwise it takes the
 * writers' lock, and the returned claim owns both channel and lock. A null claim tells the caller
 * to stop with the exit status beside it.
 */
#include "App/Platform/DataFolderClaim.h"

#include "Engine/Core/Log.h"

#include <cstdio>
#include <thread>

namespace kelo {
namespace {

// An app that is closing still holds the folder's name for a moment, answering nobody.
constexpr int kHandOverTries = 20;
constexpr std::chrono::milliseconds kBetweenTries {100};

} // namespace

DataFolderClaim::DataFolderClaim(
    std::unique_ptr<engine::InstanceChannel> channel, std::unique_ptr<engine::DataFolderLock> lock)
    : _channel(std::move(channel))
    , _lock(std::move(lock))
{
}

DataFolderClaim::Outcome DataFolderClaim::Claim(const engine::HandOverMessage& handOver)
{
    const auto& folder = handOver.dataFolder;
    engine::InstanceChannel::Opened opened = engine::InstanceChannel::Listen(folder);
    // Sending comes first in each round; only after a failed send and a pause is listening tried
    // again, so a name freed meanwhile can be taken over. The 20th failure returns before
    // sleeping, so the pauses add up to 19 x 100 ms, about 1.9 s.
    for (int tries = 1; opened.alreadyOpen; ++tries) {
        const engine::IoResult sent = engine::InstanceChannel::Send(handOver);
        if (sent) {
            std::printf("%s\n", kAlreadyOpen);
            return {nullptr, 0};
        }
        if (tries == kHandOverTries) {
            engine::Log::Error("kelo-app: " + std::string(kAlreadyOpen)
                + ", but it did not take this start's arguments: " + sent.message);
            return {nullptr, 1};
        }
        std::this_thread::sleep_for(kBetweenTries);
        opened = engine::InstanceChannel::Listen(folder);
    }
    if (!opened.channel)
        engine::Log::Warning("kelo-app: a later start cannot hand over to this one: " + opened.message);
    auto taken = engine::DataFolderLock::Take(folder, kCommandWait);
    switch (taken.status) {
    case engine::DataFolderLock::Status::Taken:
        break;
    case engine::DataFolderLock::Status::Busy:
    case engine::DataFolderLock::Status::GaveUp:
        engine::Log::Error("kelo-app: a kelo command is writing the data folder " + folder.string() + " (waited "
            + std::to_string(kCommandWait.count() / 1000) + " s); start again when it has finished");
        return {nullptr, 1};
    case engine::DataFolderLock::Status::Failed:
        // Saving will fail there too, and say so; the app still shows what it can read.
        engine::Log::Warning("kelo-app: the data folder is not locked: " + taken.message);
        break;
    }
    return {std::unique_ptr<DataFolderClaim>(new DataFolderClaim(std::move(opened.channel), std::move(taken.lock))), 0};
}

} // namespace kelo
