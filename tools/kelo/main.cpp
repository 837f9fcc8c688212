#include "App/AppInfo.h"
#include "tools/kelo/CommandRegistry.h"
#include "tools/kelo/TerminalText.h"

#include <exception>
#include <iostream>
#include <string>

namespace {

int Run(int argc, char** argv)
{
    using namespace kelo::cli;
    CLI::App app("kelo: encode and decode robot packets and run the arm kinematics from a terminal");
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("kelo ") + kelo::AppInfo::kVersion);
    CommandContext context {std::cin, std::cout, std::cerr};
    for (const Registration registration : Registrations())
        registration(app, context);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help exits 0; every parse error exits with the one bad-arguments code.
        if (app.exit(error) == 0)
            return kOk;
        // A misspelt command is otherwise only reported as a missing one.
        for (const std::string& word : app.remaining(true))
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
