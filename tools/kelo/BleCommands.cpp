// kelo scan, kelo send: the robot over Bluetooth LE, through the app's own link.
#include "tools/kelo/BleSession.h"
#include "tools/kelo/CommandRegistry.h"
#include "tools/kelo/ScanResults.h"
#include "tools/kelo/TerminalText.h"

#include "Engine/Bluetooth/BleTypes.h"
#include "Quarn/Scripts/PacketHex.h"
#include "Scripts/UI/BLEUIController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <unistd.h>

namespace kelo::cli {
namespace {

constexpr std::size_t kPacketSize = 14;

// Listens for the whole of `seconds`, then prints what was gathered. An empty list still leaves
// the exit code as it was; a session that does not start sets kResultFailed.
void Scan(const BleOptions& options, double seconds, CommandContext& context)
{
    BleSession session(options);
    if (!session.Start(context)) {
        context.exitCode = kResultFailed;
        return;
    }
    // In place before StartScan, so the collection exists when the first results come in.
    ScanResults results(session.Link());
    // Filters afresh on each call, so the progress count and the final list apply the same name
    // test.
    const auto robotsSeen = [&results] {
        std::vector<std::pair<std::string, ScanResults::Seen>> robots;
        for (const auto& [address, seen] : results.All())
            if (BLEUIController::IsRobotName(seen.name))
                robots.emplace_back(address, seen);
        return robots;
    };
    session.Link().StartScan();
    // On a terminal one line, rewritten in place, counts down and tells the robots found so
    // far, and is cleared at the end; piped, the output is the list alone.
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    const auto start = std::chrono::steady_clock::now();
    std::string shown;
    session.RunUntil(
        [&] {
            // The predicate returns false on both paths, so it serves as a per-frame hook and time
            // alone ends the scan.
            if (!showProgress)
                return false;
            const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Rounded up, so with 4.2 of 5 seconds gone the line still says 1 s left rather than
            // 0.
            const std::string line = "scanning, " + std::to_string(static_cast<int>(std::ceil(seconds - elapsed)))
                + " s left: " + TerminalText::Count(robotsSeen().size(), "robot") + " found";
            // Runs every few milliseconds, so it writes only when the text changes. \r goes back
            // to the first column and \033[K erases the old line, or a shorter text would leave a
            // tail behind.
            if (line != shown)
                context.err << "\r\033[K" << (shown = line) << std::flush;
            return false;
        },
        seconds);
    if (showProgress)
        context.err << "\r\033[K" << std::flush;
    session.Link().StopScan();
    auto robots = robotsSeen();
    // Strongest first; a strength never read sorts last.
    const auto strength
        = [](const ScanResults::Seen& seen) { return seen.rssi == engine::kRssiUnknown ? -1000 : seen.rssi; };
    std::stable_sort(robots.begin(), robots.end(),
        [&](const auto& a, const auto& b) { return strength(a.second) > strength(b.second); });
    for (const auto& [address, seen] : robots)
        // The name is the robot's own advertisement: anything may be in it.
        context.out << address << ' ' << seen.rssi << ' ' << TerminalText::Escape(seen.name) << '\n';
}

// The arguments as hex, spaces allowed, cut into 14-byte packets.
std::vector<engine::ByteArray> ParsePackets(const std::vector<std::string>& parts)
{
    const PacketHex::Parsed hex = PacketHex::Parse(parts);
    if (!hex.error.empty())
        throw UsageError(hex.error);
    // Zero bytes need their own test because 0 % 14 is 0. 28 bytes make two packets; 20 leave a
    // remainder of 6 and are refused whole.
    if (hex.bytes.empty() || hex.bytes.size() % kPacketSize != 0)
        throw UsageError("packets are 14 bytes each: got " + TerminalText::Count(hex.bytes.size(), "byte"));
    std::vector<engine::ByteArray> packets;
    // Stepping by 14 lands exactly on end() only because the size was checked to be a multiple
    // above.
    for (auto at = hex.bytes.begin(); at != hex.bytes.end(); at += kPacketSize)
        packets.emplace_back(at, at + kPacketSize);
    return packets;
}

void Send(const BleOptions& options, const std::string& address, const std::vector<std::string>& hex, double seconds,
    bool stats, CommandContext& context)
{
    // Parsed before the session exists, so malformed hex throws UsageError without touching
    // Bluetooth.
    const auto packets = ParsePackets(hex);
    BleSession session(options);
    const bool started = session.Start(context);
    // Short-circuits: a failed connection means no packet is written, and the step that failed has
    // already printed its message.
    const bool ok = started && session.Connect(address, seconds, context) && session.WriteInTurn(packets, context);
    // Figures are printed after a failed connection or write too, but before Disconnect, because
    // the report reads the connected device.
    if (stats && started)
        session.PrintStats(packets, context.out);
    session.Disconnect();
    context.exitCode = ok ? kOk : kResultFailed;
}

void AddBleCommands(CLI::App& app, CommandContext& context)
{
    // The callbacks run after this function has returned, and CLI11 writes parsed values through
    // references, so the values live in shared pointers that the callbacks hold. `context` is
    // captured by reference and must outlive the app's parsing.
    auto scanOptions = std::make_shared<BleOptions>();
    auto seconds = std::make_shared<double>(5.0);
    CLI::App* scan = app.add_subcommand("scan", "List the robots in range: ADDRESS RSSI NAME, strongest first");
    AddBackendOptions(*scan, *scanOptions);
    scan->add_option("--seconds", *seconds, "how long to scan")
        ->check(SecondsAbove0("the scan"))
        ->capture_default_str();
    scan->callback([&context, scanOptions, seconds] {
        WithLog(*scanOptions, context, [&] { Scan(*scanOptions, *seconds, context); });
    });

    auto sendOptions = std::make_shared<BleOptions>();
    auto address = std::make_shared<std::string>();
    auto hex = std::make_shared<std::vector<std::string>>();
    CLI::App* send
        = app.add_subcommand("send", "Write 14-byte packets to a robot, each after the last was acknowledged");
    AddBackendOptions(*send, *sendOptions);
    auto findSeconds = std::make_shared<double>(5.0);
    send->add_option("--seconds", *findSeconds, "how long to look for the robot")
        ->check(SecondsAbove0("the search"))
        ->capture_default_str();
    auto stats = std::make_shared<bool>(false);
    send->add_flag("--stats", *stats,
        "then print the link's figures for these writes: rate, round trips, failures, the last packets");
    send->add_option("ADDRESS", *address, "the robot's address, as kelo scan prints it (either case)")
        ->required()
        ->check(CheckAddress);
    send->add_option("HEX", *hex, "the packets as hex, 28 digits each, spaces optional")->required();
    send->footer("Example: kelo send --ble sim C0:DE:5E:00:00:01 4201064006400640064006400640");
    send->callback([&context, sendOptions, address, hex, findSeconds, stats] {
        WithLog(*sendOptions, context, [&] { Send(*sendOptions, *address, *hex, *findSeconds, *stats, context); });
    });
}

// Constructed during static initialization, when it merely stores the function pointer; the
// subcommands come into being when AddBleCommands is called with an app.
const Registrar registrar(&AddBleCommands);

} // namespace
} // namespace kelo::cli
