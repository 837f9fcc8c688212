#pragma once

#include "Engine/Core/Connection.h"
#include "Engine/Core/IFileChooser.h"
#include "Engine/Core/IPumpedConnection.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace sdbus {
class IConnection;
class IProxy;
class Message;
} // namespace sdbus

namespace engine {

class FrameSchedule;

// The file chooser of the XDG desktop portal (org.freedesktop.portal.FileChooser), which shows
// the desktop's own dialog, also to sandboxed apps. A request is a method call that returns at
// once with a request object; the user's choice comes later as that object's Response signal.
// The session bus is pumped from the frame loop (no thread). A call without a reply within
// kReplyTimeout, or no session bus or portal at all, answers Unavailable, and so does every
// later request of the run: a portal that did not answer once is not waited for again.
class PortalFileChooser final : public IFileChooser, public IPumpedConnection {
public:
    static constexpr std::chrono::milliseconds kReplyTimeout {1000};

    // On the session bus, or on the bus at `address` (tests).
    explicit PortalFileChooser(FrameSchedule& frames, std::optional<std::string> address = std::nullopt);
    ~PortalFileChooser() override;
    PortalFileChooser(const PortalFileChooser&) = delete;
    PortalFileChooser& operator=(const PortalFileChooser&) = delete;

    void OpenFile(const Request& request, Callback answered) override;
    void SaveFile(const Request& request, Callback answered) override;

    bool Pump() override;

private:
    struct Pending {
        Callback answered;
        std::shared_ptr<void> response; // the subscription to the request's Response
    };

    void Ask(const char* method, const Request& request, Callback answered);
    // Listens for the Response of the request object at `path` (before the call, so that no
    // answer can come first).
    void Expect(const std::string& token, const std::string& path);
    void OnResponse(const std::string& token, sdbus::Message& message);
    void Answer(const std::string& token, IFileChooser::Answer answer);
    std::string RequestPath(const std::string& token) const;

    FrameSchedule& _frames;
    Connection _listening;
    std::unique_ptr<sdbus::IConnection> _bus;
    std::unique_ptr<sdbus::IProxy> _portal;
    std::string _unavailable; // why, once the portal is known not to answer
    std::map<std::string, Pending> _pending; // by handle token
    unsigned _tokens = 0;
    bool _delivered = false;
};

} // namespace engine
