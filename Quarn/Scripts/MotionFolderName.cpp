/*
 * Turns free text into a folder name that passes IsValid. Derive replaces forbidden bytes, cuts to
 * the length limit, trims, and then tries numbered suffixes until the caller's `taken` reports a
 * free name. The checks work on bytes, so UTF-8 text passes through them unchanged.
 */
#include "Quarn/Scripts/MotionFolderName.h"

#include <algorithm>

namespace kelo {
namespace {

bool IsSeparatorOrControl(unsigned char c)
{
    return c == '/' || c == '\\' || c < 0x20 || c == 0x7f;
}

// The longest prefix of at most `bytes` bytes that does not end inside a UTF-8 sequence.
std::string CutAtCharacter(std::string text, std::size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    // text[end] is the first byte dropped. If it continues a sequence, the cut moves back to the
    // lead byte: a three-byte character at 98 to 100 with a limit of 100 gives a cut at 98.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

std::string Trimmed(std::string text)
{
    const auto first = text.find_first_not_of(". ");
    // Text made up of dots and spaces has no first character to keep and becomes empty, which
    // Derive replaces with "motion".
    text.erase(0, first == std::string::npos ? text.size() : first);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

} // namespace

bool MotionFolderName::IsPlain(std::string_view entry)
{
    return !entry.empty() && entry.front() != '.'
        && std::none_of(entry.begin(), entry.end(), [](char c) { return IsSeparatorOrControl(c); });
}

bool MotionFolderName::IsValid(std::string_view folder)
{
    return folder.size() <= kMaxBytes && IsPlain(folder);
}

std::string MotionFolderName::Derive(std::string_view name, const std::function<bool(const std::string&)>& taken)
{
    std::string safe(name);
    std::replace_if(
        safe.begin(), safe.end(), [](char c) { return IsSeparatorOrControl(c); }, '_');
    std::string base = Trimmed(CutAtCharacter(std::move(safe), kMaxBytes));
    if (base.empty())
        base = "motion";
    const auto free = [&](const std::string& candidate) { return candidate != kAppMotion && !taken(candidate); };
    if (free(base))
        return base;
    for (int n = 2;; ++n) {
        const std::string suffix = "-" + std::to_string(n);
        // The base is shortened to leave room for the suffix, to 98 bytes for "-2" and 97 for
        // "-10", and trimmed again because the new cut may end on a space.
        const auto candidate = Trimmed(CutAtCharacter(base, kMaxBytes - suffix.size())) + suffix;
        if (free(candidate))
            return candidate;
    }
}

} // namespace kelo
