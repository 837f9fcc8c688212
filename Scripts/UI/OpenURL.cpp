/*
 * Checks an address as plain text, then hands it to the world's launcher, whose result Open
 * returns; a refused address never reaches the launcher.
 */
#include "Scripts/UI/OpenURL.h"

#include "Engine/Core/IUrlLauncher.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

#include <algorithm>
#include <cctype>

namespace kelo {
namespace {

// The rest of the address after a case-insensitive scheme prefix, or nothing.
bool StripScheme(std::string_view& url, std::string_view scheme)
{
    // Only the address is lowered, so the scheme has to be passed in lower case. The size test
    // comes first because std::equal would read past the end of a shorter address.
    const bool matches = url.size() >= scheme.size()
        && std::equal(scheme.begin(), scheme.end(), url.begin(),
            [](char wanted, char c) { return std::tolower(static_cast<unsigned char>(c)) == wanted; });
    if (matches)
        url.remove_prefix(scheme.size());
    return matches;
}

} // namespace

bool OpenURL::IsWebAddress(std::string_view url)
{
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Compared unsigned, so UTF-8 bytes from 0x80 up do not count as negative and pass.
        return byte <= 0x20 || byte == 0x7f;
    });
    std::string_view rest = url;
    // A failed StripScheme leaves rest whole for the second try.
    const bool web = StripScheme(rest, "https://") || StripScheme(rest, "http://");
    return clean && web && !rest.empty() && rest.front() != '/';
}

bool OpenURL::Open(const std::string& url)
{
    if (!IsWebAddress(url)) {
        engine::Log::Warning("OpenURL: refused \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    engine::IUrlLauncher* launcher = GetWorld().Systems().launcher.Get();
    if (launcher == nullptr) {
        engine::Log::Warning("OpenURL: no browser to open " + url);
        return false;
    }
    return launcher->Launch(url);
}

} // namespace kelo
