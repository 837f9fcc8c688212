#pragma once

#include <string>

namespace engine {
class DataPaths;
}

namespace kelo {

// Where the app keeps the user's files on this machine (by `paths`), as the help panel and --help tell it.
class AppFolders {
public:
    // "Motions: ...", "Settings: ..." and "Log: ..." lines, each after `indent`; with
    // `homeAsTilde`, a path in the home folder starts with "~" (the manual page is made from
    // --help on the build machine, whose home is not the reader's).
    static std::string Lines(const engine::DataPaths& paths, const std::string& indent, bool homeAsTilde);
};

} // namespace kelo
