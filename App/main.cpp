#include "App/AppFolders.h"
#include "App/AppInfo.h"
#include "App/MotionFileArgument.h"
#include "App/Platform/AppWindow.h"
#include "App/Platform/DataFolderClaim.h"
#include "App/Platform/RunOptions.h"
#include "App/Platform/SystemUrlLauncher.h"
#include "App/Screens/RegisterScreens.h"
#include "App/Scripting/ScriptParser.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/DataPaths.h"
#include "Engine/Core/FileLogSink.h"
#include "Engine/Core/FrameRunner.h"
#include "Engine/Core/InstanceChannel.h"
#include "Engine/Core/LeaveGuard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Settings.h"
#include "Engine/Core/World.h"
#include "Engine/Desktop/PortalFileChooser.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Platform/Window.h"
#include "Quarn/Scripts/MotionLibrary.h"
#include "Scripts/BLE/BluetoothBackend.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using kelo::RunOptions;

// Command-line mistakes exit 2, as the kelo tool's do; help exits 0.
constexpr int kBadArguments = 2;
// A quit that could not keep every edit.
constexpr int kUnsavedEditsLost = 4;

// "WxH" with both sides positive.
std::string ParseSize(const std::string& text, RunOptions& options)
{
    int width = 0, height = 0;
    char x = 0, rest = 0;
    // The fourth conversion is there to catch trailing text: "1280x800" fills three fields and
    // passes, "1280x800p" fills four and "1280x" only two, and both are refused. The options are
    // written only after this check.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x' || width < 1 || height < 1)
        return "expected WIDTHxHEIGHT, e.g. 1280x800";
    options.width = width;
    options.height = height;
    return "";
}

// The script's commands; nullopt, with the reason logged, when it cannot be read.
std::optional<std::vector<kelo::ScriptCommand>> ReadScript(const std::string& path)
{
    // A script is a few hundred lines of text.
    constexpr std::size_t kMaxScriptBytes = std::size_t {4} << 20;
    const engine::ReadResult file = engine::AtomicFile::ReadFile(path, kMaxScriptBytes);
    if (!file) {
        engine::Log::Error("kelo-app: cannot read the script: " + file.message);
        return std::nullopt;
    }
    kelo::ScriptParser::Result parsed = kelo::ScriptParser::Parse(file.bytes);
    if (!parsed) {
        engine::Log::Error(
            "kelo-app: script " + path + " line " + std::to_string(parsed.errorLine) + ": " + parsed.error);
        return std::nullopt;
    }
    // A member of a local is not moved on return by itself; the explicit move saves copying the
    // whole list.
    return std::move(parsed.commands);
}

int RunHeadless(engine::FrameRunner& runner, const RunOptions& options)
{
    if (!options.script.empty()) {
        engine::Log::Error("kelo-app: a script needs a display");
        return 1;
    }
    // A count of 0 or more from --frames wins. A negative one, which the option's check refuses on
    // the command line, stands for "not given" and falls back to --headless-frames.
    const int frames = options.frames >= 0 ? options.frames : options.headlessFrames;
    engine::Log::Info("kelo-app: running the engine headless for " + std::to_string(frames) + " frames");
    // Only a warning, unlike the script above: the run is still useful without its picture.
    if (!options.screenshot.empty())
        engine::Log::Warning("kelo-app: no screenshot without a window");
    // Without a positive frame time each frame advances 1/60 s, so 120 frames cover two seconds of
    // game time.
    runner.RunFrames(frames, options.frameTime > 0 ? options.frameTime : 1.0 / 60.0);
    engine::Log::Info("kelo-app: headless run finished");
    return 0;
}

int RunScreens(engine::World& world, const RunOptions& options, const std::vector<kelo::ScriptCommand>* script)
{
    engine::FrameRunner runner(world);
    kelo::RegisterScreens(world, options.screens);
    if (!world.LoadScreen(options.screen)) {
        engine::Log::Error("kelo-app: no screen named " + options.screen);
        return 1;
    }
    if (!engine::Window::DisplayAvailable()) {
        engine::Log::Warning("kelo-app: no display found, running without a window");
        return RunHeadless(runner, options);
    }
    std::unique_ptr<kelo::AppWindow> window = kelo::AppWindow::Open(options);
    return window ? window->Run(world, runner, script) : RunHeadless(runner, options);
}

// What this start hands to an app already open on its data folder: a file relative to this
// start's working folder is made absolute, as the other app's working folder may differ.
engine::HandOverMessage HandOver(const RunOptions& options, const engine::DataPaths& paths, int argc, char** argv)
{
    engine::HandOverMessage message;
    message.dataFolder = paths.DataFolder();
    std::error_code error;
    message.workingFolder = std::filesystem::current_path(error);
    message.arguments.assign(argv + 1, argv + argc);
    if (!options.motionFile.empty())
        message.files.push_back(std::filesystem::absolute(options.motionFile, error));
    return message;
}

void LogHandOver(const engine::HandOverMessage& message)
{
    std::string arguments;
    for (const std::string& argument : message.arguments)
        arguments += " " + argument;
    engine::Log::Info("kelo-app: a later start on this data folder handed over its arguments:" + arguments);
    for (const auto& file : message.files)
        engine::Log::Info("kelo-app: a later start asked to open " + file.string());
}

// Settings and data are found from here on, so the data folder is set before anything else.
int Run(const RunOptions& options, const std::optional<std::string>& dataDir,
    const kelo::BluetoothBackend::Options& bluetooth, int argc, char** argv)
{
    engine::DataPaths paths(dataDir ? std::optional<std::filesystem::path>(*dataDir) : std::nullopt);
    // Before the log file: a start that hands over writes nothing into the folder.
    const kelo::DataFolderClaim::Outcome claimed = kelo::DataFolderClaim::Claim(HandOver(options, paths, argc, argv));
    if (!claimed.claim)
        return claimed.exitStatus;
    engine::FileLogSink logFile(paths.DataFolder() / kelo::AppInfo::kLogFileName);
    const engine::LogAttachment logging = engine::Log::Attach(logFile);
    if (!logFile.OpenResult())
        engine::Log::Warning("kelo-app: no log file: " + logFile.OpenResult().message);
    kelo::MotionLibrary(paths.DataFolder()).RemoveBuildingLeftovers();
    std::optional<std::vector<kelo::ScriptCommand>> script;
    if (!options.script.empty() && !(script = ReadScript(options.script)))
        return 1;
    // The subsystems outlive the world's objects: each fills its slot of the world.
    engine::World world;
    const engine::Connection pathsInstalled = world.Systems().dataPaths.Install(paths);
    std::vector<engine::Connection> handOvers;
    if (engine::InstanceChannel* channel = claimed.claim->Channel()) {
        handOvers.push_back(world.Systems().instances.Install(*channel));
        handOvers.push_back(world.Frames().Listen(*channel));
        handOvers.push_back(channel->OnHandOver().Subscribe(&LogHandOver));
    }
    kelo::BluetoothBackend backend(world, bluetooth);
    engine::PhysicsWorld physics(world);
    // Without a sound device it logs one line and stays silent.
    engine::AudioSystem audio(world);
    engine::Settings settings(engine::Settings::AppStoreFile(paths));
    const engine::Connection storeInstalled = world.Systems().settings.Install(settings);
    kelo::SystemUrlLauncher launcher;
    const engine::Connection launcherInstalled = world.Systems().launcher.Install(launcher);
    // Without a desktop portal on the session bus, typed paths serve.
    engine::PortalFileChooser fileChooser(world.Frames());
    const engine::Connection chooserInstalled = world.Systems().fileChooser.Install(fileChooser);
    // A motion that cannot be imported is logged, and the app starts as it would without it.
    RunOptions starting = options;
    if (!options.motionFile.empty() && kelo::MotionFileArgument::Import(options.motionFile, paths, settings))
        starting.screen = "Control";
    int status = RunScreens(world, starting, script ? &*script : nullptr);
    // Nobody is left to ask: what cannot be kept is logged as lost, and the status says so
    // unless the script's failure already does.
    if (!engine::LeaveGuard::LeaveUnasked(world) && status == 0)
        status = kUnsavedEditsLost;
    world.Shutdown();
    return status;
}

int ParseAndRun(int argc, char** argv)
{
    RunOptions options;
    CLI::App cli {"KELO Companion: find, drive, record and play back the KELO robot"};
    cli.add_option("--screen", options.screen, "screen to open: Title, Control, BrickLoader or TimeAttack")
        ->capture_default_str();
    cli.add_option_function<std::string>(
        "--size",
        [&](const std::string& text) {
            if (const std::string error = ParseSize(text, options); !error.empty())
                throw CLI::ValidationError("--size", error);
        },
        "window size in pixels, WIDTHxHEIGHT (default 1280x800)");
    cli.add_option("--frame-time", options.frameTime, "fixed seconds per frame, for repeatable runs")
        ->check(CLI::PositiveNumber);
    std::optional<std::string> dataDir;
    cli.add_option("--data-dir", dataDir, "folder for motions, pictures, settings and the log (default: XDG folders)")
        ->check(CLI::Validator(
            [](const std::string& folder) {
                return folder.empty() ? std::string("an empty path names no folder") : "";
            },
            "FOLDER"));
    cli.add_option("--script", options.script, "play this input script, then quit (exit status 1 when it fails)");
    cli.add_option("--frames", options.frames, "render this many frames, then quit")->check(CLI::NonNegativeNumber);
    cli.add_option("--quit-after", options.quitAfter, "quit after this many seconds, drawing on demand as usual")
        ->check(CLI::PositiveNumber);
    cli.add_option("--max-fps", options.maxFps, "draw at most this many frames per second")->check(CLI::PositiveNumber);
    cli.add_flag_callback(
        "--no-vsync", [&] { options.vsync = false; },
        "neither wait for the display's refresh nor cap the frame rate, for measurements");
    cli.add_option("--screenshot", options.screenshot, "save the last frame as a PNG when quitting");
    cli.add_option("--msaa", options.msaa,
           "samples per pixel of the window's picture (default: 1 with edge smoothing on a software renderer, else 4)")
        ->check(CLI::IsMember({1, 2, 4, 8}));
    cli.add_flag("--post-processing", options.postProcessing,
        "blur, darken and vignette every camera's picture, to preview the effect and time its pass");
    cli.add_option_function<std::uint32_t>(
        "--seed", [&](std::uint32_t seed) { options.screens.seed = seed; },
        "fix the brick loader's random brick spots, so that a game can be repeated");
    cli.add_option("--headless-frames", options.headlessFrames, "frames to run when there is no display")
        ->check(CLI::NonNegativeNumber);
    kelo::BluetoothBackend::Options bluetooth;
    cli.add_option("--ble", bluetooth.choice, "Bluetooth backend: auto (BlueZ when there is an adapter), bluez or sim")
        ->check(CLI::IsMember(kelo::BluetoothBackend::kChoices));
    cli.add_option("--sim-log", bluetooth.simLog, "append every packet a simulated robot receives to this file");
    bool verbose = false;
    cli.add_flag("--verbose", verbose, "print every log line on the terminal, not only warnings and errors");
    cli.set_version_flag("--version", std::string(kelo::AppInfo::kName) + " " + kelo::AppInfo::kVersion);
    cli.add_option("FILE", options.motionFile,
        "a motion (.kelo file, motion folder or document) to import into the library and open on the Control screen");
    cli.footer("Exit status: 0 when all went well, 1 when the app could not run or a script failed, 2 for wrong "
               "arguments, 4 when the app quit without asking (a script, --frames, a signal) and edits could not be "
               "saved.");
    // Where the files go unless --data-dir says otherwise (read when the help is shown).
    cli.footer([] {
        return "Files on this machine (all inside DIR with --data-dir DIR):\n"
            + kelo::AppFolders::Lines(engine::DataPaths(), "  ", true);
    });
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return cli.exit(error) == 0 ? 0 : kBadArguments;
    }
    // Every line still reaches kelo.log.
    if (!verbose)
        engine::Log::SetStderrThreshold(engine::LogLevel::Warning);
    return Run(options, dataDir, bluetooth, argc, argv);
}

} // namespace

int main(int argc, char** argv)
{
    // The frame loop logs what a frame throws and goes on; anything else ends here with a message.
    try {
        return ParseAndRun(argc, argv);
    } catch (const std::exception& error) {
        // Unwinding has already closed the log file that Run opened, so the message goes to
        // stderr.
        std::fprintf(stderr, "kelo-app: stopped by an unexpected error: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "kelo-app: stopped by an unexpected error\n");
    }
    return 1;
}
