#include "Engine/Core/AtomicFile.h"
#include "Engine/Core/Settings.h"
#include "FuzzSupport.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::MuteLog();
    return 0;
}

// Any settings file is read (a bad one as empty). What was read survives the next save: a store
// opened on the saved file holds the same value under every key of the original.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = fuzzing::ScratchFolder() / "settings.json";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzzing::Require(engine::AtomicFile::WriteAtomically(file, bytes).ok, "the input file is written");

    engine::Settings first(file);
    const std::string probe = "fuzz probe";
    first.SetInt(probe, 1);
    const engine::Settings second(file);
    fuzzing::Require(second.GetInt(probe) == 1, "a value set is saved");

    const auto parsed = nlohmann::json::parse(bytes, nullptr, false);
    if (!parsed.is_object())
        return 0;
    for (const auto& item : parsed.items()) {
        const auto& key = item.key();
        if (key == probe)
            continue;
        fuzzing::Require(first.HasKey(key) == second.HasKey(key), "a saved store has the keys it was read with");
        fuzzing::Require(first.GetString(key) == second.GetString(key), "a saved store keeps its strings");
        fuzzing::Require(first.GetInt(key, -7) == second.GetInt(key, -7), "a saved store keeps its numbers");
    }
    return 0;
}
