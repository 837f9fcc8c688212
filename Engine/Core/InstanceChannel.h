#pragma once

#include "Engine/Core/Event.h"
#include "Engine/Core/FileDescriptor.h"
#include "Engine/Core/HandOverMessage.h"
#include "Engine/Core/IPumpedConnection.h"
#include "Engine/Core/IoResult.h"

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The open app's end of a local socket through which a later start on the same data folder
// hands over its arguments and asks for the window. The socket is abstract (no file to go
// stale, no path-length limit), named from the user and a hash of the data folder's real
// path, and only the user's own processes are answered. Pumped from the frame loop.
class InstanceChannel : public IPumpedConnection {
public:
    // How long a caller waits for the open app's answer (it answers within a frame).
    static constexpr std::chrono::milliseconds kAnswerWait {5000};

    struct Opened {
        std::unique_ptr<InstanceChannel> channel; // null when refused
        bool alreadyOpen = false; // another app listens on this data folder
        std::string message;
    };

    // Claims the data folder's name; refused when an app already holds it.
    static Opened Listen(const std::filesystem::path& dataFolder);
    // True when an app listens on the data folder.
    static bool IsListening(const std::filesystem::path& dataFolder);
    // Hands `message` to the app that listens on its data folder, waiting for its answer.
    static IoResult Send(const HandOverMessage& message, std::chrono::milliseconds wait = kAnswerWait);

    ~InstanceChannel() override;
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // Takes the connections and messages that arrived; never blocks. True when a message was
    // handed over.
    bool Pump() override;
    // Raised for each message handed over, after it was answered.
    Event<const HandOverMessage&>& OnHandOver() { return _handOver; }
    // The listening socket and the connections being read, for a loop that sleeps on them.
    std::vector<int> Descriptors() const;

private:
    struct Caller {
        FileDescriptor socket;
        std::string received;
        std::chrono::steady_clock::time_point deadline;
    };

    InstanceChannel(std::filesystem::path dataFolder, FileDescriptor listening);
    void Accept();
    // False once the caller is done with (answered, gone or too slow).
    bool Read(Caller& caller, bool& handedOver);
    // True when the message was taken.
    bool Answer(Caller& caller);

    std::filesystem::path _dataFolder;
    FileDescriptor _listening;
    std::deque<Caller> _callers;
    Event<const HandOverMessage&> _handOver {"hand-over"};
};

} // namespace engine
