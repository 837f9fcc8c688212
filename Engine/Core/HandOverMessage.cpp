/*
 * Turns a HandOverMessage into lines of text and back. Format writes a version line, one escaped
 * "key value" line per item and an end line. A receiver collects bytes until IsComplete sees that
 * end line, and Parse then checks the whole text and rebuilds the message, giving up at the first
 * line it cannot read.
 */
#include "Engine/Core/HandOverMessage.h"

namespace engine {
namespace {

constexpr std::string_view kFirstLine = "kelo-hand-over 1\n";
constexpr std::string_view kLastLine = "end\n";

// The backslash is escaped as well as the newline: a folder named a\nb, with a real backslash, is
// sent as a\\nb and so does not come back with a line break in it.
std::string Escaped(std::string_view value)
{
    std::string escaped;
    for (const char c : value) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

std::optional<std::string> Unescaped(std::string_view value)
{
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            plain += value[i];
            continue;
        }
        // A backslash as the last character has nothing to escape, so the value is rejected, as is
        // a backslash before anything but a backslash or n.
        if (++i == value.size())
            return std::nullopt;
        if (value[i] == '\\')
            plain += '\\';
        else if (value[i] == 'n')
            plain += '\n';
        else
            return std::nullopt;
    }
    return plain;
}

void AddLine(std::string& text, std::string_view key, std::string_view value)
{
    text.append(key).append(" ").append(Escaped(value)).append("\n");
}

} // namespace

std::string HandOverMessage::Format() const
{
    std::string text(kFirstLine);
    AddLine(text, "data-folder", dataFolder.string());
    AddLine(text, "working-folder", workingFolder.string());
    for (const auto& argument : arguments)
        AddLine(text, "argument", argument);
    for (const auto& file : files)
        AddLine(text, "file", file.string());
    text += kLastLine;
    return text;
}

bool HandOverMessage::IsComplete(std::string_view text)
{
    // The newline before "end" matters: the line "argument end" also finishes with "end\n" but
    // does not end the message. Escaping keeps a value from forging that line.
    return text.size() >= kLastLine.size()
        && (text == kLastLine || text.ends_with(std::string("\n").append(kLastLine)));
}

std::optional<HandOverMessage> HandOverMessage::Parse(std::string_view text)
{
    if (!text.starts_with(kFirstLine) || !IsComplete(text))
        return std::nullopt;
    text.remove_prefix(kFirstLine.size());
    text.remove_suffix(kLastLine.size());
    HandOverMessage message;
    // The data folder is the one required key, since the receiver compares it with its own; the
    // other fields may stay empty.
    bool hasDataFolder = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The first space splits the line, so "argument a b" gives the value "a b" and "argument "
        // gives an empty argument, which is kept.
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = line.substr(0, space);
        const auto value = Unescaped(line.substr(space + 1));
        if (!value)
            return std::nullopt;
        if (key == "data-folder") {
            message.dataFolder = *value;
            hasDataFolder = true;
        } else if (key == "working-folder")
            message.workingFolder = *value;
        else if (key == "argument")
            message.arguments.push_back(*value);
        else if (key == "file")
            message.files.emplace_back(*value);
        // A key a later version adds is skipped, so that version can still hand over.
    }
    if (!hasDataFolder)
        return std::nullopt;
    return message;
}

} // namespace engine
