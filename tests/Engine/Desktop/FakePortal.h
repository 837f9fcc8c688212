/*
 * Plays the file chooser side of a D-Bus conversation in two stages: a call is first answered with
 * the path of a request object, and the user's choice follows as a Response signal from that path.
 * Calls are handled while the test runs Pump, and what they asked for is left in the public fields
 * for the test to check.
 */
#pragma once

#include <sdbus-c++/sdbus-c++.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// org.freedesktop.portal.Desktop's file chooser, played on a test's own bus: each call is
// answered the way `mode` says, as a desktop's portal would for a user who chose, cancelled,
// or left the dialog open, or as a portal that hangs.
class FakePortal {
public:
    enum class Mode { Choose, Cancel, LeaveOpen, NeverReply };
    using Options = std::map<std::string, sdbus::Variant>;

    FakePortal(const std::string& address, Mode mode)
        : _bus(sdbus::createSessionBusConnectionWithAddress(address))
        , _object(sdbus::createObject(*_bus, "/org/freedesktop/portal/desktop"))
        , _mode(mode)
    {
        for (const char* method : {"OpenFile", "SaveFile"})
            _object->registerMethod(method)
                .onInterface("org.freedesktop.portal.FileChooser")
                .implementedAs([this, method](sdbus::Result<sdbus::ObjectPath>&& result, const std::string&,
                                   const std::string& title,
                                   const Options& options) { Called(method, std::move(result), title, options); });
        _object->finishRegistration();
        // The name is claimed last, so a client that can find it also finds the methods.
        _bus->requestName("org.freedesktop.portal.Desktop");
    }

    void Pump()
    {
        while (_bus->processPendingRequest()) { }
    }

    // Where a chosen file is, as the portal hands it over.
    std::string chosenUri = "file:///home/ada/my%20motions/wave.kelo";
    std::vector<std::string> methods;
    std::string title;
    Options options;

private:
    void Called(
        const char* method, sdbus::Result<sdbus::ObjectPath>&& result, const std::string& asked, const Options& given)
    {
        methods.emplace_back(method);
        title = asked;
        options = given;
        if (_mode == Mode::NeverReply) {
            // Kept alive without a reply, so the caller is left waiting until its own timeout.
            _held.push_back(std::move(result));
            return;
        }
        // Builds the path a caller can work out beforehand from its bus name and token: sender
        // :1.42 with token t gives a path ending in /request/1_42/t. A call without handle_token
        // makes at() throw.
        std::string sender = _object->getCurrentlyProcessedMessage()->getSender();
        sender.erase(0, 1);
        for (char& c : sender)
            if (c == '.')
                c = '_';
        const std::string path
            = "/org/freedesktop/portal/desktop/request/" + sender + "/" + given.at("handle_token").get<std::string>();
        result.returnResults(sdbus::ObjectPath(path));
        if (_mode == Mode::LeaveOpen)
            return;
        auto request = sdbus::createObject(*_bus, path);
        Options results;
        if (_mode == Mode::Choose)
            results["uris"] = std::vector<std::string> {chosenUri};
        // Code 0 reports a choice and 1 a cancellation, with uris present only for a choice.
        request->emitSignal("Response")
            .onInterface("org.freedesktop.portal.Request")
            .withArguments(std::uint32_t {_mode == Mode::Choose ? 0u : 1u}, results);
    }

    // Declared before _object, so it outlives the object created on it.
    std::unique_ptr<sdbus::IConnection> _bus;
    std::unique_ptr<sdbus::IObject> _object;
    Mode _mode;
    std::vector<sdbus::Result<sdbus::ObjectPath>> _held;
};

} // namespace testing_support
