/*
 * Drives the Bluetooth link from a command line by stepping a headless world in real time. The
 * link makes progress while frames are stepped, so connecting, writing and disconnecting each
 * start an action and then wait in RunUntil for its effect. Start comes first, then Connect, then
 * WriteInTurn; each reports its own failure on the error stream and returns false. The option
 * helpers and WithLog set up what surrounds a session: argument checks and where log lines go.
 */
#include "tools/kelo/BleSession.h"

#include "Engine/Core/Log.h"
#include "Quarn/Scripts/QuarnPacketDecoder.h"
#include "Scripts/BLE/LinkReport.h"
#include "tools/kelo/ScanResults.h"
#include "tools/kelo/TerminalText.h"

#include <cctype>
#include <chrono>
#include <thread>

namespace kelo::cli {
namespace {

// Error lines of the link reach the terminal even with the log muted.
class ErrorEcho : public engine::LogSink {
public:
    explicit ErrorEcho(std::ostream& err)
        : _err(err)
    {
    }
    void Write(engine::LogLevel level, std::string_view line) override
    {
        if (level == engine::LogLevel::Error)
            _err << "kelo: " << TerminalText::Escape(line) << '\n';
    }

private:
    std::ostream& _err;
};

} // namespace

// CLI11 keeps references to the fields of `options`, so it must outlive the parsing of `command`.
void AddBackendOptions(CLI::App& command, BleOptions& options)
{
    command.add_option("--ble", options.backend.choice, "auto (BlueZ when there is an adapter), bluez or sim")
        ->check(CLI::IsMember(BluetoothBackend::kChoices))
        ->capture_default_str();
    command.add_option("--sim-log", options.backend.simLog, "append every packet a simulated robot receives to FILE");
    command.add_flag("--verbose", options.verbose, "show the link's log on stderr");
}

std::string CheckAddress(const std::string& address)
{
    // Six pairs of hex digits separated by colons, as a scan prints them.
    bool wellFormed = address.size() == 17;
    // 17 characters are six pairs plus five colons, which fall at indexes 2, 5, 8, 11 and 14,
    // where i % 3 is 2. The loop stops at the first misfit. The cast matters because isxdigit is
    // undefined for negative char values.
    for (std::size_t i = 0; wellFormed && i < address.size(); ++i)
        wellFormed = i % 3 == 2 ? address[i] == ':' : std::isxdigit(static_cast<unsigned char>(address[i])) != 0;
    return wellFormed ? "" : "not a Bluetooth address (six hex pairs such as C0:DE:5E:00:00:01): " + address;
}

CLI::Validator SecondsAbove0(const std::string& what)
{
    // `what` is captured by value because the validator is kept by the option and runs later,
    // during parsing.
    return CLI::Validator(
        [what](const std::string& text) -> std::string {
            double seconds = 0;
            // Text that is no number fails the cast, and NaN fails both comparisons. 0 is refused,
            // 86400 accepted.
            if (CLI::detail::lexical_cast(text, seconds) && seconds > 0 && seconds <= 86400)
                return "";
            return what + " is a number of seconds above 0 and at most a day (86400), not " + text;
        },
        "SECONDS");
}

void WithLog(const BleOptions& options, CommandContext& context, const std::function<void()>& body)
{
    engine::Log::SetStderrEnabled(options.verbose);
    if (options.verbose)
        engine::Log::SetStderrThreshold(engine::LogLevel::Info);
    ErrorEcho echo(context.err);
    // With --verbose the log already shows errors on stderr, so attaching the echo too would print
    // them twice. Declared after `echo`, the attachment is destroyed before the sink it refers to.
    const auto attachment = options.verbose ? engine::LogAttachment() : engine::Log::Attach(echo);
    body();
}

// Members are initialized in the header's order, not this list's: the world must exist before the
// backend that takes it, and the backend before the link component is added. `_link` refers to a
// component in `_world`.
BleSession::BleSession(const BleOptions& options)
    : _choice(options.backend.choice)
    , _backend(_world, options.backend)
    , _link(_world.CreateObject("BLE").AddComponent<BLEController>())
{
}

bool BleSession::RunUntil(const std::function<bool()>& done, double seconds)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    // `done` is tested before the clock, so a condition that already holds succeeds without a step
    // even at 0 seconds, and one met by the last step still beats the timeout.
    while (!done()) {
        const auto now = Clock::now();
        if (std::chrono::duration<double>(now - start).count() >= seconds)
            return false;
        // Each step is given the real time since the previous one, about 0.004 s with the sleep
        // below; the first gets nearly 0. The sleep keeps the loop from spinning a core.
        _runner.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return true;
}

bool BleSession::Start(CommandContext& context)
{
    if (!_backend.Problem().empty()) {
        context.err << "kelo: --ble bluez: " << _backend.Problem() << '\n';
        return false;
    }
    // Said even without --verbose: the robots listed then are not real ones.
    if (_choice == "auto" && _backend.IsSimulated())
        context.err << "kelo: no Bluetooth adapter found, using simulated robots\n";
    if (RunUntil([&] { return _link.IsBTEnabled(); }, 5))
        return true;
    context.err << "kelo: Bluetooth is not available\n";
    return false;
}

bool BleSession::Connect(const std::string& address, double seconds, CommandContext& context)
{
    ScanResults results(_link);
    _link.StartScan();
    // Ends as soon as the address turns up, so `seconds` is an upper limit and not a fixed wait.
    const bool found = RunUntil([&] { return results.Find(address) != nullptr; }, seconds);
    _link.StopScan();
    if (!found) {
        context.err << "kelo: robot " << address << " not found\n";
        return false;
    }
    const ScanResults::Entry& robot = *results.Find(address);
    // Passes on the address as the scan stored it, since the typed one may differ in case.
    _link.ConnectToDevice(DeviceObject(robot.first, robot.second.name));
    // Waits for the link to accept writes, which WriteInTurn relies on for its first packet.
    if (RunUntil([&] { return _link.Writable(); }, 15))
        return true;
    context.err << "kelo: could not connect to " << address << '\n';
    return false;
}

bool BleSession::WriteInTurn(const std::vector<engine::ByteArray>& packets, CommandContext& context)
{
    int acknowledged = 0;
    int characteristics = 0;
    bool down = false;
    // The handlers change the locals above by reference; declared after them, the subscriptions
    // are destroyed first.
    auto written = _link.OnWritten().Subscribe([&] { ++acknowledged; });
    auto reported = _link.OnConnected().Subscribe([&] { ++characteristics; });
    auto lost = _link.OnDisconnected().Subscribe([&] { down = true; });
    for (std::size_t i = 0; i < packets.size(); ++i) {
        // Both counts are taken before SendByte, so an acknowledgement that arrives during the
        // call itself is still noticed.
        const int before = acknowledged;
        const int reportedBefore = characteristics;
        _link.SendByte(engine::kNordicUartService, engine::kNordicUartRx, packets[i]);
        // A failed write frees the link without an acknowledgement; so does a characteristic
        // reported late, which says nothing about the write, so then only the answer counts.
        const auto failed = [&] { return _link.Writable() && characteristics == reportedBefore; };
        // The result is ignored because the wait has several endings: acknowledgement,
        // disconnection, a freed link or 40 seconds. The counter below decides, so a write
        // acknowledged in the same step as a disconnection counts as written.
        RunUntil([&] { return acknowledged > before || down || failed(); }, 40);
        if (acknowledged == before) {
            context.err << "kelo: write " << i + 1 << '/' << packets.size() << " failed\n";
            return false;
        }
        context.out << "written " << i + 1 << '/' << packets.size() << '\n';
    }
    return true;
}

void BleSession::PrintStats(const std::vector<engine::ByteArray>& packets, std::ostream& out)
{
    const LinkCounters& counters = _link.Counters();
    std::vector<DecodedPacket::Kind> pending;
    // Writes start in order, so the count of started ones is the index of the first pending
    // packet: with 2 of 3 started, just packets[2] is listed.
    for (std::size_t i = counters.WritesStarted(); i < packets.size(); ++i)
        pending.push_back(QuarnPacketDecoder::Decode(packets[i]).kind);
    const LinkReport report(counters, _link.ConnectedDevice(), pending, _world.Frames().Now());
    for (const LinkReport::Figure& figure : report.Figures())
        // The robot's name is its own advertisement: anything may be in it.
        out << figure.label << ": " << TerminalText::Escape(figure.value) << '\n';
    out << "Per second: " << (report.RecentRates().empty() ? "none" : report.RecentRates()) << '\n';
    out << "Last packets:\n";
    for (const std::string& packet : report.RecentPackets())
        out << "  " << packet << '\n';
}

// Does nothing without a connected device, so it can be called after a failed Start or Connect.
void BleSession::Disconnect()
{
    if (_link.ConnectedDevice() == nullptr)
        return;
    _link.DisconnectToDevice();
    // The request needs further frames to take effect; after 5 seconds it gives up silently.
    RunUntil([&] { return _link.ConnectedDevice() == nullptr; }, 5);
}

} // namespace kelo::cli
