/*
 * Turns the text of an input script into a list of checked ScriptCommands. Parse cuts the script
 * into lines and hands those that hold a command to ParseLine, which finds the kind from the first
 * word and lets ReadArguments fill the fields that kind uses. The Next helpers share one view,
 * `rest`, and take their piece off its front, so they must be called in the order the arguments
 * are written. What they reject is thrown as BadLine, which Parse turns into a line number and a
 * reason.
 */
#include "App/Scripting/ScriptParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace kelo {
namespace {

using Kind = ScriptCommand::Kind;

// A line that cannot be read; its message is the reason shown to the user.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Blank text gives an empty view; passing npos on to substr would throw std::out_of_range, which
// Parse does not catch.
std::string_view TrimLeft(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    return first == std::string_view::npos ? std::string_view {} : text.substr(first);
}

// A bare word, or a double-quoted name that may hold spaces.
std::string NextWord(std::string_view& rest, const char* what)
{
    rest = TrimLeft(rest);
    if (rest.empty())
        throw BadLine(std::string("missing ") + what);
    // The next quote ends the name, as there is no escape for a quote inside it. `"Sound Toggle"
    // on` yields the name and leaves ` on`, space included, in `rest`.
    if (rest.front() == '"') {
        const auto close = rest.find('"', 1);
        if (close == std::string_view::npos)
            throw BadLine(std::string("unterminated quote in ") + what);
        std::string word(rest.substr(1, close - 1));
        rest.remove_prefix(close + 1);
        if (word.empty())
            throw BadLine(std::string("empty ") + what);
        return word;
    }
    const auto end = rest.find_first_of(" \t\r");
    std::string word(rest.substr(0, end));
    // The blank after the word stays in `rest`, because RestOfLine drops one character as the
    // separator.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return word;
}

double NextNumber(std::string_view& rest, const char* what)
{
    const std::string word = NextWord(rest, what);
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so `12px` fails just as `abc` does. from_chars also reads
    // `inf` and `nan`, which only the isfinite test turns away.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        throw BadLine(std::string(what) + " is not a number: " + word);
    return value;
}

double NextSeconds(std::string_view& rest)
{
    const double seconds = NextNumber(rest, "SECONDS");
    if (seconds < 0)
        throw BadLine("SECONDS must not be negative");
    return seconds;
}

// Points are floats: a number past float's range would become infinite.
float NextCoordinate(std::string_view& rest, const char* what)
{
    const double value = NextNumber(rest, what);
    // 1e39 is a finite double and passes NextNumber, yet lies beyond float's maximum of about
    // 3.4e38.
    if (std::abs(value) > std::numeric_limits<float>::max())
        throw BadLine(std::string(what) + " is out of range");
    return static_cast<float>(value);
}

engine::Vec2 NextPoint(std::string_view& rest, const char* xName, const char* yName)
{
    // X has to come off the line before Y, so each is read in its own statement.
    const float x = NextCoordinate(rest, xName);
    const float y = NextCoordinate(rest, yName);
    return {x, y};
}

// The rest of the line with \n, \r and \\ turned into the characters they stand for.
std::string Unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // Takes the character after the backslash along with it, so `\\n` becomes a backslash and
        // an n, not a line break. A backslash at the very end gives '\0' and is refused below.
        const char next = i + 1 < text.size() ? text[++i] : '\0';
        if (next == 'n')
            out += '\n';
        else if (next == 'r')
            out += '\r';
        else if (next == '\\')
            out += '\\';
        else
            throw BadLine(std::string("unknown escape \\") + (next ? std::string(1, next) : std::string()));
    }
    return out;
}

bool NextFlag(std::string_view& rest)
{
    const std::string word = NextWord(rest, "true|false");
    if (word != "true" && word != "false")
        throw BadLine("expected true or false, not " + word);
    return word == "true";
}

// One space separates it from what came before; everything after it is the text, spaces
// included, with its escapes.
std::string RestOfLine(std::string_view& rest, const char* what)
{
    // substr(1) on an empty view would throw std::out_of_range instead of BadLine, hence the test.
    // With two spaces before the text, the second one belongs to the text.
    std::string text = Unescape(rest.empty() ? rest : rest.substr(1));
    if (text.empty())
        throw BadLine(std::string("missing ") + what);
    // Marks the line as used up, so that ParseLine's check for leftover text passes.
    rest = {};
    return text;
}

// Shift or Ctrl, in any case.
engine::KeyModifiers NextModifier(std::string_view& rest)
{
    const std::string word = NextWord(rest, "Shift|Ctrl");
    std::string lower = word;
    // tolower is undefined for negative values, which a plain char holding a non-ASCII byte can
    // have. `word` keeps its case for the message.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The first flag is Ctrl, the second Shift.
    if (lower == "shift")
        return {false, true};
    if (lower == "ctrl")
        return {true, false};
    throw BadLine("expected Shift or Ctrl after the NAME, not " + word);
}

void ReadArguments(ScriptCommand& command, std::string_view& rest)
{
    switch (command.kind) {
    case Kind::Wait:
        command.seconds = NextSeconds(rest);
        break;
    case Kind::Frames: {
        const double frames = NextNumber(rest, "N");
        // The upper bound keeps the cast below within int's range; 2.5 fails the floor test and 0
        // is accepted.
        if (frames < 0 || frames != std::floor(frames) || frames > 1e9)
            throw BadLine("N must be a whole number of frames");
        command.frames = static_cast<int>(frames);
        break;
    }
    case Kind::Press:
    case Kind::Move:
        command.point = NextPoint(rest, "X", "Y");
        break;
    case Kind::Drag:
        command.target = NextWord(rest, "NAME");
        command.point = NextPoint(rest, "DX", "DY");
        command.seconds = NextSeconds(rest);
        break;
    case Kind::DragTo:
        command.target = NextWord(rest, "NAME");
        command.destination = NextWord(rest, "TARGET");
        command.seconds = NextSeconds(rest);
        // The offset is optional, and without it `point` keeps its default of {0, 0}. Once
        // anything follows SECONDS, both numbers are required.
        if (!TrimLeft(rest).empty())
            command.point = NextPoint(rest, "DX", "DY");
        break;
    case Kind::Tap:
        command.target = NextWord(rest, "NAME");
        if (!TrimLeft(rest).empty())
            command.modifiers = NextModifier(rest);
        break;
    case Kind::Key:
        // Which names exist is the platform's to say, before the script runs.
        command.target = NextWord(rest, "key NAME");
        break;
    case Kind::Wheel:
        command.point = {0, NextCoordinate(rest, "DY")};
        break;
    case Kind::Screenshot:
    case Kind::Drop:
        command.target = NextWord(rest, "PATH");
        break;
    case Kind::ExpectText:
    case Kind::ExpectValue:
        command.target = NextWord(rest, "NAME");
        command.text = RestOfLine(rest, command.kind == Kind::ExpectValue ? "VALUE" : "TEXT");
        break;
    case Kind::Type:
        command.text = RestOfLine(rest, "TEXT");
        break;
    case Kind::ExpectActive:
        command.target = NextWord(rest, "NAME");
        command.active = NextFlag(rest);
        break;
    case Kind::Release:
    case Kind::DropLink:
    case Kind::CloseWindow:
    case Kind::Quit:
        break;
    }
}

// Names match exactly, case included. A new command needs an entry in this table, a case in
// ReadArguments for its arguments and one in ScriptRunner::Execute.
Kind KindNamed(const std::string& word)
{
    struct Entry {
        const char* name;
        Kind kind;
    };
    static constexpr Entry kCommands[] = {{"wait", Kind::Wait}, {"frames", Kind::Frames}, {"tap", Kind::Tap},
        {"press", Kind::Press}, {"move", Kind::Move}, {"release", Kind::Release}, {"drag", Kind::Drag},
        {"drag-to", Kind::DragTo}, {"wheel", Kind::Wheel}, {"key", Kind::Key}, {"screenshot", Kind::Screenshot},
        {"expect-text", Kind::ExpectText}, {"expect-active", Kind::ExpectActive}, {"expect-value", Kind::ExpectValue},
        {"drop-link", Kind::DropLink}, {"drop", Kind::Drop}, {"close-window", Kind::CloseWindow}, {"type", Kind::Type},
        {"quit", Kind::Quit}};
    for (const Entry& entry : kCommands)
        if (word == entry.name)
            return entry.kind;
    throw BadLine("unknown command " + word);
}

} // namespace

ScriptCommand ScriptParser::ParseLine(std::string_view line)
{
    std::string_view rest = line;
    ScriptCommand command;
    command.kind = KindNamed(NextWord(rest, "command"));
    ReadArguments(command, rest);
    // Catches surplus arguments, such as `wait 1 2`, which would otherwise be dropped silently.
    if (!TrimLeft(rest).empty())
        throw BadLine("unexpected text after the command: " + std::string(TrimLeft(rest)));
    return command;
}

// All or nothing: the first bad line ends the reading, and the commands gathered before it are not
// returned.
ScriptParser::Result ScriptParser::Parse(std::string_view script)
{
    Result result;
    int number = 0;
    while (!script.empty()) {
        const auto end = script.find('\n');
        std::string_view line = script.substr(0, end);
        // Removed before the arguments are read, or a script with CRLF line ends would carry the
        // '\r' into the text of expect-text, expect-value and type.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // A last line without '\n' takes all that is left, which ends the loop.
        script.remove_prefix(end == std::string_view::npos ? script.size() : end + 1);
        // Counted before blank lines and comments are skipped, so the number is the one an editor
        // shows.
        ++number;
        const std::string_view content = TrimLeft(line);
        if (content.empty() || content.front() == '#')
            continue;
        try {
            result.commands.push_back(ParseLine(content));
            result.commands.back().line = number;
        } catch (const BadLine& bad) {
            return {{}, number, bad.what()};
        }
    }
    return result;
}

} // namespace kelo
