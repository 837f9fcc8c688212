// kelo scan, kelo send: the robot over Bluetooth LE, through the app's own link.
#include "tools/kelo/CommandRegistry.h"

#include "Engine/Bluetooth/BleTypes.h"
#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Scripts/BLE/BLEController.h"
#include "Scripts/BLE/BluetoothBackend.h"
#include "Scripts/UI/BLEUIController.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace kelo::cli {
namespace {

constexpr const char* kUartService = "6e400001-b5a3-f393-e0a9-e50e24dcca9e";
constexpr const char* kUartRx = "6e400002-b5a3-f393-e0a9-e50e24dcca9e";
constexpr std::size_t kPacketSize = 14;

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
            _err << "kelo: " << line << '\n';
    }

private:
    std::ostream& _err;
};

// A headless world holding the link on the chosen backend, stepped in real time.
class BleSession {
public:
    explicit BleSession(const BluetoothBackend::Options& options)
        : _backend(_world, options)
        , _link(_world.CreateObject("BLE").AddComponent<BLEController>())
    {
    }
    ~BleSession() { _world.Shutdown(); }

    BLEController& Link() { return _link; }

    // Steps frames as real time passes until `done` holds or `seconds` are over.
    bool RunUntil(const std::function<bool()>& done, double seconds)
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        auto last = start;
        while (!done()) {
            const auto now = Clock::now();
            if (std::chrono::duration<double>(now - start).count() >= seconds)
                return false;
            _runner.Step(std::chrono::duration<double>(now - last).count());
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return true;
    }
    void RunFor(double seconds)
    {
        RunUntil([] { return false; }, seconds);
    }

private:
    engine::World _world;
    engine::FrameRunner _runner {_world};
    BluetoothBackend _backend;
    BLEController& _link;
};

struct Seen {
    std::string name;
    int rssi = engine::kRssiUnknown;
};

// What the running scan has seen, by address.
class ScanResults {
public:
    explicit ScanResults(BLEController& link)
    {
        _device = link.OnDeviceScanned.Subscribe(
            [this](const std::string& address, const std::string& name) { _seen[address].name = name; });
        _advertising = link.OnAdvertisingInfo.Subscribe(
            [this](const std::string& address, const std::string& name, int rssi, const engine::ByteArray&) {
                Seen& seen = _seen[address];
                if (seen.name.empty())
                    seen.name = name;
                if (rssi != engine::kRssiUnknown)
                    seen.rssi = rssi;
            });
    }
    const std::map<std::string, Seen>& All() const { return _seen; }
    const Seen* Find(const std::string& address) const
    {
        const auto found = _seen.find(address);
        return found != _seen.end() ? &found->second : nullptr;
    }

private:
    std::map<std::string, Seen> _seen;
    engine::Connection _device;
    engine::Connection _advertising;
};

struct BleOptions {
    BluetoothBackend::Options backend;
    bool verbose = false;
};

void AddBackendOptions(CLI::App& command, BleOptions& options)
{
    command.add_option("--ble", options.backend.choice, "auto (BlueZ when there is an adapter), bluez or sim")
        ->check(CLI::IsMember(BluetoothBackend::kChoices))
        ->capture_default_str();
    command.add_option("--sim-log", options.backend.simLog, "append every packet a simulated robot receives to FILE");
    command.add_flag("--verbose", options.verbose, "show the link's log on stderr");
}

// Brings the link up; false (with a message) when Bluetooth does not become usable.
bool Start(BleSession& session, CommandContext& context)
{
    if (session.RunUntil([&] { return session.Link().IsBTEnabled(); }, 5))
        return true;
    context.err << "kelo: Bluetooth is not available\n";
    context.exitCode = kResultFailed;
    return false;
}

bool IsRobot(const std::string& name)
{
    const std::string prefix = BLEUIController::kNamePrefix;
    return name.compare(0, prefix.size(), prefix) == 0;
}

void Scan(const BleOptions& options, double seconds, CommandContext& context)
{
    BleSession session(options.backend);
    if (!Start(session, context))
        return;
    ScanResults results(session.Link());
    session.Link().StartScan();
    session.RunFor(seconds);
    session.Link().StopScan();
    std::vector<std::pair<std::string, Seen>> robots;
    for (const auto& [address, seen] : results.All())
        if (IsRobot(seen.name))
            robots.emplace_back(address, seen);
    // Strongest first; a strength never read sorts last.
    const auto strength = [](const Seen& seen) { return seen.rssi == engine::kRssiUnknown ? -1000 : seen.rssi; };
    std::stable_sort(robots.begin(), robots.end(),
        [&](const auto& a, const auto& b) { return strength(a.second) > strength(b.second); });
    for (const auto& [address, seen] : robots)
        context.out << address << ' ' << seen.rssi << ' ' << seen.name << '\n';
}

// The arguments' hex digits, spaces allowed, cut into 14-byte packets.
std::vector<engine::ByteArray> ParsePackets(const std::vector<std::string>& parts)
{
    std::string digits;
    for (const auto& part : parts)
        for (const char c : part)
            if (!std::isspace(static_cast<unsigned char>(c)))
                digits += c;
    if (digits.empty() || digits.size() % (2 * kPacketSize) != 0)
        throw UsageError("packets are 14 bytes each: got " + std::to_string(digits.size()) + " hex digits");
    std::vector<engine::ByteArray> packets;
    for (std::size_t at = 0; at < digits.size(); at += 2) {
        if (at % (2 * kPacketSize) == 0)
            packets.emplace_back();
        const std::string pair = digits.substr(at, 2);
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) || !std::isxdigit(static_cast<unsigned char>(pair[1])))
            throw UsageError("not a hex byte: '" + pair + "'");
        packets.back().push_back(static_cast<uint8_t>(std::stoi(pair, nullptr, 16)));
    }
    return packets;
}

bool Connect(BleSession& session, const std::string& address, double seconds, CommandContext& context)
{
    BLEController& link = session.Link();
    ScanResults results(link);
    link.StartScan();
    const bool found = session.RunUntil([&] { return results.Find(address) != nullptr; }, seconds);
    link.StopScan();
    if (!found) {
        context.err << "kelo: robot " << address << " not found\n";
        return false;
    }
    link.ConnectToDevice(DeviceObject(address, results.Find(address)->name));
    if (session.RunUntil([&] { return link.Writable(); }, 15))
        return true;
    context.err << "kelo: could not connect to " << address << '\n';
    return false;
}

// Each packet only after the previous one was acknowledged; false at the first failure.
bool WriteAll(BleSession& session, const std::vector<engine::ByteArray>& packets, CommandContext& context)
{
    BLEController& link = session.Link();
    int acknowledged = 0;
    bool down = false;
    auto written = link.OnWritten.Subscribe([&] { ++acknowledged; });
    auto lost = link.OnDisconnected.Subscribe([&] { down = true; });
    for (std::size_t i = 0; i < packets.size(); ++i) {
        const int before = acknowledged;
        link.SendByte(kUartService, kUartRx, packets[i]);
        // A failed write frees the link without an acknowledgement.
        session.RunUntil([&] { return acknowledged > before || down || link.Writable(); }, 40);
        if (acknowledged == before) {
            context.err << "kelo: write " << i + 1 << '/' << packets.size() << " failed\n";
            return false;
        }
        context.out << "written " << i + 1 << '/' << packets.size() << '\n';
    }
    return true;
}

void Send(const BleOptions& options, const std::string& address, const std::vector<std::string>& hex, double seconds,
    CommandContext& context)
{
    const auto packets = ParsePackets(hex);
    BleSession session(options.backend);
    if (!Start(session, context))
        return;
    const bool ok = Connect(session, address, seconds, context) && WriteAll(session, packets, context);
    BLEController& link = session.Link();
    if (link.ConnectedDevice() != nullptr) {
        link.DisconnectToDevice();
        session.RunUntil([&] { return link.ConnectedDevice() == nullptr; }, 5);
    }
    context.exitCode = ok ? kOk : kResultFailed;
}

// Logging is muted unless asked for; errors are echoed either way.
template <typename F> void WithLog(const BleOptions& options, CommandContext& context, F&& run)
{
    engine::Log::SetStderrEnabled(options.verbose);
    ErrorEcho echo(context.err);
    const auto attachment = options.verbose ? engine::LogAttachment() : engine::Log::Attach(echo);
    run();
}

void AddBleCommands(CLI::App& app, CommandContext& context)
{
    auto scanOptions = std::make_shared<BleOptions>();
    auto seconds = std::make_shared<double>(5.0);
    CLI::App* scan = app.add_subcommand("scan", "List the robots in range: ADDRESS RSSI NAME, strongest first");
    AddBackendOptions(*scan, *scanOptions);
    scan->add_option("--seconds", *seconds, "how long to scan")->check(CLI::PositiveNumber)->capture_default_str();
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
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    send->add_option("ADDRESS", *address, "the robot's address, as kelo scan prints it")->required();
    send->add_option("HEX", *hex, "the packets as hex, 28 digits each, spaces optional")->required();
    send->footer("Example: kelo send --ble sim C0:DE:5E:00:00:01 4201064006400640064006400640");
    send->callback([&context, sendOptions, address, hex, findSeconds] {
        WithLog(*sendOptions, context, [&] { Send(*sendOptions, *address, *hex, *findSeconds, context); });
    });
}

const Registrar registrar(&AddBleCommands);

} // namespace
} // namespace kelo::cli
