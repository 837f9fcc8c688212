#pragma once

#include "App/Scripting/ScriptCommand.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelo {

// Reads an input script: one command a line, blank lines and lines starting with '#' skipped.
// Object names with spaces are written in double quotes.
class ScriptParser {
public:
    struct Result {
        std::vector<ScriptCommand> commands;
        // 0 when the whole script was read; else the first bad line and why.
        int errorLine = 0;
        std::string error;

        explicit operator bool() const { return errorLine == 0; }
    };

    static Result Parse(std::string_view script);

private:
    static ScriptCommand ParseLine(std::string_view line);
};

} // namespace kelo
