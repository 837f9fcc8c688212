/*
 * Sends open and save requests to the desktop portal over D-Bus and hands each outcome to the
 * request's callback. Ask files the callback in _pending under a fresh token, subscribes to that
 * token's Response signal and sends the call without waiting. Replies and signals are handled
 * inside Pump, where OnResponse or the reply handler ends in Answer, which removes the entry and
 * runs the callback. Once _unavailable holds a reason, Ask answers on the spot, before it returns.
 */
#include "Engine/Desktop/PortalFileChooser.h"

#include "Engine/Core/FrameSchedule.h"
#include "Engine/Core/Log.h"

#include <sdbus-c++/sdbus-c++.h>

#include <cctype>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kFileChooser = "org.freedesktop.portal.FileChooser";
constexpr const char* kRequest = "org.freedesktop.portal.Request";

using Options = std::map<std::string, sdbus::Variant>;
using PortalFilter = sdbus::Struct<std::string, std::vector<sdbus::Struct<std::uint32_t, std::string>>>;

std::vector<PortalFilter> Filters(const IFileChooser::Request& request)
{
    std::vector<PortalFilter> filters;
    for (const auto& filter : request.filters) {
        std::vector<sdbus::Struct<std::uint32_t, std::string>> patterns;
        for (const auto& pattern : filter.patterns)
            patterns.emplace_back(0u, pattern); // 0: a glob, not a MIME type
        filters.emplace_back(filter.name, std::move(patterns));
    }
    return filters;
}

// The portal takes folders as NUL-terminated bytes, not as text.
std::vector<std::uint8_t> PathBytes(const std::filesystem::path& path)
{
    const std::string text = path.string();
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// Empty request fields are left out rather than sent as empty values. The handle_token becomes the
// last part of the request object's path, which lets RequestPath work that path out before the
// call is sent.
Options OptionsOf(const IFileChooser::Request& request, const std::string& token)
{
    Options options;
    options["handle_token"] = token;
    options["modal"] = true;
    if (!request.acceptLabel.empty())
        options["accept_label"] = request.acceptLabel;
    if (!request.filters.empty())
        options["filters"] = Filters(request);
    if (!request.currentName.empty())
        options["current_name"] = request.currentName;
    if (!request.currentFolder.empty())
        options["current_folder"] = PathBytes(request.currentFolder);
    return options;
}

// The value of a hex digit in either case, or -1 for any other character: 'F' gives 15. The cast
// to unsigned char matters because std::tolower is undefined for negative values, which bytes
// above 127 can be.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// A local file's path from its file:// URI; nothing for any other URI.
std::optional<std::filesystem::path> LocalPath(const std::string& uri)
{
    constexpr std::string_view scheme = "file://";
    if (!uri.starts_with(scheme))
        return std::nullopt;
    std::string path;
    for (std::size_t i = scheme.size(); i < uri.size(); ++i) {
        // An escape is decoded only when two hex digits follow, so "%20" becomes 2 * 16 + 0 = 32,
        // a space, while a stray or cut-off '%' is kept as it is.
        if (uri[i] == '%' && i + 2 < uri.size() && HexDigit(uri[i + 1]) >= 0 && HexDigit(uri[i + 2]) >= 0) {
            path += static_cast<char>(HexDigit(uri[i + 1]) * 16 + HexDigit(uri[i + 2]));
            i += 2;
        } else {
            path += uri[i];
        }
    }
    if (path.empty() || path.front() != '/')
        return std::nullopt;
    return std::filesystem::path(path);
}

std::string Describe(const sdbus::Error& error)
{
    return error.getName() + ": " + error.getMessage();
}

} // namespace

PortalFileChooser::PortalFileChooser(FrameSchedule& frames, std::optional<std::string> address)
    : _frames(frames)
{
    try {
        _bus = address ? sdbus::createSessionBusConnectionWithAddress(*address) : sdbus::createSessionBusConnection();
        _portal = sdbus::createProxy(*_bus, kPortal, kPortalPath);
    } catch (const sdbus::Error& error) {
        // From here on each Ask answers Unavailable with this text. The bus is dropped as well,
        // because it may have opened before the proxy failed, and Pump tests it.
        _unavailable = "no session bus (" + Describe(error) + ")";
        _bus.reset();
        return;
    }
    _listening = _frames.Listen(*this);
}

// Defined here because the header only forward-declares the sdbus types, and unique_ptr needs them
// complete to delete them.
PortalFileChooser::~PortalFileChooser() = default;

void PortalFileChooser::OpenFile(const Request& request, Callback answered)
{
    Ask("OpenFile", request, std::move(answered));
}

void PortalFileChooser::SaveFile(const Request& request, Callback answered)
{
    Ask("SaveFile", request, std::move(answered));
}

std::string PortalFileChooser::RequestPath(const std::string& token) const
{
    // The portal names the request object after our unique name: ":1.42" becomes "1_42".
    std::string sender = _bus->getUniqueName().substr(1);
    for (char& c : sender)
        if (c == '.')
            c = '_';
    // With the sender "1_42", the token "kelo1" gives
    // "/org/freedesktop/portal/desktop/request/1_42/kelo1".
    return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

void PortalFileChooser::Ask(const char* method, const Request& request, Callback answered)
{
    if (!_unavailable.empty()) {
        _delivered = true;
        return answered({Outcome::Unavailable, {}, _unavailable});
    }
    const std::string token = "kelo" + std::to_string(++_tokens);
    // Stored before anything is sent, so that the reply handler and the catch below both find the
    // callback through Answer.
    _pending[token].answered = std::move(answered);
    try {
        Expect(token, RequestPath(token));
        _portal->callMethodAsync(method)
            .onInterface(kFileChooser)
            .withTimeout(kReplyTimeout)
            .withArguments(std::string(), request.title, OptionsOf(request, token))
            .uponReplyInvoke([this, token](const sdbus::Error* error, sdbus::ObjectPath handle) {
                // A timeout arrives here as an error too. Setting _unavailable makes the failure
                // last: later requests no longer reach the bus.
                if (error != nullptr) {
                    _unavailable = "the desktop portal did not answer (" + Describe(*error) + ")";
                    engine::Log::Warning("file chooser: " + _unavailable + "; typed paths serve instead");
                    return Answer(token, {Outcome::Unavailable, {}, _unavailable});
                }
                // Portals before version 0.9 chose the request object's path themselves.
                if (handle != RequestPath(token))
                    Expect(token, handle);
            });
    } catch (const sdbus::Error& error) {
        _unavailable = "the desktop portal cannot be asked (" + Describe(error) + ")";
        Answer(token, {Outcome::Unavailable, {}, _unavailable});
    }
    // The loop sleeps between frames: it wakes when an unanswered call times out.
    _frames.RequestFrameAt(_frames.Now() + std::chrono::duration<double>(kReplyTimeout).count() + 0.05);
}

void PortalFileChooser::Expect(const std::string& token, const std::string& path)
{
    // The match is narrowed to one object path, so Responses to other requests do not reach this
    // handler. The slot moves into a shared_ptr<void> together with its deleter; assigning it
    // drops the token's earlier subscription, if there was one.
    sdbus::Slot slot = _bus->addMatch(
        "type='signal',interface='" + std::string(kRequest) + "',member='Response',path='" + path + "'",
        [this, token](sdbus::Message& message) { OnResponse(token, message); });
    _pending[token].response = std::shared_ptr<void>(slot.release(), slot.get_deleter());
}

void PortalFileChooser::OnResponse(const std::string& token, sdbus::Message& message)
{
    // The portal sends 0 for success, 1 when the user cancelled and 2 for any other ending.
    // Failures here leave _unavailable alone, so the next request still goes to the portal.
    std::uint32_t response = 2;
    Options results;
    message >> response >> results;
    if (response == 1)
        return Answer(token, {Outcome::Cancelled, {}, {}});
    if (response != 0)
        return Answer(token, {Outcome::Unavailable, {}, "the file chooser failed"});
    const auto uris = results.find("uris");
    const auto files
        = uris == results.end() ? std::vector<std::string>() : uris->second.get<std::vector<std::string>>();
    // Only the first file is used, even if the portal returns several. A missing or empty list
    // ends as Unavailable, like a URI that is not local.
    const auto path = files.empty() ? std::nullopt : LocalPath(files.front());
    if (!path)
        return Answer(token, {Outcome::Unavailable, {}, "the file chooser gave no local file"});
    Answer(token, {Outcome::Chosen, *path, {}});
}

void PortalFileChooser::Answer(const std::string& token, IFileChooser::Answer answer)
{
    const auto found = _pending.find(token);
    // The token was answered already, so a second answer is ignored and the callback runs at most
    // once.
    if (found == _pending.end())
        return;
    // Taken out first: the callback may ask again.
    Callback answered = std::move(found->second.answered);
    // Erasing the entry also ends its subscription to the Response signal.
    _pending.erase(found);
    _delivered = true;
    answered(answer);
}

bool PortalFileChooser::Pump()
{
    try {
        // Handles messages until none is waiting, running the reply and Response handlers from
        // this call. A bus error ends this round with a warning but does not mark the portal
        // unavailable.
        while (_bus && _bus->processPendingRequest()) { }
    } catch (const sdbus::Error& error) {
        engine::Log::Warning("file chooser: bus: " + Describe(error));
    }
    // Tells whether a callback ran since the last Pump, including one that Ask answered directly,
    // and clears the flag so that it is reported once.
    return std::exchange(_delivered, false);
}

} // namespace engine
