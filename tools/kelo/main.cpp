#include "App/AppInfo.h"
#include "Engine/Core/Log.h"
#include "tools/kelo/CommandRegistry.h"
#include "tools/kelo/NearestCommand.h"
#include "tools/kelo/TerminalText.h"

#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The innermost command given, whose subcommands a stray word would have been one of.
const CLI::App& InnermostCommand(const CLI::App& app)
{
    for (const CLI::App* command : app.get_subcommands())
        if (command->parsed())
            return InnermostCommand(*command);
    return app;
}

// "did you mean packet?" for a word next to one of the commands it stood for.
bool SuggestedCommand(const CLI::App& app, const std::string& word)
{
    const CLI::App& parent = InnermostCommand(app);
    std::vector<std::string> names;
    for (const CLI::App* command : parent.get_subcommands({}))
        names.push_back(command->get_name());
    const std::optional<std::string> nearest = kelo::cli::NearestCommand::Find(word, names);
    if (nearest)
        std::cerr << "kelo: " << kelo::cli::TerminalText::Escape(word) << " is not a command; did you mean " << *nearest
                  << "?\n";
    return nearest.has_value();
}

int Run(int argc, char** argv)
{
    using namespace kelo::cli;
    CLI::App app("kelo: encode and decode robot packets and run the arm kinematics from a terminal");
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("kelo ") + kelo::AppInfo::kVersion);
    CommandContext context {std::cin, std::cout, std::cerr};
    // A command prints what it has to say itself; the engine's notes ("no settings file yet")
    // are not part of its output. --verbose shows the link's.
    engine::Log::SetStderrThreshold(engine::LogLevel::Warning);
    for (const Registration registration : Registrations())
        registration(app, context);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help exits 0; every parse error exits with the one bad-arguments code.
        if (error.get_exit_code() == 0)
            return app.exit(error);
        // A misspelt command is otherwise only reported as a missing one.
        const std::vector<std::string> stray = app.remaining(true);
        if (!stray.empty() && stray.front().rfind('-', 0) != 0 && SuggestedCommand(app, stray.front()))
            return kBadArguments;
        app.exit(error);
        for (const std::string& word : stray)
            std::cerr << "kelo: not a command or argument here: " << TerminalText::Escape(word) << '\n';
        return kBadArguments;
    } catch (const UsageError& error) {
        std::cerr << "kelo: " << TerminalText::Escape(error.what()) << '\n';
        return kBadArguments;
    }
    return context.exitCode;
}

} // namespace

int main(int argc, char** argv)
{
    // Whatever a command did not expect still ends with a message, not an abort.
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "kelo: stopped by an unexpected error: " << error.what() << '\n';
    } catch (...) {
        std::cerr << "kelo: stopped by an unexpected error\n";
    }
    return kelo::cli::kResultFailed;
}
