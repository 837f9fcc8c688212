#include "App/Scripting/ScriptParser.h"
#include "FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using Kind = kelo::ScriptCommand::Kind;

bool HasTarget(Kind kind)
{
    return kind == Kind::Tap || kind == Kind::Drag || kind == Kind::Key || kind == Kind::Screenshot
        || kind == Kind::ExpectText || kind == Kind::ExpectActive || kind == Kind::ExpectValue;
}

} // namespace

// Any text is a list of checked commands or names its first bad line with a reason; the numbers
// of a command are finite and in range, so the runner can use them as they are.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const auto result = kelo::ScriptParser::Parse(script);
    if (!result) {
        fuzzing::Require(result.errorLine >= 1 && !result.error.empty() && result.commands.empty(),
            "a refused script names its line and why, and gives no commands");
        return 0;
    }
    int previousLine = 0;
    for (const auto& command : result.commands) {
        fuzzing::Require(command.line > previousLine, "commands come in line order");
        previousLine = command.line;
        fuzzing::Require(std::isfinite(command.point.x) && std::isfinite(command.point.y), "points are finite");
        fuzzing::Require(std::isfinite(command.seconds) && command.seconds >= 0, "times are finite and not negative");
        fuzzing::Require(command.frames >= 0, "frame counts are not negative");
        fuzzing::Require(!HasTarget(command.kind) || !command.target.empty(), "a command that names a target has one");
        fuzzing::Require(
            (command.kind != Kind::ExpectText && command.kind != Kind::ExpectValue) || !command.text.empty(),
            "an expected text or value is not empty");
    }
    return 0;
}
