#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::cli {

// The command a misspelt word most likely meant: the one fewest single-letter edits away
// (insertions, deletions, substitutions, swaps of neighbours), if it is close enough to be a
// slip rather than another word (at most a third of the word's letters, and at least one).
class NearestCommand {
public:
    static std::optional<std::string> Find(std::string_view word, const std::vector<std::string>& commands);
    static int Distance(std::string_view a, std::string_view b);
};

} // namespace kelo::cli
