/*
 * One process binds a socket address computed from its user and data folder, and later processes
 * on that folder connect to it to pass on a HandOverMessage. Send connects, writes the formatted
 * message and blocks until a line of answer arrives. On the listening side Pump accepts waiting
 * connections and gathers each one's bytes in a Caller, over several pumps if needed; once the end
 * line is there, Answer replies and raises the event. A Caller is dropped as soon as Read returns
 * false for it.
 */
#include "Engine/Core/InstanceChannel.h"

#include "Engine/Core/Log.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

// A caller that connects and sends nothing (a probe, a stuck process) is dropped after this.
constexpr std::chrono::milliseconds kCallerPatience {2000};
// Send compares the whole answer with this and stops reading at a newline, so each answer has to
// end in one.
constexpr std::string_view kAnswered = "ok\n";

// The same folder reached through links or relative paths gives the same name.
std::filesystem::path RealPath(const std::filesystem::path& folder)
{
    std::error_code error;
    // The weak form also resolves a folder that does not exist yet; on an error the path is used
    // as it was given.
    auto real = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, error), error);
    return error ? folder : real;
}

// FNV-1a, 64 bits: stable across builds, which a name two processes compute must be.
std::uint64_t PathHash(const std::string& path)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : path) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

struct Address {
    sockaddr_un address {};
    socklen_t length = 0;
};

// Listener and caller both compute the address here, so a change to the name stops them from
// finding each other. Two folders whose hashes collide would share an address, which is why Answer
// compares the real paths too.
Address AddressOf(const std::filesystem::path& dataFolder)
{
    // Sixteen hex digits and the closing NUL.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(PathHash(RealPath(dataFolder))));
    const std::string name = "kelo-companion/" + std::to_string(::getuid()) + "/" + hash;
    Address result;
    result.address.sun_family = AF_UNIX;
    // The leading NUL makes the name abstract.
    std::memcpy(result.address.sun_path + 1, name.data(), name.size());
    // An abstract name is counted by this length and not ended by a NUL, so passing the full
    // structure size would make the trailing zeros part of the name. For user 1000 the name has 15
    // + 4 + 1 + 16 = 36 characters, and the length is 2 + 1 + 36 = 39.
    result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    return result;
}

FileDescriptor NewSocket()
{
    return FileDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

// A connection to the app listening on the folder; closed when none listens.
FileDescriptor Connect(const std::filesystem::path& dataFolder, std::string& message)
{
    FileDescriptor socket = NewSocket();
    const Address address = AddressOf(dataFolder);
    if (!socket.IsOpen()
        || ::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address.address), address.length) != 0) {
        message = std::strerror(errno);
        return {};
    }
    return socket;
}

bool SendAll(int socket, std::string_view bytes)
{
    // A stream socket may take just part of the bytes, so the rest is sent in further rounds.
    // MSG_NOSIGNAL turns a peer that has gone into an error return; without it SIGPIPE would end
    // the process by default.
    while (!bytes.empty()) {
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

bool SameUser(int socket)
{
    // The kernel fills in these credentials, so the caller cannot claim another user's id in its
    // message.
    ucred peer {};
    socklen_t length = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

} // namespace

InstanceChannel::Opened InstanceChannel::Listen(const std::filesystem::path& dataFolder)
{
    Opened opened;
    // Non-blocking, because Accept calls accept4 until it fails and would otherwise hang the
    // frame. Close-on-exec keeps a program started by the app from inheriting the socket and
    // holding the name after the app has ended.
    FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    const Address address = AddressOf(dataFolder);
    if (!socket.IsOpen()) {
        opened.message = std::string("cannot make a socket: ") + std::strerror(errno);
        return opened;
    }
    // Binding is the claim itself: the kernel lets one socket hold the name, so of two apps
    // starting together one gets EADDRINUSE. Checking with IsListening first would leave a gap
    // between the check and the claim.
    if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address.address), address.length) != 0) {
        opened.alreadyOpen = errno == EADDRINUSE;
        opened.message = std::string("cannot claim the data folder's socket: ") + std::strerror(errno);
        return opened;
    }
    if (::listen(socket.Get(), 8) != 0) {
        opened.message = std::string("cannot listen: ") + std::strerror(errno);
        return opened;
    }
    // The constructor is private, so std::make_unique cannot call it. The real path is stored for
    // the comparison in Answer.
    opened.channel.reset(new InstanceChannel(RealPath(dataFolder), std::move(socket)));
    return opened;
}

bool InstanceChannel::IsListening(const std::filesystem::path& dataFolder)
{
    std::string ignored;
    // The connection carries no data; the listening app sees it close and drops it in Read.
    return Connect(dataFolder, ignored).IsOpen();
}

IoResult InstanceChannel::Send(const HandOverMessage& message, std::chrono::milliseconds wait)
{
    std::string why;
    const FileDescriptor socket = Connect(message.dataFolder, why);
    if (!socket.IsOpen())
        return IoResult::Failure("no app answers on the data folder's socket: " + why);
    if (!SendAll(socket.Get(), message.Format()))
        return IoResult::Failure(std::string("the open app did not take the message: ") + std::strerror(errno));
    std::string answer;
    // One deadline covers the whole answer, so an answer arriving in pieces does not extend the
    // wait: each round polls just for the time left.
    const auto until = std::chrono::steady_clock::now() + wait;
    while (answer.find('\n') == std::string::npos) {
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd readable {socket.Get(), POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) == 0)
            return IoResult::Failure("the open app did not answer within " + std::to_string(wait.count()) + " ms");
        char buffer[256];
        const ssize_t got = ::recv(socket.Get(), buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return IoResult::Failure("the open app closed the connection without an answer");
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    if (answer == kAnswered)
        return IoResult::Success();
    return IoResult::Failure("the open app refused: " + answer.substr(0, answer.find('\n')));
}

InstanceChannel::InstanceChannel(std::filesystem::path dataFolder, FileDescriptor listening)
    : _dataFolder(std::move(dataFolder))
    , _listening(std::move(listening))
{
}

InstanceChannel::~InstanceChannel() = default;

bool InstanceChannel::Pump()
{
    Accept();
    bool handedOver = false;
    // Read does the work and its result decides whether the caller stays; handedOver collects over
    // all callers, so one message among several is enough for true.
    std::erase_if(_callers, [&](Caller& caller) { return !Read(caller, handedOver); });
    return handedOver;
}

std::vector<int> InstanceChannel::Descriptors() const
{
    // The set changes as callers come and go, so a sleeping loop needs a fresh list after each
    // Pump.
    std::vector<int> descriptors {_listening.Get()};
    for (const Caller& caller : _callers)
        descriptors.push_back(caller.socket.Get());
    return descriptors;
}

void InstanceChannel::Accept()
{
    for (;;) {
        // Takes connections until accept4 fails, which is how an empty queue shows on a
        // non-blocking socket. A connection from another user is not stored and gets no answer.
        FileDescriptor socket(::accept4(_listening.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!socket.IsOpen())
            return;
        if (SameUser(socket.Get()))
            _callers.push_back({std::move(socket), {}, std::chrono::steady_clock::now() + kCallerPatience});
    }
}

bool InstanceChannel::Read(Caller& caller, bool& handedOver)
{
    char buffer[4096];
    // Drains the socket until it would block. A sender must keep its end open until it is
    // answered, as Send does: an end of stream seen here drops the caller even when a whole
    // message came before it.
    for (;;) {
        const ssize_t got = ::recv(caller.socket.Get(), buffer, sizeof buffer, 0);
        if (got > 0) {
            caller.received.append(buffer, static_cast<std::size_t>(got));
            // Checked after each piece of up to 4096 bytes, so a caller that never sends an end
            // line cannot make the buffer grow without bound.
            if (caller.received.size() > HandOverMessage::kMaxBytes) {
                Log::Warning(
                    "hand-over: a message over " + std::to_string(HandOverMessage::kMaxBytes) + " bytes was dropped");
                return false;
            }
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // A caller that only looked whether the app is open closes without a word.
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return false;
        break;
    }
    if (HandOverMessage::IsComplete(caller.received)) {
        handedOver |= Answer(caller);
        return false;
    }
    // The deadline was set on accepting and is not moved by new bytes, so a trickling sender is
    // dropped as well.
    return std::chrono::steady_clock::now() < caller.deadline;
}

bool InstanceChannel::Answer(Caller& caller)
{
    const auto message = HandOverMessage::Parse(caller.received);
    if (!message) {
        SendAll(caller.socket.Get(), "refused: not a hand-over message\n");
        Log::Warning("hand-over: a message that could not be read was refused");
        return false;
    }
    if (RealPath(message->dataFolder) != _dataFolder) {
        SendAll(caller.socket.Get(), "refused: open on another data folder\n");
        return false;
    }
    // Answered before the event is raised, so the sender does not wait for what the handlers do.
    SendAll(caller.socket.Get(), kAnswered);
    _handOver.Raise(*message);
    return true;
}

} // namespace engine
