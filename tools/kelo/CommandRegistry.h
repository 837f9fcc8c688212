#pragma once

#include <CLI/CLI.hpp>

#include <istream>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace kelo::cli {

// Exit codes of every command.
inline constexpr int kOk = 0;
inline constexpr int kResultFailed = 1; // a result such as "out of reach"
inline constexpr int kBadArguments = 2;
inline constexpr int kClamped = 3; // a solution an axis limit changed

// What a command writes to and how it ends.
struct CommandContext {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    int exitCode = kOk;
};

// A bad value found after parsing (a malformed packet, say): its message goes to stderr and
// the tool exits with kBadArguments.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Adds one group of subcommands to the tool.
using Registration = void (*)(CLI::App& app, CommandContext& context);

inline std::vector<Registration>& Registrations()
{
    static std::vector<Registration> registrations;
    return registrations;
}

// A command file registers its group with one static of these:
//   const kelo::cli::Registrar registrar(&AddPacketCommands);
struct Registrar {
    explicit Registrar(Registration registration) { Registrations().push_back(registration); }
};

} // namespace kelo::cli
