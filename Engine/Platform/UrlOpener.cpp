/*
 * Checks an address, then passes it as a single argument to the opener in a detached process. Open
 * waits for the exec to succeed or fail but not for the opener to finish, so the opener's own exit
 * status is not seen.
 */
#include "Engine/Platform/UrlOpener.h"

#include "Engine/Core/Log.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(),
            [](char expected, char actual) { return std::tolower(static_cast<unsigned char>(actual)) == expected; });
}

// Forks twice so the opener is adopted by init and never left as a zombie of ours. A
// close-on-exec pipe tells whether the exec itself succeeded: it closes empty on success.
bool SpawnDetached(const std::string& program, const std::string& argument)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        if (fork() == 0) {
            char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()), nullptr};
            execvp(program.c_str(), argv);
            // Reached only when the exec failed; this byte makes the parent's read return 1
            // instead of 0.
            const char failed = 1;
            [[maybe_unused]] const auto written = write(pipeEnds[1], &failed, 1);
        }
        // _exit skips the exit handlers and buffered output that the fork copied from the parent.
        _exit(0);
    }
    // While the parent held its own write end open, the read below would never reach end of file.
    close(pipeEnds[1]);
    char failed = 0;
    const bool started = child > 0 && waitpid(child, nullptr, 0) == child && read(pipeEnds[0], &failed, 1) == 0;
    close(pipeEnds[0]);
    return started;
}

} // namespace

bool UrlOpener::IsOpenable(std::string_view url)
{
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // Compared unsigned, or bytes from 0x80 up, as in UTF-8 text, could count as negative and
        // be refused.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    return clean && !rest.empty() && rest.front() != '/';
}

bool UrlOpener::Open(std::string_view url) const
{
    const std::string address(url);
    if (!IsOpenable(url)) {
        Log::Warning("url: refused to open \"" + address + "\": only http and https addresses are opened");
        return false;
    }
    if (!SpawnDetached(_opener, address)) {
        Log::Error("url: could not start " + _opener + " for " + address);
        return false;
    }
    Log::Info("url: opening " + address);
    return true;
}

} // namespace engine
