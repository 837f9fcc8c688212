/*
 * Find measures each command name against the typed word with Distance and keeps the closest one
 * within a limit set by the word's length.
 */
#include "tools/kelo/NearestCommand.h"

#include <algorithm>

namespace kelo::cli {

int NearestCommand::Distance(std::string_view a, std::string_view b)
{
    // Optimal string alignment: three rows of the edit table are enough for a swap.
    const std::size_t n = b.size();
    std::vector<int> before(n + 1), previous(n + 1), current(n + 1);
    for (std::size_t j = 0; j <= n; ++j)
        previous[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= n; ++j) {
            const int substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
            // For "pakcet" against "packet" this takes the value from two rows and two columns
            // back, so the swapped letters cost 1, not two substitutions.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], before[j - 2] + 1);
        }
        // Rotating the rows leaves the newest in previous, even when a is empty and the answer is
        // b's length.
        before.swap(previous);
        previous.swap(current);
    }
    return previous[n];
}

std::optional<std::string> NearestCommand::Find(std::string_view word, const std::vector<std::string>& commands)
{
    const int allowed = std::max(1, static_cast<int>(word.size()) / 3);
    std::optional<std::string> nearest;
    // Starting one past the limit lets the strict comparison reject distant names and keep the
    // first of equals.
    int best = allowed + 1;
    for (const std::string& command : commands)
        if (const int distance = Distance(word, command); distance < best) {
            best = distance;
            nearest = command;
        }
    return nearest;
}

} // namespace kelo::cli
