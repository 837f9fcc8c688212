#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// The desktop's own dialog for picking a file to read or to write. The answer comes later, on
// the frame thread, whenever the user is done: a dialog has no time limit.
class IFileChooser {
public:
    struct Filter {
        std::string name; // "KELO motions"
        std::vector<std::string> patterns; // "*.kelo"
    };
    struct Request {
        std::string title;
        std::string acceptLabel;
        std::vector<Filter> filters;
        std::string currentName; // the file name offered when saving
        std::filesystem::path currentFolder; // where the dialog starts, when not empty
    };
    // Unavailable: no dialog could be shown (no desktop portal, or none answered in time); the
    // caller falls back on a path typed by the user.
    enum class Outcome { Chosen, Cancelled, Unavailable };
    struct Answer {
        Outcome outcome = Outcome::Unavailable;
        std::filesystem::path path; // when chosen
        std::string message; // why unavailable
    };
    using Callback = std::function<void(const Answer&)>;

    virtual ~IFileChooser() = default;
    virtual void OpenFile(const Request& request, Callback answered) = 0;
    // A dialog that asks before it lets the user choose an existing file.
    virtual void SaveFile(const Request& request, Callback answered) = 0;
};

} // namespace engine
