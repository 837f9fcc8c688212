#pragma once

#include <string>
#include <string_view>

namespace engine {

// Opens web addresses with the desktop's opener program, started directly (never through a
// shell) so no part of an address is ever interpreted as a command.
class UrlOpener {
public:
    explicit UrlOpener(std::string opener = "xdg-open")
        : _opener(std::move(opener))
    {
    }

    // Only absolute http and https addresses without spaces or control characters.
    static bool IsOpenable(std::string_view url);
    // False, with a log line, for an address that is not openable or an opener that cannot start.
    bool Open(std::string_view url) const;

private:
    std::string _opener;
};

} // namespace engine
